# An independent model of the chunk grid's rules, written from the rules alone: which chunks
# an object's box enters, which chunks a window answers and which a box query answers.
# Prints a generated map, the objects refused, and for a walk the chunks and object numbers
# of each step's window. Coordinates lie on a 1/8 grid so that float and double agree.
import random, sys

seed = int(sys.argv[1]) if len(sys.argv) > 1 else 7
rng = random.Random(seed)
SIZE = 999  # the grid before a map is loaded

def trunc(v):
    return int(v)  # toward zero

def q(v):
    return round(v * 8) / 8.0

objects = []
for n in range(1, 401):
    kind = 0 if rng.random() < 0.7 else 3
    x0 = q(rng.uniform(-12, 200))
    z0 = q(rng.uniform(-12, 200))
    if rng.random() < 0.1:
        w, d = q(rng.uniform(4, 16)), q(rng.uniform(4, 16))  # spans 2 to 5 chunks
    else:
        w, d = q(rng.uniform(0, 3)), q(rng.uniform(0, 3))
    objects.append((n, kind, x0, z0, x0 + w, z0 + d))
objects.append((401, 0, 3990.0, 10.0, 3999.0, 12.0))  # beyond the last column
objects.append((402, 0, 10.0, -20.0, 12.0, -2.0))     # left of row 0

chunks = {}  # (i, j) -> numbers in entry order
refused = []
for (n, kind, x0, z0, x1, z1) in objects:
    ax, az = x0 / 4.0, z0 / 4.0
    bx, bz = x1 / 4.0 + 1.0, z1 / 4.0 + 1.0
    i0, i1, j0, j1 = trunc(ax), trunc(bx), trunc(az), trunc(bz)
    if i0 < i1 and j0 < j1 and (i0 < 0 or j0 < 0 or i1 > SIZE or j1 > SIZE):
        refused.append(n)
        continue
    for i in range(i0, i1):
        for j in range(j0, j1):
            chunks.setdefault((i, j), []).append(n)

def window(px, pz, left, right, up, down):
    cx, cz = px / 4.0, pz / 4.0
    cells = []
    i = trunc(cx) - left
    while cx + right > i:
        if 0 <= i < SIZE:
            j = trunc(cz) - down
            while cz + up > j:
                if 0 <= j < SIZE and (i, j) in chunks:
                    cells.append((i, j))
                j += 1
        i += 1
    return cells

def box_query(x0, z0, x1, z1):
    ax, az = x0 / 4.0, z0 / 4.0
    bx, bz = x1 / 4.0 + 1.0, z1 / 4.0 + 1.0
    cells = []
    i = trunc(ax)
    while bx >= i:
        if 0 <= i < SIZE:
            j = trunc(az)
            while bz > j:
                if 0 <= j < SIZE and (i, j) in chunks:
                    cells.append((i, j))
                j += 1
        i += 1
    return cells

for o in objects:
    print("O", *o)
print("R", *refused)
px, pz = q(rng.uniform(0, 100)), q(rng.uniform(0, 100))
for step in range(120):
    px = q(px + rng.uniform(-6, 6))
    pz = q(pz + rng.uniform(-6, 6))
    if step % 17 == 0:
        px, pz = q(rng.uniform(-30, 230)), q(rng.uniform(-30, 230))  # a jump
    left, right, up, down = [rng.choice((0, 1, 2, 3, 5, 10)) for _ in range(4)]
    cells = window(px, pz, left, right, up, down)
    numbers = sorted({n for c in cells for n in chunks[c]})
    print("S", px, pz, left, right, up, down, "|", " ".join("%d,%d" % c for c in cells), "|", *numbers)
for (n, kind, x0, z0, x1, z1) in objects:
    if n not in refused:
        print("B", n, "|", " ".join("%d,%d" % c for c in box_query(x0, z0, x1, z1)))
