# A small valid level archive, written with zipfile and json, and damaged copies of it, as a
# map author may end up with them: an entry whose declared size is beyond any limit, a wrong
# checksum, a file cut short, and records hand-edited to a transform that is no finite number.
#   damaged_archive_copies.py OUTDIR MAPNAME
# writes OUTDIR/<case>.zip for every case below. Each archive carries the tile-bounds table and
# the category table, as level archives do.
# The map: five objects, record 3 spanning two chunks, record 4 a spawn placed when the map is
# built (its category is not streamed); entries in the order main, info, layers, tile records,
# partition, doors, after the two tables. The case "sun" adds a directional light 6, placed when the map is built.
import json, os, struct, sys, zipfile

out, name = sys.argv[1:3]
P = "Assets/Levels/ResourcesAssetBundle/Tiles/"

# template -> (kind number, kind name, record key, category, box half sizes x, z)
templates = {
    "X_WALL_01": (0, "TILE", "TileParameters", "Walls", 0.5, 0.5),
    "X_WALL_04": (0, "TILE", "TileParameters", "Walls", 3.0, 0.5),
    "X_SPAWN_01": (1, "TILESPAWN", "TileNameParameters", "Spawns", 0.5, 0.5),
    "X_SUN_01": (8, "TILEDIRECTIONALLIGHT", "TileDirectionalLightParameters", "Lights", 0.5, 0.5),
}
categories = [
    {"name": "Walls", "meshTags": ["WALL_"], "loadASync": True, "loadRessourcesASync": True},
    {"name": "Spawns", "meshTags": ["SPAWN_"], "loadASync": False, "loadRessourcesASync": False},
    {"name": "Lights", "meshTags": ["SUN_"], "loadASync": False, "loadRessourcesASync": False},
]
# number -> (template, x, z)
objects = {1: ("X_WALL_01", 2.0, 2.0), 2: ("X_WALL_01", 6.0, 2.0), 3: ("X_WALL_04", 16.0, 6.0), 4: ("X_SPAWN_01", 8.0, 2.0),
           5: ("X_WALL_01", 10.0, 2.0)}


def trans(x, z):
    return "pos:x!%g?z!%g|scale:1|rot:0" % (x, z)


def files(partition_trans={}, main_trans={}, objects=objects):
    """The map's entries; the two dictionaries replace the transform text of a record."""
    chunks = {}
    for n, (t, x, z) in objects.items():
        hx, hz = templates[t][4], templates[t][5]
        for i in range(int((x - hx) / 4), int((x + hx) / 4 + 1)):
            for j in range(int((z - hz) / 4), int((z + hz) / 4 + 1)):
                chunks.setdefault((i, j), ([], []))[0 if templates[t][0] == 0 else 1].append(n)

    def grouped(numbers):
        groups = {}
        for n in numbers:
            t = objects[n][0]
            o = {"layer": "Default", "num": str(n), "trans": partition_trans.get(n, trans(objects[n][1], objects[n][2]))}
            if templates[t][0]:
                o["t"] = templates[t][0]
            groups.setdefault(t, []).append(o)
        return [{"path": P + t + ".prefab", "objects": objs} for t, objs in groups.items()]

    partition = [{"x": i, "z": j, "downLeft": {"x": 4 * i, "y": 0, "z": 4 * j}, "upRight": {"x": 4 * i + 4, "y": 0, "z": 4 * j + 4},
                  "containsForSimpleTilesByType": grouped(chunks[(i, j)][0]), "containsForOtherTilesByType": grouped(chunks[(i, j)][1])}
                 for (i, j) in sorted(chunks)]
    main = [{"path": P + t + ".prefab", "tileType": templates[t][0], "categoryName": templates[t][3],
             "countInWholeScene": sum(1 for o in objects.values() if o[0] == t),
             "objects": [{"l": "Default", "n": str(n), "t": main_trans.get(n, trans(o[1], o[2]))} for n, o in objects.items() if o[0] == t]}
            for t in templates if any(o[0] == t for o in objects.values())]
    infos = {"Array": [{str(n): {"type": templates[o[0]][1], "properties": {templates[o[0]][2]: {}}, "positionX": o[1], "positionY": 0,
                                 "positionZ": o[2]}} for n, o in objects.items()]}
    bounds = [{"path": P + t + ".prefab", "name": t,
               "bounds": {"downLeft": {"x": -v[4], "y": 0, "z": -v[5]}, "upRight": {"x": v[4], "y": 1, "z": v[5]}}} for t, v in templates.items()]
    return [("tileBounds.json.txt", json.dumps(bounds)), ("uteCategoriesInfos.json.txt", json.dumps(categories)),
            (name + "_main.json.txt", json.dumps(main)), (name + "_info.json.txt", json.dumps({"mapCenter": {"x": 3, "y": 0, "z": 3}})),
            (name + "_layers.json.txt", "[]"), (name + "_VellInfos.json.txt", json.dumps(infos)),
            (name + "_Partition.json.txt", json.dumps(partition)), (name + "-Doors.json.txt", "[]")]


def write(case, entries):
    with zipfile.ZipFile(os.path.join(out, case + ".zip"), "w", zipfile.ZIP_DEFLATED) as zf:
        for entry, text in entries:
            zf.writestr(entry, text)


def patch(case, source, entry, offset_local, offset_central, value):
    """A byte copy of the source archive with one 32-bit field of an entry's two headers set."""
    data = bytearray(open(os.path.join(out, source + ".zip"), "rb").read())
    with zipfile.ZipFile(os.path.join(out, source + ".zip")) as zf:
        info = zf.getinfo(entry)
    struct.pack_into("<I", data, info.header_offset + offset_local, value)
    at = data.rfind(b"PK\x05\x06")
    count, _, start = struct.unpack_from("<HII", data, at + 10)
    for _ in range(count):
        n, e, c = struct.unpack_from("<HHH", data, start + 28)
        if data[start + 46:start + 46 + n].decode() == entry:
            struct.pack_into("<I", data, start + offset_central, value)
        start += 46 + n + e + c
    open(os.path.join(out, case + ".zip"), "wb").write(bytes(data))


os.makedirs(out, exist_ok=True)
write("valid", files())
size_local, size_central, crc_local, crc_central = 22, 24, 14, 16
patch("partition-declares-1GiB", "valid", name + "_Partition.json.txt", size_local, size_central, 1 << 30)
patch("doors-declares-1GiB", "valid", name + "-Doors.json.txt", size_local, size_central, 1 << 30)
with zipfile.ZipFile(os.path.join(out, "valid.zip")) as zf:
    crc = zf.getinfo(name + "_VellInfos.json.txt").CRC
patch("records-checksum-wrong", "valid", name + "_VellInfos.json.txt", crc_local, crc_central, crc ^ 0xFFFFFFFF)
valid = open(os.path.join(out, "valid.zip"), "rb").read()
open(os.path.join(out, "cut-to-half.zip"), "wb").write(valid[:len(valid) // 2])
open(os.path.join(out, "last-100-bytes-cut.zip"), "wb").write(valid[:-100])
write("position-nan", files(partition_trans={2: "pos:x!NaN?z!2|scale:1|rot:0"}))
write("rotation-infinite", files(main_trans={4: "pos:x!8?z!2|scale:1|rot:y!-Infinity"}))
write("scale-beyond-float", files(partition_trans={3: "pos:x!16?z!6|scale:x!1E+39|rot:0"}))
write("sun", files(objects={**objects, 6: ("X_SUN_01", 20.0, 2.0)}))

