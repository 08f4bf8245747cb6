#!/usr/bin/env python3
"""Makes the binding table's generated code from the one entry list.

Reads the entry list (one entry a line: index, part, variety, wrapper name, crossing signature,
host operation; tab-separated; '#' starts a comment line) and writes, into the output folder:
  - BindingsPart<N>.gen.cpp for each part: the addresses of its entries in list order and its InitCalls;
  - BindingsChunk<K>.gen.cpp: the wrapper template instantiated for the real operations, spread
    over a fixed number of files so that they compile in parallel;
  - MorvaneBindingTable.gen.h: the C header for native-core authors (indices, C function types).
Each file starts with a line naming the list and saying that edits are lost, and is written
only when its content changes. The list is checked like a compiler checks a program: unknown
crossing kinds, varieties or operations, duplicate or missing indices, entries in the wrong
part, wrong per-part counts and duplicate names are errors that name the index and the part; for the
full table the number of wrappers of each variety is checked too.
"""

import argparse
import os
import re
import sys

# The fifteen parts: first entry and number of wrappers.
DEFAULT_LAYOUT = [(5, 1715), (1720, 1048), (2768, 395), (3163, 1130), (4293, 233), (4526, 670), (5196, 365),
                  (5561, 158), (5719, 102), (5821, 272), (6093, 875), (6968, 1171), (8139, 903), (9042, 730),
                  (9772, 255)]
CORE_COUNT = 5
OBJECT_CAPACITY = 10000

VARIETIES = {"Core", "Method", "PropertyGet", "PropertySet", "FieldGet", "FieldSet", "Box", "Unbox", "Constructor",
             "Release", "Array1Constructor1", "Array1GetItem1", "Array1SetItem1"}
# Wrapper counts per variety in the full table, which native cores are built against; checked for
# the default layout (a list with another layout is a test list and has its own counts).
FIXED_VARIETY_COUNTS = {"Method": 4256, "PropertyGet": 2163, "PropertySet": 1269, "FieldGet": 523, "FieldSet": 473,
                        "Box": 378, "Unbox": 378, "Constructor": 336, "Release": 96, "Array1Constructor1": 50,
                        "Array1GetItem1": 50, "Array1SetItem1": 50}

# Scalar crossing kinds: (C type, description).
SCALARS = {
    "bool": ("int32_t", "boolean word: any non-zero value is true; results are 1 or 0"),
    "char": ("uint8_t", "character: the low 8 bits of the UTF-16 code unit"),
    "i8": ("int8_t", "signed 8-bit integer"), "u8": ("uint8_t", "unsigned 8-bit integer"),
    "i16": ("int16_t", "signed 16-bit integer"), "u16": ("uint16_t", "unsigned 16-bit integer"),
    "i32": ("int32_t", "signed 32-bit integer"), "u32": ("uint32_t", "unsigned 32-bit integer"),
    "i64": ("int64_t", "signed 64-bit integer"), "u64": ("uint64_t", "unsigned 64-bit integer"),
    "f32": ("float", "32-bit float"), "f64": ("double", "64-bit float"),
    "enum32": ("int32_t", "enumeration, 32-bit underlying value"), "enum8": ("uint8_t", "enumeration, 8-bit underlying value"),
    "obj": ("int32_t", "object handle (0 for null)"),
    "struct": ("int32_t", "struct handle of the value type's store (0 for the zero value)"),
    "utf8": ("const char*", "NUL-terminated UTF-8 text, may be null"),
}
# The full structs: C layout (type, field) in order, and the host type.
FULL_STRUCTS = {
    "Vector3": [("float", "x"), ("float", "y"), ("float", "z")],
    "Quaternion": [("float", "x"), ("float", "y"), ("float", "z"), ("float", "w")],
    "Vector4": [("float", "x"), ("float", "y"), ("float", "z"), ("float", "w")],
    "Color": [("float", "r"), ("float", "g"), ("float", "b"), ("float", "a")],
    "FrustumPlanes": [("float", "left"), ("float", "right"), ("float", "bottom"), ("float", "top"), ("float", "zNear"),
                      ("float", "zFar")],
    "LightBakingOutput": [("int32_t", "probeOcclusionLightIndex"), ("int32_t", "occlusionMaskChannel"),
                          ("int32_t", "lightmapBakeType"), ("int32_t", "mixedLightingMode"), ("int32_t", "isBaked")],
    "ArticulationDrive": [("float", "lowerLimit"), ("float", "upperLimit"), ("float", "stiffness"), ("float", "damping"),
                          ("float", "forceLimit"), ("float", "target"), ("float", "targetVelocity"), ("int32_t", "driveType")],
    "RangeInt": [("int32_t", "start"), ("int32_t", "length")],
}

