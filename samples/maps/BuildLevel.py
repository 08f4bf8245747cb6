#!/usr/bin/env python3
"""Builds a sample 3D level from its checked-in description (samples/maps/<level>/).

Writes the map's five files ("_main", "_info", "_layers", "_VellInfos", "_Partition") in the
world files' formats, zips them with the tile-bounds and category tables into the level
archive "<map>.levelbundle.txt", and has bundlepack pack and encipher the tile templates into
the level's asset bundle "<map>-android-.assetbundle.txt". The map name is the level name with
its "." turned into "-" (sampletown.omap -> sampletown-omap). Every output is written under a
temporary name and renamed when complete, so a reader never sees a half-written file.

  BuildLevel.py --level <folder> --out <streaming-assets folder> --bundlepack <tool>
                [--files <folder for the five map files and both tables, as stored>]
"""

import argparse
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

CHUNK = 4.0  # chunk width and depth in world units
NEAR = 9.9999994e-11  # squared distance under which two vectors count as equal
KINDS = {
    "TILE": 0, "TILESPAWN": 1, "TILEDOOR": 2, "TILELIGHT": 3, "TILEPARTICLES": 4, "TILEHOUSE": 5,
    "TILETESTSPAWN": 6, "TILECOMPOSITE": 7, "TILEDIRECTIONALLIGHT": 8, "TILEAMBIENTLIGHT": 9,
    "TILECAMERA": 10, "TILEBACKGROUND": 11, "TILEFLOWER": 12, "TILETREE": 13, "TILEDECAL": 14,
    "TILERIGIDBODY": 15, "TILEWARP": 16, "TILEAMBIENTSOUND": 17, "TILEPARTICLE": 18,
}
TEMPLATE_SUFFIX = ".prefab"
BUNDLE_PREFIX = "assets/levels/resourcesassetbundle/export/tilessystem/tiles/"


class BuildError(Exception):
    pass


def f32(x):
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


def short32(x):
    """The shortest decimal that reads back as the same single-precision value, for JSON."""
    x = f32(x)
    for digits in range(6, 10):
        candidate = float("%.*g" % (digits, x))
        if f32(candidate) == x:
            return candidate
    return x


def number_text(x):
    """A float as the world files print it: general format, 7 significant digits."""
    x = f32(x)
    if x == 0:
        return "0"
    text = "%.7G" % x
    if "E" in text:
        mantissa, exponent = text.split("E")
        if "." in mantissa:
            mantissa = mantissa.rstrip("0").rstrip(".")
        sign = exponent[0]
        digits = exponent[1:].lstrip("0").rjust(2, "0")
        return mantissa + "E" + sign + digits
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def near(a, b):
    d = [f32(f32(p) - f32(q)) for p, q in zip(a, b)]
    sq = f32(f32(d[2] * d[2]) + f32(f32(d[0] * d[0]) + f32(d[1] * d[1])))
    return sq < NEAR


def vector_text(v):
    if near(v, (0, 0, 0)):
        return "0"
    if near(v, (1, 1, 1)):
        return "1"
    parts = [axis + "!" + number_text(c) for axis, c in zip("xyz", v) if f32(c) != 0.0]
    return "?".join(parts)


def transform_text(position, scale, rotation):
    return "pos:" + vector_text(position) + "|scale:" + vector_text(scale) + "|rot:" + vector_text(rotation)


def category_tag(path):
    base = path.rsplit("/", 1)[-1].replace(TEMPLATE_SUFFIX, "")
    if "_" not in base:
        return base
    return base.split("_")[1] + "_"


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise BuildError("%s: %s" % (path, e))


def vec(v, what):
    if not isinstance(v, list) or len(v) != 3 or not all(isinstance(c, (int, float)) and math.isfinite(c) for c in v):
        raise BuildError("%s is not a vector of three numbers" % what)
    return [float(c) for c in v]


def xyz(v):
    return {"x": short32(v[0]), "y": short32(v[1]), "z": short32(v[2])}


def box_of(bound):
    b = bound["bounds"]
    return ([b["downLeft"][a] for a in "xyz"], [b["upRight"][a] for a in "xyz"])


def placed_box(bound, position, scale):
    """The template's box moved to the object's position, then scaled about its centre (in
    single precision, as the chunk grid computes it)."""
    down, up = box_of(bound)
    down = [f32(f32(d) + f32(p)) for d, p in zip(down, position)]
    up = [f32(f32(u) + f32(p)) for u, p in zip(up, position)]
    centre = [f32(f32(d + u) * 0.5) for d, u in zip(down, up)]
    return ([f32(c + f32(f32(s) * f32(d - c))) for c, s, d in zip(centre, scale, down)],
            [f32(c + f32(f32(s) * f32(u - c))) for c, s, u in zip(centre, scale, up)])


