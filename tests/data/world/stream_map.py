# A level archive for the map loader and the streaming loop, made with zipfile, and an
# independent model of what the loop shows along a walk. Written from the file formats and
# the streaming rules alone.
#   stream_map.py ZIP BOUNDS CATEGORIES MAPNAME [COUNT SIZE SEED EXTRAS]
# writes the archive (MAPNAME_main/_Partition/_VellInfos/_info.json.txt), the tile-bounds
# table and the category table, and prints, for each step of a walk, "S x z | numbers": the
# objects live after that step. The window is 5 on every side for names with "omap", else
# 10; the other-tiles window is the same size.
# EXTRAS (comma-separated, numbered after every other object) adds the city mode's streamed
# tiles: "house" a house "H" at (20, 10) whose doors "d1" and "d2" lead to spawn "s2" of
# "inside", "spawn" the spawn "s2" at (10, 10).
import json, random, sys, zipfile

zip_path, bounds_path, categories_path, name = sys.argv[1:5]
count = int(sys.argv[5]) if len(sys.argv) > 5 else 0
size = int(sys.argv[6]) if len(sys.argv) > 6 else 40
rng = random.Random(int(sys.argv[7]) if len(sys.argv) > 7 else 3)
extras = [e for e in sys.argv[8].split(",") if e] if len(sys.argv) > 8 else []
window = 5 if "omap" in name else 10
P = "Assets/Levels/ResourcesAssetBundle/Tiles/"

# template -> (kind number, kind name, record key, category, box half sizes x, z, streamed, loads)
templates = {
    "X_WALL_01": (0, "TILE", "TileParameters", "Walls", 0.5, 0.5, True, True),
    "X_WALL_04": (0, "TILE", "TileParameters", "Walls", 3.0, 0.5, True, True),   # spans 2 chunks
    "X_WALL_05": (0, "TILE", "TileParameters", "Walls", 6.0, 6.0, True, True),   # spans 3 to 4 chunks
    "X_TREE_01": (13, "TILETREE", "TileParameters", "Trees", 0.5, 0.5, True, True),
    "X_SPAWN_01": (1, "TILESPAWN", "TileNameParameters", "Spawns", 0.5, 0.5, False, True),
    "X_PROP_01": (0, "TILE", "TileParameters", "Props", 0.5, 0.5, False, True),
    "X_WALL_02": (0, "TILE", "TileParameters", "Walls", 0.5, 0.5, True, False),  # no Tile on it
    "X_WALL_03": (0, "TILE", "TileParameters", "Walls", 0.5, 0.5, True, False),  # not in the bundle
}
categories = [
    {"name": "Walls", "meshTags": ["WALL_"], "loadASync": True, "loadRessourcesASync": True, "canBeBatchedGraphics": True},
    {"name": "Trees", "meshTags": ["TREE_"], "loadASync": True, "loadRessourcesASync": True},
    {"name": "Spawns", "meshTags": ["SPAWN_"], "loadASync": False, "loadRessourcesASync": False},
    {"name": "Props", "meshTags": ["PROP_"], "loadASync": False, "loadRessourcesASync": False},
]
if extras:
    templates["X_HOUSE_01"] = (5, "TILEHOUSE", None, "Houses", 1.0, 1.0, True, True)
    templates["X_ROOMSPAWN_01"] = (1, "TILESPAWN", "TileNameParameters", "RoomSpawns", 0.5, 0.5, True, True)
    categories += [{"name": "Houses", "meshTags": ["HOUSE_"], "loadASync": True, "loadRessourcesASync": True},
                   {"name": "RoomSpawns", "meshTags": ["ROOMSPAWN_"], "loadASync": True, "loadRessourcesASync": True}]

objects = []  # (number, template, x, z, rotation y)
def add(t, x, z, ry=0.0):
    objects.append((len(objects) + 1, t, x, z, ry))

for k in range(30):
    add("X_WALL_01", 4 * k + 2.0, 2.0)
add("X_WALL_04", 16.0, 6.0)
add("X_WALL_05", 40.0, 10.0)
add("X_TREE_01", 30.0, 2.0, 45.0)
add("X_TREE_01", 90.0, 2.0, 45.0)
add("X_SPAWN_01", 8.0, 2.0)
add("X_SPAWN_01", 12.0, 6.0)
add("X_PROP_01", 5.0, 5.0, 30.0)
add("X_WALL_02", 50.0, 2.0)
add("X_WALL_03", 54.0, 2.0)
for _ in range(count):
    t = rng.choice(["X_WALL_01"] * 8 + ["X_TREE_01", "X_WALL_04"])
    add(t, round(rng.uniform(0, size * 4 - 8) * 4) / 4 + 4, round(rng.uniform(0, size * 4 - 8) * 4) / 4 + 4, rng.choice([0.0, 90.0]))
properties = {}  # number -> the record's properties, when not the kind's empty record
def door(name):
    return {"DoorName": name, "DoorInteriorTo": "inside", "DoorSpawnTo": "s2"}
