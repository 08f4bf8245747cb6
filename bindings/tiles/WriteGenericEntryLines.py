#!/usr/bin/env python3
"""Writes the lines of the binding entry list that the generic families take for the tile types
and the decal: instantiate (plain, at a pose, at a pose under a parent, under a parent, under a
parent keeping the world pose or not), find first (active only, inactive or not) and the four
component families. One type list and one family list make all 209 lines; each line replaces
the one at its index in place, the rest of the list is left as it is.

    WriteGenericEntryLines.py --list bindings/runtime/BindingEntries.tsv           rewrite the lines
    WriteGenericEntryLines.py --list bindings/runtime/BindingEntries.tsv --check   fail if one differs
"""

import argparse
import sys

# The types in table order: the 18 tile types take consecutive entries of a family, the decal
# stands a family-given distance after the last of them. Full names give the name tokens.
TILE_TYPES = [
    "Tile", "TileAmbientLight", "TileAmbientSound", "TileBackGround", "TileCamera", "TileComposite",
    "TileDecal", "TileDirectionalLight", "TileDoor", "TileFlower", "TileHouse", "TileLight",
    "TileParticles", "TileSpawn", "TileSpotLight", "TileTestSpawn", "TileTree", "TileWarp",
]
TILE_NAMESPACE = "Morvane3D.Tiles"
DECAL = ("TestNameSpace", "Decal")

# (first entry, decal's distance after the last tile type, part, declaring type, member,
#  parameters as (kind, crossing name, name-rule name, type), result)
ENGINE = "Engine"
VECTOR3 = ("Engine", "Engine.Vector3")
QUATERNION = ("Engine", "Engine.Quaternion")
TRANSFORM = ("Engine", "Engine.Transform")
BOOLEAN = ("System", "System.Boolean")
T = None  # the family's type argument

FAMILIES = [
    (66, 49, 0, "Object", "Instantiate", [("obj", "originalHandle", "original", T)]),
    (191, 49, 0, "Object", "Instantiate", [("obj", "originalHandle", "original", T), ("full:Vector3", "position", "position", VECTOR3),
                                           ("full:Quaternion", "rotation", "rotation", QUATERNION)]),
    (316, 49, 0, "Object", "Instantiate", [("obj", "originalHandle", "original", T), ("full:Vector3", "position", "position", VECTOR3),
                                           ("full:Quaternion", "rotation", "rotation", QUATERNION),
                                           ("obj", "parentHandle", "parent", TRANSFORM)]),
    (441, 49, 0, "Object", "Instantiate", [("obj", "originalHandle", "original", T), ("obj", "parentHandle", "parent", TRANSFORM)]),
    (566, 49, 0, "Object", "Instantiate", [("obj", "originalHandle", "original", T), ("obj", "parentHandle", "parent", TRANSFORM),
                                           ("bool", "worldPositionStays", "worldPositionStays", BOOLEAN)]),
    (695, 49, 0, "Object", "FindObjectOfType", []),
    (820, 49, 0, "Object", "FindObjectOfType", [("bool", "includeInactive", "includeInactive", BOOLEAN)]),
    (6127, 25, 10, "Component", "GetComponent", [("obj", "thisHandle", None, None)]),
    (6214, 25, 10, "Component", "GetComponentInChildren", [("obj", "thisHandle", None, None)]),
    (5934, 25, 9, "GameObject", "GetComponent", [("obj", "thisHandle", None, None)]),
    (6023, 25, 9, "GameObject", "AddComponent", [("obj", "thisHandle", None, None)]),
]


def token(namespace, full_name):
    """A type's name token: its namespace without dots, then its full name with dots as '_'."""
    return namespace.replace(".", "") + full_name.replace(".", "_")


def types_with_indices(first, decal_after):
    out = [((TILE_NAMESPACE, f"{TILE_NAMESPACE}.{name}"), first + i) for i, name in enumerate(TILE_TYPES)]
    out.append(((DECAL[0], f"{DECAL[0]}.{DECAL[1]}"), first + len(TILE_TYPES) - 1 + decal_after))
    return out


def family_lines(family):
    first, decal_after, part, declaring, member, params = family
    lines = {}
    for type_arg, index in types_with_indices(first, decal_after):
        named = [p for p in params if p[2] is not None]  # the receiver carries no name
        name = ENGINE + declaring + "Method" + member
        if named:
            name += "_" + "_".join(p[2] for p in named)
        name += "_".join(token(*(p[3] or type_arg)) for p in named)
        name += ("_" if named else "") + token(*type_arg)
        signature = "obj(" + ", ".join(f"{p[0]} {p[1]}" for p in params) + ")"
        lines[index] = "\t".join([str(index), str(part), "Method", name, signature, "provided bindings_tiles"])
    return lines


def all_lines():
    lines = {}
    for family in FAMILIES:
        for index, line in family_lines(family).items():
            assert index not in lines, index
            lines[index] = line
    assert len(lines) == 209, len(lines)
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", required=True)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    wanted = all_lines()
    with open(args.list, encoding="utf-8", newline="") as f:
        text = f.read().split("\n")
    seen = set()
    differ = []
    for n, line in enumerate(text):
        cols = line.split("\t")
        if not cols[0].isdigit() or int(cols[0]) not in wanted:
            continue
        index = int(cols[0])
        seen.add(index)
        if cols[1] != wanted[index].split("\t")[1]:
            sys.exit(f"{args.list}:{n + 1}: entry {index} stands in part {cols[1]}, the family puts it in another")
        if line != wanted[index]:
            differ.append(index)
            text[n] = wanted[index]
    missing = sorted(set(wanted) - seen)
    if missing:
        sys.exit(f"{args.list}: no line for entries {missing}")
    if args.check:
        if differ:
            sys.exit(f"{args.list}: the lines of entries {differ} differ from the generic families; run {sys.argv[0]}")
        return
    if differ:
        with open(args.list, "w", encoding="utf-8", newline="") as f:
            f.write("\n".join(text))
    print(f"{len(differ)} of {len(wanted)} lines written")


if __name__ == "__main__":
    main()
