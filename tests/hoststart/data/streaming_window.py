#!/usr/bin/env python3
"""What a played exterior level shows around a streaming centre, computed from its level archive
alone (python3's standard library only), to check the host's own count.

  streaming_window.py expect <archive> <map> <x> <y> <z> [--decimals N]
      prints one JSON object: the tiles placed when the map is built, the tiles the two streaming
      windows around (x, y, z) show, their sum "shown", and the grid's records and chunks. The
      position is taken as printed with N decimals (default 3): every result the position can
      give within half a unit of the last printed digit is listed under "shownCandidates".
  streaming_window.py selfcheck <archive> <map>
      checks the window rule on small made-up grids and on the archive at known positions;
      prints "ok".

The rules, as the world client applies them to an exterior map ("omap" in its name):
- A chunk is 4 x 4 world units on X/Z from the origin; a position's chunk location is (x / 4, z / 4)
  in single precision; integer indices truncate toward zero; indices outside the saved grid
  (0 .. largest saved x or z) are skipped, and so are chunks the file does not list.
- Exterior maps stream with all five window counts set to 5. The window of n_left, n_right, n_up,
  n_down around the location (cx, cz): columns i from trunc(cx) - n_left while cx + n_right > i,
  rows j from trunc(cz) - n_down while cz + n_up > j (the float location against the integer).
  Simple tiles (the chunks' "containsForSimpleTilesByType" lists) use the four graphics counts,
  the other tiles (the "containsForOtherTilesByType" lists) the one square count.
- A record is streamed when no category row carries its template's tag, or when the row that
  does has "loadASync". After a full step every streamed record of a chunk in its window shows a
  tile, one live tile per object (tile number) and list kind, however many chunks hold it.
- When the map is built, the objects of the "_main.json" groups whose category (by the group's
  "categoryName") has neither "loadRessourcesASync" nor "loadASync" are placed once and stay.
"""

import json
import math
import struct
import sys
import zipfile

CHUNK = 4.0
EXTERIOR_WINDOW = 5
SUFFIX = ".prefab"


def f32(x):
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


def tag_of(path):
    """The category tag in a template's file name: X_TREES_01 gives "TREES_"."""
    base = path.rsplit("/", 1)[-1].replace(SUFFIX, "")
    if "_" not in base:
        return base
    return base.split("_")[1] + "_"


def row_by_tag(categories, tag):
    for row in categories:
        if tag in (row.get("meshTags") or []):
            return row
    return None


def row_by_name(categories, name):
    for row in categories:
        if row.get("name") == name:
            return row
    # An unknown name: the row of the name's tag, else a new row that loads everything lazily.
    row = row_by_tag(categories, tag_of(name))
    return row if row is not None else {"loadASync": True, "loadRessourcesASync": True}


def streamed(categories, path):
    row = row_by_tag(categories, tag_of(path))
    return row is None or bool(row.get("loadASync"))


def placed_at_build(categories, groups):
    count = 0
    for group in groups:
        row = row_by_name(categories, group.get("categoryName"))
        if not row.get("loadRessourcesASync") and not row.get("loadASync"):
            count += len(group.get("objects") or [])
    return count


def chunk_records(chunk, member):
    """(path, tile number) of one list of a saved chunk; the number is the object's second value."""
    out = []
    for group in chunk.get(member) or []:
        for obj in group.get("objects") or []:
            values = list(obj.values())
            out.append((group["path"], int(values[1])))
    return out


class Grid:
    def __init__(self, chunks):
        self.nx = max((c["x"] for c in chunks), default=-1) + 1
        self.nz = max((c["z"] for c in chunks), default=-1) + 1
        self.chunks = {(c["x"], c["z"]): c for c in chunks}

    def window(self, px, pz, left, right, up, down):
        cx, cz = f32(f32(px) / CHUNK), f32(f32(pz) / CHUNK)
        out = []
        i = math.trunc(cx) - left
        while f32(cx + right) > i:
            j = math.trunc(cz) - down
            while f32(cz + up) > j:
                if 0 <= i < self.nx and 0 <= j < self.nz and (i, j) in self.chunks:
                    out.append((i, j))
                j += 1
            i += 1
        return out


def shown_streamed(grid, categories, px, pz, n=EXTERIOR_WINDOW):
    simple, other = set(), set()
    for key in grid.window(px, pz, n, n, n, n):
        for path, number in chunk_records(grid.chunks[key], "containsForSimpleTilesByType"):
            if streamed(categories, path):
                simple.add(number)
    for key in grid.window(px, pz, n, n, n, n):
        for path, number in chunk_records(grid.chunks[key], "containsForOtherTilesByType"):
            if streamed(categories, path):
                other.add(number)
    return len(simple), len(other)


def read_archive(archive, map_name):
    def entry(name):
        with zipfile.ZipFile(archive) as z:
            return json.loads(z.read(name).decode("utf-8"))
    return (entry(map_name + "_Partition.json.txt"), entry(map_name + "_main.json.txt"),
            entry("uteCategoriesInfos.json.txt"))


def expect(archive, map_name, x, y, z, decimals=3):
    chunks, groups, categories = read_archive(archive, map_name)
    grid = Grid(chunks)
    placed = placed_at_build(categories, groups)
    simple, other = shown_streamed(grid, categories, x, z)
    half = 0.5 * 10.0 ** -decimals
    candidates = sorted({placed + sum(shown_streamed(grid, categories, x + dx, z + dz))
                         for dx in (-half, 0.0, half) for dz in (-half, 0.0, half)})
    numbers = set()
    for c in chunks:
        for member in ("containsForSimpleTilesByType", "containsForOtherTilesByType"):
            numbers.update(n for _, n in chunk_records(c, member))
    return {"placed": placed, "streamedSimple": simple, "streamedOther": other, "shown": placed + simple + other,
            "shownCandidates": candidates, "records": len(numbers), "chunks": len(chunks),
            "gridX": grid.nx, "gridZ": grid.nz}