NAME_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class ListError(Exception):
    pass


class Crossing:
    """One crossing kind of a parameter or result: its C type and its C++ type."""

    def __init__(self, token, where, is_result):
        self.token = token
        mode = None
        base = token
        if token.startswith("out:") or token.startswith("ref:"):
            if is_result:
                raise ListError(f"{where}: a result cannot be '{token}'")
            mode, base = token.split(":", 1)
        self.mode = mode
        if base == "void":
            if not is_result:
                raise ListError(f"{where}: 'void' is not a parameter kind")
            self.c = self.cxx = "void"
            self.doc = "nothing"
            return
        if base in SCALARS:
            c, self.doc = SCALARS[base]
            cxx = c
        elif base.startswith("full:") and base[5:] in FULL_STRUCTS:
            name = base[5:]
            c, cxx = "Morvane" + name, "::platform::" + name
            self.doc = f"full struct {name}" + ("" if is_result or mode else " by pointer")
            if not is_result and mode is None:
                c, cxx = f"const {c}*", f"const {cxx}*"
        else:
            raise ListError(f"{where}: unknown crossing kind '{token}'")
        if mode is not None:
            c, cxx = c + "*", cxx + "*"
            self.doc = ("output: pointer to the caller's " if mode == "out" else "by reference: pointer to the caller's ") + self.doc
        self.c, self.cxx = c, cxx


def parse_signature(text, where):
    m = re.fullmatch(r"\s*([A-Za-z0-9_:]+)\s*\((.*)\)\s*", text)
    if not m:
        raise ListError(f"{where}: malformed signature '{text}'")
    result = Crossing(m.group(1), where, True)
    params = []
    body = m.group(2).strip()
    if body:
        for i, p in enumerate(body.split(",")):
            parts = p.split()
            if len(parts) != 2 or not NAME_RE.match(parts[1]):
                raise ListError(f"{where}: parameter {i + 1} must be 'kind name', got '{p.strip()}'")
            params.append((Crossing(parts[0], where, False), parts[1]))
    return result, params


class Entry:
    pass


def part_of(index, layout):
    for n, (first, count) in enumerate(layout):
        if first <= index < first + count:
            return n
    return None