if "house" in extras:
    add("X_HOUSE_01", 20.0, 10.0)
    properties[len(objects)] = {"0-TileNameParameters": {"Name": "H"}, "0-TileDoorParameters": door("d1"), "1-TileDoorParameters": door("d2")}
if "spawn" in extras:
    add("X_ROOMSPAWN_01", 10.0, 10.0)
    properties[len(objects)] = {"TileNameParameters": {"Name": "s2"}}

def num(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")

def trans(x, z, ry):
    rot = "rot:y!" + num(ry) if ry else "rot:0"
    return "pos:x!%s?z!%s|scale:1|%s" % (num(x), num(z), rot)

def box_range(t, x, z):
    hx, hz = templates[t][4], templates[t][5]
    ax, az = (x - hx) / 4.0, (z - hz) / 4.0
    bx, bz = (x + hx) / 4.0 + 1.0, (z + hz) / 4.0 + 1.0
    return range(int(ax), int(bx)), range(int(az), int(bz))

# The grid as the editor enters it: records by chunk, simple and other lists.
chunks = {}
for (n, t, x, z, ry) in objects:
    kind = templates[t][0]
    xs, zs = box_range(t, x, z)
    for i in xs:
        for j in zs:
            c = chunks.setdefault((i, j), ([], []))
            c[0 if kind == 0 else 1].append((n, t, x, z, ry))

def grouped(records):
    groups = []
    for r in records:
        path = P + r[1] + ".prefab"
        g = next((g for g in groups if g["path"] == path), None)
        if g is None:
            g = {"path": path, "objects": []}
            groups.append(g)
        o = {"layer": "Default", "num": str(r[0]), "trans": trans(r[2], r[3], r[4])}
        if templates[r[1]][0] != 0:
            o["t"] = templates[r[1]][0]
        g["objects"].append(o)
    return groups

partition = []
for (i, j) in sorted(chunks):
    simple, other = chunks[(i, j)]
    partition.append({"x": i, "z": j, "downLeft": {"x": 4 * i, "y": 0, "z": 4 * j}, "upRight": {"x": 4 * i + 4, "y": 0, "z": 4 * j + 4},
                      "containsForSimpleTilesByType": grouped(simple), "containsForOtherTilesByType": grouped(other)})

main = []
for t in templates:
    objs = [o for o in objects if o[1] == t]
    if objs:
        main.append({"path": P + t + ".prefab", "tileType": templates[t][0], "categoryName": templates[t][3], "countInWholeScene": len(objs),
                     "objects": [{"l": "Default", "n": str(o[0]), "t": trans(o[2], o[3], o[4])} for o in objs]})

infos = {"Array": [{str(n): {"type": templates[t][1], "properties": properties.get(n, {templates[t][2]: {}}), "positionX": x, "positionY": 0,
                            "positionZ": z}}
                   for (n, t, x, z, ry) in objects]}
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as zf:
    zf.writestr(name + "_main.json.txt", json.dumps(main))
    zf.writestr(name + "_Partition.json.txt", json.dumps(partition))
    zf.writestr(name + "_VellInfos.json.txt", json.dumps(infos))
    zf.writestr(name + "_info.json.txt", json.dumps({"mapCenter": {"x": 3, "y": 0, "z": 3}}))
json.dump([{"path": P + t + ".prefab", "name": t,
            "bounds": {"downLeft": {"x": -v[4], "y": 0, "z": -v[5]}, "upRight": {"x": v[4], "y": 1, "z": v[5]}}} for t, v in templates.items()],
          open(bounds_path, "w"))
json.dump(categories, open(categories_path, "w"))

width = max(i for (i, j) in chunks) + 1
depth = max(j for (i, j) in chunks) + 1

def window_chunks(px, pz, n):
    cx, cz = px / 4.0, pz / 4.0
    out = set()
    i = int(cx) - n
    while cx + n > i:
        j = int(cz) - n
        while cz + n > j:
            if 0 <= i < width and 0 <= j < depth and (i, j) in chunks:
                out.add((i, j))
            j += 1
        i += 1
    return out

def live(px, pz):
    w = window_chunks(px, pz, window)
    shown = set()
    for c in w:
        for lst in chunks[c]:
            for (n, t, x, z, ry) in lst:
                if templates[t][6] and templates[t][7]:
                    shown.add(n)
    return shown

# The walk: the start position (the streaming centre at start), then steps along the map,
# some inside one chunk, a jump away and back.
walk = [(3.0, 3.0), (3.5, 3.2), (6.0, 3.0), (14.0, 3.0), (30.0, 3.0), (62.0, 3.0), (62.5, 3.5), (100.0, 6.0), (200.0, 200.0), (-30.0, 3.0),
        (8.0, 3.0)]
if count:
    walk += [(rng.uniform(0, size * 4), rng.uniform(0, size * 4)) for _ in range(30)]
for (x, z) in walk:
    print("S", num(x), num(z), "|", *sorted(live(x, z)))
print("N", len(objects))