def chunk_range(box):
    """Chunks a box is entered into: from trunc(low / 4) while i < trunc(high / 4 + 1)."""
    down, up = box
    ax, az = math.trunc(f32(down[0] / CHUNK)), math.trunc(f32(down[2] / CHUNK))
    bx, bz = math.trunc(f32(f32(up[0] / CHUNK) + 1.0)), math.trunc(f32(f32(up[2] / CHUNK) + 1.0))
    return [(i, j) for i in range(ax, bx) for j in range(az, bz)]


def load_level(folder):
    desc = read_json(os.path.join(folder, "objects.json"))
    level = desc.get("map")
    if not isinstance(level, str) or not level or "/" in level or "\\" in level or ".." in level:
        raise BuildError("objects.json: \"map\" must be a plain level name")
    bounds = read_json(os.path.join(folder, "tileBounds.json"))
    categories = read_json(os.path.join(folder, "uteCategoriesInfos.json"))
    by_path = {b["path"]: b for b in bounds}
    numbers = set()
    objects = []
    for k, o in enumerate(desc.get("objects", [])):
        where = "object %d" % k
        path = o.get("template")
        if path not in by_path:
            raise BuildError("%s: template %r has no entry in tileBounds.json" % (where, path))
        kind = o.get("kind", "TILE")
        if kind not in KINDS:
            raise BuildError("%s: unknown tile kind %r" % (where, kind))
        number = o.get("tileNumber")
        if not isinstance(number, int) or number in numbers:
            raise BuildError("%s: tile number %r missing or used twice" % (where, number))
        numbers.add(number)
        tag = category_tag(path)
        row = next((r for r in categories if tag in (r.get("meshTags") or [])), None)
        if row is None:
            raise BuildError("%s: no category row has the tag %r" % (where, tag))
        objects.append({
            "path": path, "kind": kind, "number": number, "layer": o.get("layer", ""),
            "position": vec(o.get("position"), where + " position"),
            "angles": vec(o.get("angles", [0, 0, 0]), where + " angles"),
            "scale": vec(o.get("scale", [1, 1, 1]), where + " scale"),
            "category": row["name"], "spawnName": o.get("spawnName"),
        })
    if not objects:
        raise BuildError("objects.json: no objects")
    return level, objects, by_path, bounds, categories


def build_main(objects):
    groups = {}
    for o in objects:
        g = groups.setdefault(o["path"], {"path": o["path"], "objects": [], "tileType": KINDS[o["kind"]],
                                          "categoryName": o["category"], "countInWholeScene": 0})
        g["objects"].append({"l": o["layer"], "n": str(o["number"]),
                             "t": transform_text(o["position"], o["scale"], o["angles"])})
        g["countInWholeScene"] += 1
    return list(groups.values())


def build_info(folder, objects):
    info = read_json(os.path.join(folder, "info.json"))
    xs = [o["position"][0] for o in objects]
    ys = [o["position"][1] for o in objects]
    zs = [o["position"][2] for o in objects]
    info.update({"mostLeft": short32(min(xs)), "mostRight": short32(max(xs)), "mostForward": short32(max(zs)),
                 "mostBack": short32(min(zs)), "mostUp": short32(max(ys)), "mostBottom": short32(min(ys))})
    return info


def build_partition(objects, by_path):
    chunks = {}
    for o in objects:
        box = placed_box(by_path[o["path"]], o["position"], o["scale"])
        for i, j in chunk_range(box):
            if i < 0 or j < 0:
                raise BuildError("tile %d lies outside the grid (chunk %d, %d)" % (o["number"], i, j))
            c = chunks.setdefault((i, j), ([], []))
            c[0 if o["kind"] == "TILE" else 1].append(o)
    out = []
    for (i, j) in sorted(chunks):
        simple, other = chunks[(i, j)]

        def by_type(records):
            groups = {}
            for o in records:
                entry = {"layer": o["layer"], "num": str(o["number"]),
                         "trans": transform_text(o["position"], o["scale"], o["angles"])}
                if o["kind"] != "TILE":
                    entry["t"] = KINDS[o["kind"]]
                groups.setdefault(o["path"], {"path": o["path"], "objects": []})["objects"].append(entry)
            return list(groups.values())
        out.append({"containsForSimpleTilesByType": by_type(simple), "containsForOtherTilesByType": by_type(other),
                    "x": i, "z": j,
                    "downLeft": xyz((CHUNK * i, 0, CHUNK * j)), "upRight": xyz((CHUNK * (i + 1), 0, CHUNK * (j + 1)))})
    return out, chunks


