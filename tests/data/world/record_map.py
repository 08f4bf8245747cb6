# A level archive written from a short list of records, as a map author would hand-make one:
# every record says where it stands and which chunks list it, so a map can list objects in
# chunks their box does not reach (saved before the tile-bounds table changed), lack a
# table row, or carry records whose parameters do not read. Standard library only.
#   record_map.py SPEC ZIP
# SPEC is a JSON file with the members
#   "name"       the map name: entries NAME_main, NAME_Partition, NAME_VellInfos and
#                NAME_info (".json.txt"), and the tables "tileBounds.json.txt" and
#                "uteCategoriesInfos.json.txt" (read from the archive by a played map)
#   "templates"  {template: {"kind": "TILE", "key": "TileParameters", "category": "Walls",
#                "half": [hx, hz]}}: kind name, record key, category, and the box's half
#                sizes on X and Z; without "half" the template has no row in the table
#   "bounds"     "rows" (the default), "absent", "unreadable" or "empty": the table entry
#   "categories" the category table's rows; by default one streamed category per
#                category the templates name
#   "records"    [{"n": 1, "t": template, "x": 2, "z": 2, "ry": 0, "chunks": [[0, 0]],
#                "properties": {...}}]: "chunks" are the chunks that list the object (by
#                default those its box enters, the grid's rule); "properties" the record's
#                (by default the kind's key with an empty record; null: no record at all)
#   "entries"    {entry: text or null}, applied last: an entry replaced or added (text), or
#                left out (null), as a damaged or hand-edited archive would have it
# and prints "N objects".
import json, sys, zipfile

KINDS = {"TILE": 0, "TILESPAWN": 1, "TILEDOOR": 2, "TILELIGHT": 3, "TILEPARTICLES": 4, "TILEHOUSE": 5, "TILETESTSPAWN": 6,
         "TILECOMPOSITE": 7, "TILEDIRECTIONALLIGHT": 8, "TILEAMBIENTLIGHT": 9, "TILECAMERA": 10, "TILEBACKGROUND": 11,
         "TILEFLOWER": 12, "TILETREE": 13, "TILEDECAL": 14, "TILEWARP": 16, "TILEAMBIENTSOUND": 17}
P = "Assets/Levels/ResourcesAssetBundle/Tiles/"

spec_path, zip_path = sys.argv[1:3]
spec = json.load(open(spec_path))
name = spec["name"]
templates = spec["templates"]
records = spec["records"]


def num(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def trans(r):
    ry = r.get("ry", 0)
    return "pos:x!%s?z!%s|scale:1|%s" % (num(r["x"]), num(r["z"]), "rot:y!" + num(ry) if ry else "rot:0")


def box_chunks(r):
    # The chunks the grid enters a box into: columns trunc(x0 / 4) while below trunc(x1 / 4 + 1).
    hx, hz = templates[r["t"]].get("half", [0, 0])
    xs = range(int((r["x"] - hx) / 4.0), int((r["x"] + hx) / 4.0 + 1.0))
    zs = range(int((r["z"] - hz) / 4.0), int((r["z"] + hz) / 4.0 + 1.0))
    return [(i, j) for i in xs for j in zs]


chunks = {}  # (i, j) -> (simple records, other records)
for r in records:
    kind = KINDS[templates[r["t"]]["kind"]]
    for (i, j) in [tuple(c) for c in r["chunks"]] if "chunks" in r else box_chunks(r):
        chunks.setdefault((i, j), ([], []))[0 if kind == 0 else 1].append(r)


def grouped(rs):
    groups = []
    for r in rs:
        path = P + r["t"] + ".prefab"
        g = next((g for g in groups if g["path"] == path), None)
        if g is None:
            g = {"path": path, "objects": []}
            groups.append(g)
        o = {"layer": "Default", "num": str(r["n"]), "trans": trans(r)}
        kind = KINDS[templates[r["t"]]["kind"]]
        if kind:
            o["t"] = kind
        g["objects"].append(o)
    return groups


partition = [{"x": i, "z": j, "downLeft": {"x": 4 * i, "y": 0, "z": 4 * j}, "upRight": {"x": 4 * i + 4, "y": 0, "z": 4 * j + 4},
              "containsForSimpleTilesByType": grouped(chunks[(i, j)][0]), "containsForOtherTilesByType": grouped(chunks[(i, j)][1])}
             for (i, j) in sorted(chunks)]

main = []
for t, v in templates.items():
    objs = [r for r in records if r["t"] == t]
    if objs:
        main.append({"path": P + t + ".prefab", "tileType": KINDS[v["kind"]], "categoryName": v["category"], "countInWholeScene": len(objs),
                     "objects": [{"l": "Default", "n": str(r["n"]), "t": trans(r)} for r in objs]})

infos = {"Array": [{str(r["n"]): {"type": templates[r["t"]]["kind"],
                                  "properties": r["properties"] if "properties" in r else {templates[r["t"]]["key"]: {}},
                                  "positionX": r["x"], "positionY": 0, "positionZ": r["z"]}}
                   for r in records if r.get("properties", {}) is not None]}

rows = [{"path": P + t + ".prefab", "name": t,
         "bounds": {"downLeft": {"x": -v["half"][0], "y": 0, "z": -v["half"][1]}, "upRight": {"x": v["half"][0], "y": 1, "z": v["half"][1]}}}
        for t, v in templates.items() if "half" in v]
bounds = spec.get("bounds", "rows")
table = {"rows": json.dumps(rows), "empty": "[]", "unreadable": '[{"path": "' + P, "absent": None}[bounds]

names = []
for v in templates.values():
    if v["category"] not in names:
        names.append(v["category"])
categories = spec.get("categories", [{"name": c, "meshTags": [], "loadASync": True, "loadRessourcesASync": True} for c in names])

entries = {name + "_main.json.txt": json.dumps(main), name + "_Partition.json.txt": json.dumps(partition),
           name + "_VellInfos.json.txt": json.dumps(infos), name + "_info.json.txt": json.dumps({"mapCenter": {"x": 0, "y": 0, "z": 0}}),
           "tileBounds.json.txt": table, "uteCategoriesInfos.json.txt": json.dumps(categories)}
entries.update(spec.get("entries", {}))
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as zf:
    for entry, text in entries.items():
        if text is not None:
            zf.writestr(entry, text)
print("N", len(records))