def selfcheck(archive, map_name):
    def made_up(cells):
        return Grid([{"x": i, "z": j} for i, j in cells])

    full = made_up([(i, j) for i in range(12) for j in range(12)])
    # The upper end compares the float location: cx = 5.0 with 2 to the right ends at column 6,
    # cx = 5.3 at column 7; the lower end is trunc(cx) - left.
    cols = lambda w: sorted({i for i, _ in w})
    assert cols(full.window(20.0, 22.0, 2, 2, 0, 0)) == [3, 4, 5, 6]
    assert cols(full.window(21.2, 22.0, 2, 2, 0, 0)) == [3, 4, 5, 6, 7]
    # With no rows above or below, a whole location has no row at all: cz = 5.0 > j fails at once.
    assert full.window(22.0, 20.0, 0, 0, 0, 0) == [] and full.window(22.0, 22.0, 0, 0, 0, 0) == [(5, 5)]
    # Up is +Z, down is -Z.
    rows = lambda w: sorted({j for _, j in w})
    assert rows(full.window(22.0, 22.0, 0, 0, 3, 1)) == [4, 5, 6, 7, 8]
    # x = -1 lies in column 0 (truncation toward zero); columns below 0 and beyond the grid are skipped.
    assert cols(full.window(-1.0, 2.0, 1, 1, 0, 0)) == [0]
    assert cols(full.window(46.0, 2.0, 1, 3, 0, 0)) == [10, 11]
    # Empty chunks are not in the window; i runs outer, j inner.
    sparse = made_up([(1, 1), (1, 3), (2, 2)])
    assert sparse.window(8.0, 8.0, 1, 1, 1, 1) == [(1, 1), (2, 2)], sparse.window(8.0, 8.0, 1, 1, 1, 1)
    # One object in several chunks shows one tile; categories decide what streams.
    cats = [{"name": "Spawns", "meshTags": ["SPAWN_"], "loadASync": False, "loadRessourcesASync": False},
            {"name": "Grounds", "meshTags": ["SOL_"], "loadASync": True, "loadRessourcesASync": False},
            {"name": "Grounds", "meshTags": ["GRAVEL_"], "loadASync": True, "loadRessourcesASync": True}]
    assert tag_of("A/B/X_SOL_01.prefab") == "SOL_" and tag_of("Statue") == "Statue" and tag_of("X_") == "_"
    assert streamed(cats, "T/X_SOL_01.prefab") and streamed(cats, "T/X_MARBLE_01.prefab")
    assert not streamed(cats, "T/X_SPAWN_01.prefab")
    g = {"path": "T/X_SOL_02.prefab", "objects": [{"layer": "", "num": "7", "trans": "0"}]}
    s = {"path": "T/X_SPAWN_01.prefab", "objects": [{"layer": "", "num": "9", "trans": "0", "t": 1}]}
    shared = Grid([{"x": 0, "z": 0, "containsForSimpleTilesByType": [g], "containsForOtherTilesByType": [s]},
                   {"x": 1, "z": 0, "containsForSimpleTilesByType": [g], "containsForOtherTilesByType": []}])
    assert shown_streamed(shared, cats, 2.0, 2.0) == (1, 0)
    assert shown_streamed(shared, cats, 500.0, 500.0) == (0, 0)
    assert placed_at_build(cats, [{"categoryName": "Spawns", "objects": [{}, {}]},
                                  {"categoryName": "Grounds", "objects": [{}]}]) == 2

    # The archive: a 32 x 32 grid of about 1,100 objects; two spawns placed when it is built.
    at = expect(archive, map_name, 70.0, 0.1, 70.0)
    assert (at["gridX"], at["gridZ"], at["chunks"]) == (32, 32, 1024), at
    assert 1000 < at["records"] < 1200 and at["placed"] == 2, at
    # Centre (70, 70) is location 17.5: an 11 x 11 window (columns and rows 12 .. 22); outside
    # the grid only the placed tiles remain; at the origin the window keeps columns and rows 0 .. 4.
    chunks, _, categories = read_archive(archive, map_name)
    grid = Grid(chunks)
    assert grid.window(70.0, 70.0, 5, 5, 5, 5) == [(i, j) for i in range(12, 23) for j in range(12, 23)]
    assert grid.window(0.0, 0.0, 5, 5, 5, 5) == [(i, j) for i in range(5) for j in range(5)]
    assert expect(archive, map_name, -100.0, 0.1, -100.0)["shown"] == 2
    assert at["streamedSimple"] > 0 and at["streamedOther"] > 0 and at["shownCandidates"] == [at["shown"]], at
    # Moving inside one chunk changes nothing; the next chunk brings a new column.
    assert expect(archive, map_name, 71.9, 0.1, 70.0)["shown"] == at["shown"]
    assert grid.window(72.0, 70.0, 5, 5, 5, 5) != grid.window(71.9, 70.0, 5, 5, 5, 5)
    return "ok"


def main(argv):
    if len(argv) >= 6 and argv[0] == "expect":
        decimals = 3
        if len(argv) == 8 and argv[6] == "--decimals":
            decimals = int(argv[7])
        print(json.dumps(expect(argv[1], argv[2], float(argv[3]), float(argv[4]), float(argv[5]), decimals), sort_keys=True))
        return 0
    if len(argv) == 3 and argv[0] == "selfcheck":
        print(selfcheck(argv[1], argv[2]))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