def build_records(objects, chunks):
    """Tile records of the objects that save one (the named spawns), in the chunk order of the grid."""
    named = {o["number"]: o for o in objects if o["spawnName"] is not None}
    array, seen = [], set()
    for key in sorted(chunks):
        for records in chunks[key]:
            for o in records:
                if o["number"] in named and o["number"] not in seen:
                    seen.add(o["number"])
                    array.append({str(o["number"]): {
                        "type": o["kind"],
                        "properties": {"TileNameParameters": {
                            "Name": o["spawnName"],
                            "dynamicBounds": {"downLeft": xyz((0, 0, 0)), "upRight": xyz((0, 0, 0))},
                            "dynamicBoundsMaxExtent": 0, "hasDynamicBounds": False, "HideWithCamera": False}},
                        "positionX": short32(o["position"][0]), "positionY": short32(o["position"][1]),
                        "positionZ": short32(o["position"][2])}})
    return {"Array": array}


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def temp_beside(path):
    """A new empty file beside path, readable as a plain file once renamed."""
    fd, tmp = tempfile.mkstemp(prefix=os.path.basename(path) + ".", suffix=".tmp", dir=os.path.dirname(os.path.abspath(path)))
    umask = os.umask(0)
    os.umask(umask)
    os.fchmod(fd, 0o666 & ~umask)
    return fd, tmp


def write_atomic(path, data):
    fd, tmp = temp_beside(path)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--level", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--bundlepack", required=True)
    ap.add_argument("--files")
    a = ap.parse_args(argv)
    try:
        level, objects, by_path, bounds, categories = load_level(a.level)
        map_name = level.replace(".", "-")
        partition, chunks = build_partition(objects, by_path)
        files = [
            (map_name + "_main.json.txt", compact(build_main(objects))),
            (map_name + "_info.json.txt", compact(build_info(a.level, objects))),
            (map_name + "_layers.json.txt", compact(read_json(os.path.join(a.level, "layers.json")))),
            (map_name + "_VellInfos.json.txt", json.dumps(build_records(objects, chunks), indent=2, ensure_ascii=False)),
            (map_name + "_Partition.json.txt", compact(partition)),
            ("tileBounds.json.txt", compact(bounds)),
            ("uteCategoriesInfos.json.txt", compact(categories)),
        ]
        os.makedirs(a.out, exist_ok=True)
        if a.files:
            os.makedirs(a.files, exist_ok=True)
            for name, text in files:
                write_atomic(os.path.join(a.files, name), text.encode("utf-8"))

        archive = os.path.join(a.out, map_name + ".levelbundle.txt")
        fd, tmp = temp_beside(archive)
        os.close(fd)
        try:
            with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
                for name, text in files:
                    # A fixed date keeps the archive the same from build to build.
                    info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
                    info.compress_type = zipfile.ZIP_DEFLATED
                    z.writestr(info, text.encode("utf-8"))
            os.replace(tmp, archive)
        finally:
            if os.path.exists(tmp):
                os.unlink(tmp)

        bundle = os.path.join(a.out, map_name + "-android-.assetbundle.txt")
        fd, tmp = temp_beside(bundle)
        os.close(fd)
        try:
            r = subprocess.run([a.bundlepack, os.path.join(a.level, "templates"), tmp, "--prefix", BUNDLE_PREFIX, "--encrypt"],
                               stdout=subprocess.DEVNULL)
            if r.returncode != 0:
                raise BuildError("bundlepack failed on %s" % os.path.join(a.level, "templates"))
            os.replace(tmp, bundle)
        finally:
            if os.path.exists(tmp):
                os.unlink(tmp)
    except BuildError as e:
        print("BuildLevel: " + str(e), file=sys.stderr)
        return 1
    simple = sum(len(c[0]) for c in chunks.values())
    other = sum(len(c[1]) for c in chunks.values())
    print("%s: %d objects, %d chunks (%d simple and %d other entries), grid %d x %d" % (
        map_name, len(objects), len(chunks), simple, other,
        max(i for i, _ in chunks) + 1, max(j for _, j in chunks) + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