def read_list(path, layout):
    total = layout[-1][0] + layout[-1][1]
    entries = {}
    names = {}
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 6:
                raise ListError(f"line {lineno}: expected 6 tab-separated fields, got {len(cols)}")
            e = Entry()
            try:
                e.index = int(cols[0])
            except ValueError:
                raise ListError(f"line {lineno}: index '{cols[0]}' is not a number")
            e.part_text, e.variety, e.name, e.signature, e.operation = cols[1:]
            expected = part_of(e.index, layout)
            where = f"entry {e.index} (part {e.part_text})"
            if e.index < 0 or e.index >= total:
                raise ListError(f"{where}: index outside 0..{total - 1}")
            if e.index < CORE_COUNT:
                if e.part_text != "core" or e.variety != "Core" or e.operation != "core":
                    raise ListError(f"{where}: entries 0 to 4 are the core callbacks (part 'core', variety 'Core', operation 'core')")
                e.part = None
            else:
                if not e.part_text.isdigit():
                    raise ListError(f"{where}: part must be a number")
                e.part = int(e.part_text)
                if e.part != expected:
                    raise ListError(f"{where}: entry belongs to part {expected}")
            if e.variety not in VARIETIES or (e.variety == "Core") != (e.index < CORE_COUNT):
                raise ListError(f"{where}: unknown variety '{e.variety}'")
            if not NAME_RE.match(e.name):
                raise ListError(f"{where}: wrapper name '{e.name}' is not an identifier")
            if e.name in names:
                raise ListError(f"{where}: wrapper name '{e.name}' already used by entry {names[e.name]}")
            names[e.name] = e.index
            e.result, e.params = parse_signature(e.signature, where)
            op = e.operation.strip()
            if not op:
                raise ListError(f"{where}: no host operation")
            if op in ("core", "notprovided"):
                e.kind, e.expr = op, None
            else:
                kw, _, expr = op.partition(" ")
                if kw not in ("op", "new", "provided") or not expr.strip():
                    raise ListError(f"{where}: unknown operation '{op}' (expected 'op <function>', 'new <function>', "
                                    "'provided <module>' or 'notprovided')")
                e.kind, e.expr = kw, expr.strip()
            if e.index in entries:
                raise ListError(f"{where}: duplicate index (first on an earlier line)")
            entries[e.index] = e
    for i in range(total):
        if i not in entries:
            p = part_of(i, layout)
            raise ListError(f"entry {i} (part {'core' if p is None else p}): missing")
    for n, (first, count) in enumerate(layout):
        got = sum(1 for e in entries.values() if e.part == n)
        if got != count:
            raise ListError(f"part {n}: {got} entries, expected {count}")
    if layout == DEFAULT_LAYOUT:
        wrong = []
        for variety, count in FIXED_VARIETY_COUNTS.items():
            got = sum(1 for e in entries.values() if e.variety == variety)
            if got != count:
                wrong.append(f"variety {variety}: {got} entries, expected {count}")
        if wrong:
            raise ListError("; ".join(wrong))
    return [entries[i] for i in range(total)]


def c_params(params):
    return ", ".join(f"{c.c} {name}" for c, name in params) or "void"


def cxx_type(e):
    return f"{e.result.cxx} (*)({', '.join(c.cxx for c, _ in e.params)})"


def header(list_name, entries, layout):
    out = [f"/* Generated from {list_name} by GenerateBindings.py: edits are lost. */",
           "/* The binding table that the host hands to the native core's Init, for native-core authors.",
           " * Layout (little-endian, packed): the five core callbacks at bytes 0-39 (entry i at byte 8*i),",
           f" * the object capacity {OBJECT_CAPACITY} as a signed 32-bit integer at byte 40, then the 8-byte",
           " * addresses of the wrappers (entry i at byte 8*i + 4, not 8-byte aligned: read them with memcpy).",
           " * Handles are signed 32-bit: object handles 1..10000 and struct handles 1..500, 0 for null.",
           " * A failing entry stores its exception object under a new object handle, calls the native",
           " * _SetManagedExceptionSystemNullReferenceException (null reference) or _SetManagedException",
           " * (anything else) with that handle, sets its outputs to zero (by-reference variables keep",
           " * their value) and returns zero. The native core owns every handle it receives.",
           " * An entry marked 'not provided' has no operation in this host yet: every call fails with",
           " * NotImplementedException, reported through _SetManagedException, and returns zero. */",
           "#ifndef MORVANE_BINDING_TABLE_GEN_H", "#define MORVANE_BINDING_TABLE_GEN_H", "",
           "#include <stdint.h>", "#include <string.h>", "",
           "#ifdef __cplusplus", 'extern "C" {', "#endif", "",
           f"#define MORVANE_BINDING_ENTRY_COUNT {layout[-1][0] + layout[-1][1]}",
           f"#define MORVANE_BINDING_TABLE_BYTES {8 * (layout[-1][0] + layout[-1][1]) + 4}",
           f"#define MORVANE_BINDING_OBJECT_CAPACITY {OBJECT_CAPACITY}",
           "#define MORVANE_BINDING_OBJECT_CAPACITY_OFFSET 40",
           "#define MORVANE_BINDING_ENTRY_OFFSET(i) ((i) < 5 ? 8 * (i) : 8 * (i) + 4)", "",
           "/* The address of entry `index` in the table. */",
           "static inline void* MorvaneBindingEntry(const void* table, int32_t index)",
           "{", "    void* address;",
           "    memcpy(&address, (const uint8_t*)table + MORVANE_BINDING_ENTRY_OFFSET(index), sizeof address);",
           "    return address;", "}", "",
           "/* Full structs: passed by pointer as arguments, returned by value. */"]
    for name, fields in FULL_STRUCTS.items():
        out.append(f"typedef struct Morvane{name} {{ {' '.join(f'{t} {n};' for t, n in fields)} }} Morvane{name};")
    out.append("")
    out.append("/* Core callbacks */")
    part = None
    for e in entries:
        if e.part != part and e.part is not None:
            part = e.part
            first, count = layout[part]
            out += ["", f"/* ---- BindingsPart{part}: entries {first} to {first + count - 1} ({count} wrappers) ---- */"]
        if e.kind == "notprovided":
            out.append(f"/* {e.index}  part {e.part_text}  {e.variety}: not provided */")
        else:
            lines = [f"/* {e.index}  part {e.part_text}  {e.variety}  {e.name}"]
            for c, n in e.params:
                lines.append(f"   {n}: {c.doc}")
            lines.append(f"   result: {e.result.doc}")
            if e.kind == "provided":
                lines.append(f"   provided by the module {e.expr}; until it provides it, every call fails as 'not provided'")
            if e.kind != "core":
                lines.append("   failure: zero result, outputs zeroed, reported as described at the top")
            out.append("\n".join(lines) + " */")
        out.append(f"#define MORVANE_ENTRY_{e.name} {e.index}")
        out.append(f"typedef {e.result.c} (*MorvaneFn_{e.name})({c_params(e.params)});")
    out += ["", "#ifdef __cplusplus", "}", "#endif", "", "#endif /* MORVANE_BINDING_TABLE_GEN_H */", ""]
    return "\n".join(out)


