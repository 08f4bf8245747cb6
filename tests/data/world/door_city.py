# The door linker's fixture city, written from the file formats alone, and the door file the
# linker must write for it (in order, with every field).
#   door_city.py OUT ZIP EXPECTED [both|bad]
# OUT receives the map files under their logical names + ".txt" (the external folder rule),
# ZIP the same map files by file name (the level archive's table), EXPECTED the door records.
# The exterior "cityomap": house H1 (doors into A and B), house H2 (a door leading nowhere, a
# door to house H1's door and a second door into B). Interior A: spawn sA, doors to B, to H1
# and to nowhere. Interior B: spawn sB, a door back to H1.
import json, os, sys, zipfile

out, zip_path, expected_path = sys.argv[1:4]
mode = sys.argv[4] if len(sys.argv) > 4 else ""

EXT = "Assets/Levels/Export/TilesSystem/Exteriors/"
INT = "Assets/Levels/Export/TilesSystem/Interiors/"

def vec(x, y, z):
    return {"x": x, "y": y, "z": z}

def door(name, to, spawn, pos=(0, 0, 0)):
    return {"DoorName": name, "outPosition": vec(*pos), "DoorInteriorTo": to, "DoorSpawnTo": spawn}

def house(number, name, doors, pos):
    props = {"0-TileNameParameters": {"Name": name}}
    for i, d in enumerate(doors):
        props["%d-TileDoorParameters" % i] = d
    return number, "TILEHOUSE", props, pos

def spawn(number, name, pos):
    return number, "TILESPAWN", {"TileNameParameters": {"Name": name}}, pos

def door_tile(number, d, pos):
    return number, "TILEDOOR", {"TileDoorParameters": d}, pos

def wall(number, pos):
    return number, "TILE", {"TileParameters": {}}, pos

maps = {
    (EXT, "cityomap"): [
        house(1, "H1", [door("toA", "A", "sA", (1, 0, 1)), door("toB", "B", "sB", (2, 0, 2))], (1, 0, 0)),
        wall(5, (3, 0, 3)),
        house(2, "H2", [door("nowhere", "Z", "sZ", (3, 0, 3)), door("toH1", "H1", "toA", (4, 0, 4)), door("toB2", "B", "sB", (5, 0, 5))], (2, 0, 0)),
    ],
    (INT, "A"): [
        spawn(10, "sA", (5, 0, 5.5)),
        door_tile(11, door("AtoB", "B", "sB"), (0, 0, 1)),
        door_tile(12, door("AtoH1", "H1", "toA"), (0, 0, 2)),
        door_tile(13, door("AtoQ", "Q", "x"), (0, 0, 3)),
    ],
    (INT, "B"): [
        spawn(20, "sB", (6, 0.5, 6)),
        door_tile(21, door("BtoH1", "H1", "toB"), (0, 0, 4)),
    ],
}

if mode == "both":  # a house named as interior A, with a door named as A's spawn
    maps[(EXT, "cityomap")].append(house(3, "A", [door("sA", "H1", "toA", (7, 0, 7))], (3, 0, 0)))
if mode == "bad":  # spawn sB without its name record
    maps[(INT, "B")][0] = (20, "TILESPAWN", {}, (6, 0.5, 6))

files = {}
for (path, name), tiles in maps.items():
    groups = {}
    for (n, kind, props, pos) in tiles:
        groups.setdefault(kind, []).append({"l": "Default", "n": str(n), "t": "pos:x!%g?y!%g?z!%g|scale:1|rot:0" % pos})
    files[path + name + "_main.json.txt"] = json.dumps(
        [{"path": "Assets/Levels/ResourcesAssetBundle/Tiles/X_%s.prefab" % k, "tileType": 0, "categoryName": "Props", "countInWholeScene": len(o),
          "objects": o} for k, o in groups.items()])
    files[path + name + "_VellInfos.json.txt"] = json.dumps(
        {"Array": [{str(n): {"type": kind, "properties": props, "positionX": pos[0], "positionY": pos[1], "positionZ": pos[2]}}
                   for (n, kind, props, pos) in tiles]})

with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as zf:
    for name, text in files.items():
        full = os.path.join(out, name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
        zf.writestr(os.path.basename(name), text)

# The expected file: house doors in house and door order, then each pass of the closure.
HOUSE, INTERIOR = 0, 1
def d(ft, f, df, tt, t, dt, pos, n):
    return {"FromType": ft, "ToType": tt, "From": f, "doorFrom": df, "To": t, "doorTo": dt, "outPosition": vec(*pos), "outTileNumber": n}
expected = [
    d(HOUSE, "H1", "toA", INTERIOR, "A", "sA", (5, 0, 5.5), 10),
    d(HOUSE, "H1", "toB", INTERIOR, "B", "sB", (6, 0.5, 6), 20),
    d(HOUSE, "H2", "toH1", HOUSE, "H1", "toA", (1, 0, 1), 1),
    d(HOUSE, "H2", "toB2", INTERIOR, "B", "sB", (6, 0.5, 6), 20),
    d(INTERIOR, "A", "AtoB", INTERIOR, "B", "sB", (6, 0.5, 6), 20),
    d(INTERIOR, "A", "AtoH1", HOUSE, "H1", "toA", (1, 0, 1), 1),
    d(INTERIOR, "B", "BtoH1", HOUSE, "H1", "toB", (2, 0, 2), 1),
]
with open(expected_path, "w") as f:
    json.dump(expected, f)