def part_source(list_name, n, entries, layout):
    """A part: the not-provided slots, and the addresses of all its entries in order."""
    first, count = layout[n]
    mine = [e for e in entries if e.part == n]
    out = [f"// Generated from {list_name} by GenerateBindings.py: edits are lost.",
           f"// BindingsPart{n}: entries {first} to {first + count - 1}. The wrappers of real operations are",
           "// instantiated in the BindingsChunk files, so that they compile in parallel.",
           '#include "bindings/runtime/BindingParts.h"', '#include "bindings/runtime/FailurePath.h"',
           '#include "bindings/runtime/FullStructs.h"', '#include "bindings/runtime/MorvaneBindingTable.gen.h"',
           '#include "bindings/runtime/ProvidedEntries.h"', "",
           "#include <cstddef>", "#include <cstring>", "#include <iterator>", "", "namespace bindings {", ""]
    real = [e for e in mine if e.kind in ("op", "new")]
    if real:
        out.append("namespace gen {")
        out += [f"EntryFunction Entry{e.index}(); // {e.name}" for e in real]
        out += ["} // namespace gen", ""]
    out.append("namespace {")
    out.append("")
    if n == 0:
        for name, fields in FULL_STRUCTS.items():
            out.append(f"static_assert(sizeof(Morvane{name}) == sizeof(::platform::{name}));")
            for _, f in fields:
                out.append(f"static_assert(offsetof(Morvane{name}, {f}) == offsetof(::platform::{name}, {f}));")
        out.append("")
    getters = []
    for e in mine:
        if e.kind in ("notprovided", "provided"):
            params = ", ".join(c.cxx for c, _ in e.params)
            ret = "" if e.result.cxx == "void" else "return "
            out.append(f"{e.result.cxx} NotProvided{e.index}({params}) noexcept {{ {ret}NotProvided<{e.result.cxx}>({e.index}); }}")
            out.append(f"EntryFunction Entry{e.index}() {{ return reinterpret_cast<EntryFunction>(&NotProvided{e.index}); }}")
            getters.append(f"&Entry{e.index}")
        else:
            getters.append(f"&gen::Entry{e.index}")
    out += ["", "using Getter = EntryFunction (*)();", "constexpr Getter kEntries[] = {"]
    out += [f"    {g}," for g in getters]
    out += ["};", f"static_assert(std::size(kEntries) == {count});", "", "} // namespace", "",
            f"int32_t BindingsPart{n}::FirstEntry() {{ return {first}; }}",
            f"int32_t BindingsPart{n}::EntryCount() {{ return {count}; }}",
            f"void* BindingsPart{n}::EntryAddress(int32_t indexInPart) {{ return reinterpret_cast<void*>(kEntries[indexInPart]()); }}", "",
            f"int32_t BindingsPart{n}::InitCalls(uint8_t* memory, int32_t curMemory)", "{"]
    if n == 0:
        out += [f"    const int32_t capacity = {OBJECT_CAPACITY};", "    std::memcpy(memory + curMemory, &capacity, 4);",
                "    curMemory += 4;"]
    out += [f"    for (int32_t i = 0; i < {count}; ++i) {{",
            "        // A module above the runtime may provide the slot's operation.",
            f"        EntryFunction address = ProvidedEntry({first} + i);",
            "        if (!address)", "            address = kEntries[i]();",
            "        std::memcpy(memory + curMemory, &address, 8);",
            "        curMemory += 8;", "    }", "    return curMemory;", "}", "", "} // namespace bindings", ""]
    return "\n".join(out)


def chunk_source(list_name, k, chunk):
    """A chunk: the wrapper template instantiated for some of the table's real operations."""
    out = [f"// Generated from {list_name} by GenerateBindings.py: edits are lost.",
           f"// BindingsChunk{k}: wrappers of {len(chunk)} entries.",
           '#include "bindings/runtime/EntryOperations.h"', '#include "bindings/runtime/MorvaneBindingTable.gen.h"',
           '#include "bindings/runtime/ProvidedEntries.h"', "", "#include <type_traits>", "",
           "namespace bindings::gen {", ""]
    for e in chunk:
        w = "Wrapper" if e.kind == "op" else "NewWrapper"
        alias = f"E{e.index}"
        out.append(f"using {alias} = {w}<{e.expr}>; // {e.name}")
        out.append(f"static_assert(std::is_convertible_v<decltype(&{alias}::Call), {cxx_type(e)}>, "
                   f"\"entry {e.index} ({e.name}): the operation does not match the signature {e.signature}\");")
        out.append(f"EntryFunction Entry{e.index}() {{ return reinterpret_cast<EntryFunction>(&{alias}::Call); }}")
    out += ["", "} // namespace bindings::gen", ""]
    return "\n".join(out)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--list", required=True)
    ap.add_argument("--out", required=True, help="output folder")
    ap.add_argument("--list-name", help="name of the list in the first line of each file")
    ap.add_argument("--layout", help="parts as first:count,... (default: the fifteen parts of the table)")
    ap.add_argument("--chunks", type=int, default=8, help="number of files the wrappers are spread over")
    ap.add_argument("--stamp", help="file touched after a successful run")
    args = ap.parse_args()
    layout = DEFAULT_LAYOUT
    if args.layout:
        layout = [tuple(int(x) for x in p.split(":")) for p in args.layout.split(",")]
    list_name = args.list_name or os.path.basename(args.list)
    try:
        entries = read_list(args.list, layout)
    except ListError as err:
        print(f"{args.list}: error: {err}", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    write_if_changed(os.path.join(args.out, "MorvaneBindingTable.gen.h"), header(list_name, entries, layout))
    for n in range(len(layout)):
        write_if_changed(os.path.join(args.out, f"BindingsPart{n}.gen.cpp"), part_source(list_name, n, entries, layout))
    real = [e for e in entries if e.kind in ("op", "new")]
    per_chunk = -(-len(real) // args.chunks) if real else 0
    for k in range(args.chunks):
        chunk = real[k * per_chunk:(k + 1) * per_chunk]
        write_if_changed(os.path.join(args.out, f"BindingsChunk{k}.gen.cpp"), chunk_source(list_name, k, chunk))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
