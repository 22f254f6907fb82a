#!/usr/bin/env python3
"""Writes the proxy classes, their flat C functions, the C header and the plain
stand-in Java classes from the class descriptions (*.desc) under proxy/.

See generator/README.md for the description format.

    ulvogen.py --proxy-dir proxy --out DIR            write every output (only changed files)
    ulvogen.py --proxy-dir proxy --out DIR --list     print every output path, one a line
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass, field, replace
from typing import Dict, List, Optional

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
    "catch", "char", "class", "compl", "const", "constexpr", "const_cast", "continue", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace",
    "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected",
    "public", "register", "reinterpret_cast", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw",
    "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "wchar_t", "while", "xor", "xor_eq",
}

# Classes of the bridge library that proxies may take, return or derive from.
LIBRARY_CLASSES = {
    "java/util/BitSet": "BitSet",
    "java/util/Vector": "Vector",
    "java/util/EventObject": "EventObject",
    "javax/swing/table/DefaultTableModel": "DefaultTableModel",
}
LIBRARY_BASES = {"BaseJavaClass": None, "EventObject": "java/util/EventObject",
                 "DefaultTableModel": "javax/swing/table/DefaultTableModel"}

KINDS = ("class", "abstract", "interface")


class DescError(Exception):
    pass


# ----------------------------------------------------------------------------- descriptions

@dataclass
class Row:
    """One row of a class description, in Java declaration order."""
    what: str                 # "ctor", "copy", "default", "method", "field"
    name: str = ""
    sig: str = ""
    static: bool = False
    fills: List[int] = field(default_factory=list)  # 1-based parameters filled by Java
    cname: Optional[str] = None                      # flat function name, when irregular
    nofunc: bool = False                             # identifier only
    late: bool = False                               # constructor: identifier looked up where it is used
    ftype: str = ""                                  # field: JNI type descriptor
    value: Optional[str] = None                      # field: value in the generated Java class
    line: int = 0
    origin: str = field(default="", compare=False)   # the file the row is written in (.desc or .shape)


@dataclass
class ClassDesc:
    name: str
    path: str                  # the .desc file
    subsystem: str             # directory under proxy/
    jpath: str = ""            # JNI class path
    base: str = "BaseJavaClass"
    kind: str = "class"
    java: str = "generated"    # or "handwritten", or "forward"
    forward: str = ""          # java forward: the inherited Java method that every own method calls
    array: bool = False        # declares <name>Array
    implements: List[str] = field(default_factory=list)  # described interfaces the Java class implements
    rows: List[Row] = field(default_factory=list)
    at: Dict[str, str] = field(default_factory=dict)     # statement ("class", "base", an implemented name): path:line


@dataclass
class Take:
    """A `take` statement, replaced by the rows it names once every class is loaded."""
    source: str               # the described class whose rows are taken
    spans: List[tuple]        # (first, last) rows as named, inclusive; empty: every member row
    where: str = ""           # path:line, for errors


def parse_desc(path: str, subsystem: str, shapes: Optional[Dict[str, str]] = None) -> ClassDesc:
    name = os.path.splitext(os.path.basename(path))[0]
    desc = ClassDesc(name=name, path=path, subsystem=subsystem)
    parse_lines(desc, path, read_lines(path), shapes or {}, [])
    if not desc.jpath:
        raise DescError(f"{path}:1: no class line")
    return desc


def read_lines(path: str, where: str = "") -> List[tuple]:
    """The numbered lines of a description or shape file."""
    with open(path, "rb") as f:
        data = f.read()
    lines = []
    for number, raw in enumerate(data.splitlines(), 1):
        try:
            lines.append((number, raw.decode("utf-8")))
        except UnicodeDecodeError:
            raise DescError(f"{where or path}:{number}: not UTF-8 text") from None
    return lines


def parse_span(word: str, fail) -> tuple:
    """A row of a take, or a span first..last of rows, each named as row_index reads it."""
    m = re.fullmatch(r"([^.]+)(?:\.\.([^.]+))?", word)
    if not m:
        fail(f"take: {word} is neither a row name nor a span first..last")
    return (m.group(1), m.group(2) or m.group(1))


def expand_shape(desc: ClassDesc, words: List[str], shapes: Dict[str, str], fail) -> List[str]:
    """The lines of a family shape, its {placeholders} replaced by the statement's key=value pairs."""
    if not words:
        fail("shape needs the name of a shape file")
    if words[0] not in shapes:
        fail(f"shape {words[0]}: no {words[0]}.shape beside the descriptions")
    values = {"class": desc.name}
    for w in words[1:]:
        key, eq, value = w.partition("=")
        if not eq or not key:
            fail(f"shape {words[0]}: {w} is not key=value")
        values[key] = value
    lines = []
    for _, text in read_lines(shapes[words[0]]):
        def sub(m):
            if m.group(1) not in values:
                fail(f"shape {words[0]} needs {m.group(1)}=...")
            value = values[m.group(1)]
            if m.group(2) and m.group(2) not in SHAPE_FILTERS:
                fail(f"shape {words[0]}: unknown filter {m.group(2)} (one of {', '.join(SHAPE_FILTERS)})")
            return SHAPE_FILTERS[m.group(2)](value) if m.group(2) else value
        lines.append(re.sub(r"\{(\w+)(?::(\w+))?\}", sub, text.split("#", 1)[0]))
    return lines


# {key:filter} in a shape: the value of key, changed by the filter.
SHAPE_FILTERS = {
    "lower": str.lower,                                   # GetPosition -> getposition
    "lowerfirst": lambda v: v[:1].lower() + v[1:],        # GetPosition -> getPosition
}


def parse_lines(desc: ClassDesc, path: str, numbered, shapes: Dict[str, str], active: List[str],
                origin: Optional[str] = None):
    origin = origin or path
    for number, raw in numbered:
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        head, rest = words[0], words[1:]

        def fail(msg):
            raise DescError(f"{path}:{number}: {msg}")

        # A method row has its signature second (third after "static"), so
        # methods may share a name with the statements below.
        is_row = (len(rest) >= 1 and rest[0].startswith("(")) or (
            head == "static" and len(rest) >= 2 and rest[1].startswith("("))
        if is_row:
            pass
        elif head == "class":
            desc.jpath = rest[0] if rest else fail("class needs a JNI class path")
            desc.at["class"] = f"{path}:{number}"
        elif head == "base":
            desc.base = rest[0] if rest else fail("base needs a class name")
            desc.at["base"] = f"{path}:{number}"
        elif head == "kind":
            if not rest or rest[0] not in KINDS:
                fail(f"kind is one of {', '.join(KINDS)}")
            desc.kind = rest[0]
        elif head == "java":
            if not rest or rest[0] not in ("generated", "handwritten", "forward"):
                fail("java is generated, handwritten or forward <method>")
            if rest[0] == "forward" and len(rest) != 2:
                fail("java forward needs the inherited Java method that the class's methods call")
            desc.java = rest[0]
            desc.forward = rest[1] if rest[0] == "forward" else ""
        elif head == "array":
            desc.array = True
        elif head == "implements":
            if not rest:
                fail("implements needs the names of described interfaces")
            desc.implements += rest
            desc.at.update((i, f"{path}:{number}") for i in rest)
        elif head == "take":
            if not rest:
                fail("take needs a described class")
            desc.rows.append(Take(rest[0], [parse_span(w, fail) for w in rest[1:]], f"{path}:{number}"))
        elif head == "shape":
            lines = expand_shape(desc, rest, shapes, fail)
            if rest[0] in active:
                fail(f"shape {rest[0]} includes itself")
            where = f"{path}:{number}: shape {rest[0]}"
            parse_lines(desc, where, enumerate(lines, 1), shapes, active + [rest[0]], shapes[rest[0]])
        elif head in ("copy", "default"):
            row = Row(what=head, line=number, origin=origin)
            apply_flags(row, rest, fail)
            desc.rows.append(row)
        elif head == "field":
            if len(rest) < 2:
                fail("field needs a type and a name")
            ftype = {"int": "I", "short": "S", "byte": "B"}.get(rest[0], rest[0])
            def bad_type(_):
                fail(f"field {rest[1]}: {rest[0]} is not int, short, byte or one JNI type")
            if len(split_types(ftype, bad_type)) != 1:
                bad_type(None)
            if rest[2:] and (len(rest) != 4 or rest[2] != "="):
                fail(f"field {rest[1]}: {' '.join(rest[2:])} is not = value")
            row = Row(what="field", name=rest[1], ftype=ftype, line=number, origin=origin)
            if len(rest) == 4:
                row.value = rest[3]
            desc.rows.append(row)
        else:
            fail(f"{head}: neither a statement nor a row (a row needs a JNI signature)")
        if is_row:
            static = head == "static" and not rest[0].startswith("(")
            if static:
                if not rest:
                    fail("static needs a method")
                head, rest = rest[0], rest[1:]
            if not rest:
                fail(f"{head} needs a JNI signature")
            sig, flags = rest[0], rest[1:]
            parse_signature(sig, fail)
            row = Row(what="ctor" if head == "<init>" else "method", name=head, sig=sig,
                      static=static, line=number, origin=origin)
            apply_flags(row, flags, fail)
            desc.rows.append(row)


def resolve_takes(descs: List[ClassDesc]):
    """Replaces every `take` by copies of the rows it names, in place, so that a
    class's own declaration order stays as its description writes it."""
    by_name = {d.name: d for d in descs}
    done = set()

    def resolve(d: ClassDesc, chain: List[str], where: str = ""):
        if d.name in done:
            return
        if d.name in chain:
            raise DescError(f"{where}: rows taken in a cycle: {' -> '.join(chain + [d.name])}")
        rows = []
        for r in d.rows:
            if not isinstance(r, Take):
                rows.append(r)
                continue
            src = by_name.get(r.source)
            if src is None:
                raise DescError(f"{r.where}: take {r.source}: no such described class")
            resolve(src, chain + [d.name], r.where)
            rows += [replace(x, fills=list(x.fills)) for x in taken_rows(r, src)]
        d.rows = rows
        done.add(d.name)

    for d in descs:
        resolve(d, [])


def taken_rows(take: Take, src: ClassDesc) -> List[Row]:
    """The rows of src (its takes resolved) that a take names."""
    if not take.spans:
        # The whole table is its members: a static field is cached only by a
        # class that writes it or names it.
        return [x for x in src.rows if x.what != "field"]
    rows = []
    for first, last in take.spans:
        a, b = row_index(take, src, first), row_index(take, src, last)
        if b < a:
            raise DescError(f"{take.where}: take {take.source} {first}..{last}: "
                            f"{last} comes before {first} in {src.name}")
        rows += src.rows[a:b + 1]
    return rows


def row_name(r: Row) -> str:
    """What a take calls a row: its member's name (<init> for a constructor),
    copy or default."""
    return r.what if r.what in ("copy", "default") else r.name


def row_index(take: Take, src: ClassDesc, word: str) -> int:
    """The index in src.rows of the one row that word names: name, or
    name(params) or name(params)result where the name alone is not one row's."""
    name, paren, sig = word.partition("(")
    sig = paren + sig
    found = [k for k, r in enumerate(src.rows) if row_name(r) == name
             and (not sig or r.sig == sig or (sig.endswith(")") and r.sig.startswith(sig)))]
    if not found:
        raise DescError(f"{take.where}: take {take.source}: {src.name} has no row {word}")
    if len(found) > 1:
        raise DescError(f"{take.where}: take {take.source}: {word} is {len(found)} rows of {src.name}: "
                        f"name one with its parameters, as {row_token(src.rows, found[0])}")
    return found[0]


def row_token(rows: List[Row], k: int) -> str:
    """The shortest name of rows[k] that a take reads as that row alone."""
    r = rows[k]
    same = [x for x in rows if row_name(x) == row_name(r)]
    if len(same) == 1 or not r.sig:
        return row_name(r)
    params = r.sig[:r.sig.index(")") + 1]
    if sum(1 for x in same if x.sig.startswith(params)) == 1:
        return row_name(r) + params
    return row_name(r) + r.sig


def apply_flags(row: Row, flags: List[str], fail):
    for flag in flags:
        key, _, value = flag.partition("=")
        if key == "fills":
            if not re.fullmatch(r"\d+(,\d+)*", value):
                fail(f"{flag}: fills names parameters by number (fills=1 or fills=1,3)")
            row.fills = [int(v) for v in value.split(",")]
        elif key == "cname":
            if not re.fullmatch(r"[A-Za-z_]\w*", value):
                fail(f"{flag}: cname needs a C function name")
            row.cname = value
        elif flag == "nofunc":
            row.nofunc = True
        elif flag == "lookup=use":
            row.late = True
        else:
            fail(f"unknown flag {flag}")


# ----------------------------------------------------------------------------- JNI signatures

def split_types(s: str, fail) -> List[str]:
    """The JNI types written one after another in s; fail(message) reports a bad one."""
    out, i = [], 0
    while i < len(s):
        j = i
        while j < len(s) and s[j] == "[":
            j += 1
        if j < len(s) and s[j] == "L":
            end = s.find(";", j)
            if end <= j + 1:
                fail(f"bad type {s[i:]} in {s} (a class type is Lpath;)")
            j = end
        elif j == len(s) or s[j] not in "ZBCSIJFD":
            fail(f"bad type {s[j:j + 1] or s[i:]} in {s}")
        out.append(s[i:j + 1])
        i = j + 1
    return out


def _no_location(message):
    raise DescError(message)


def parse_signature(sig: str, fail=_no_location):
    """The parameter types and the result type of a method signature (SIG)R."""
    m = re.fullmatch(r"\((.*)\)(.+)", sig)
    if not m:
        fail(f"bad JNI signature {sig}")
    params = split_types(m.group(1), fail)
    ret = ["V"] if m.group(2) == "V" else split_types(m.group(2), fail)
    if len(ret) != 1:
        fail(f"bad JNI signature {sig}")
    return params, ret[0]


# ----------------------------------------------------------------------------- type mapping

STRING = "Ljava/lang/String;"

# The value types: every Java type that crosses by value, one row each.  The
# C++ type is what proxies declare; the kit picks the conversion from it
# (conv::Value<T> in libcommon, kit::Conv<T> in ProxyKit.h).  The tags are the
# kit's spellings of an argument and of a result: a scalar's own (one line of
# ULVO_KIT_SCALARS), else one per kind.  A type without an argument tag is a
# result only.
@dataclass(frozen=True)
class ValueType:
    cpp: str
    kind: str             # prim, string, array, strarray
    arg: Optional[str]    # argument tag, None: no argument conversion
    result: str           # result tag
    java: str = ""        # Java spelling of a scalar, for the stand-in


def _scalar(cpp, tag, java):
    return ValueType(cpp, "prim", tag, "R" + tag, java)


def _array(cpp, arg=True, result=None):
    return ValueType(cpp, "array", "Arr" if arg else None, result or f"RObj<{cpp}>")


VALUE_TYPES = {
    "Z": _scalar("short", "Z", "boolean"),
    "B": _scalar("signed char", "B", "byte"),
    "S": _scalar("short", "S", "short"),
    "I": _scalar("int", "I", "int"),
    "J": _scalar("long long", "J", "long"),
    "F": _scalar("float", "F", "float"),
    "D": _scalar("double", "D", "double"),
    STRING: ValueType("JString", "string", "Str", "RObj<JString>"),
    "[" + STRING: ValueType("JStringArray", "strarray", "StrArr", "RObj<JStringArray>"),
    "[B": _array("CharArray"),
    "[S": _array("ShortArray"),
    "[I": _array("IntArray", arg=False),
    "[F": _array("FloatArray"),
    "[D": _array("DoubleArray"),
    "[Z": _array("ShortArray", arg=False, result="RBoolArr"),
}
# Views of the table for the rest of the generator.
PRIM = {t: (v.cpp, v.arg, v.result, v.java) for t, v in VALUE_TYPES.items() if v.kind == "prim"}
VALUE_ARRAYS_IN = {t: v.cpp for t, v in VALUE_TYPES.items() if v.kind == "array" and v.arg}


@dataclass
class CType:
    cpp: str            # C++ type of the value (without &)
    kind: str           # prim, string, array, strarray, proxy, proxyarray
    jni: str
    wrapper: str = ""   # argument wrapper or result tag


class Model:
    """Every description, indexed for the type mapping."""

    def __init__(self, descs: List[ClassDesc]):
        self.descs = {d.name: d for d in descs}
        self.by_path: Dict[str, str] = dict(LIBRARY_CLASSES)
        for d in descs:
            if d.jpath in self.by_path:
                raise DescError(f"{d.at['class']}: class path {d.jpath} described twice")
            self.by_path[d.jpath] = d.name
        self.arrays = {d.jpath: d.name + "Array" for d in descs if d.array}
        self.plans: Dict[str, "Plan"] = {}
        for d in descs:
            if d.base not in LIBRARY_BASES and d.base not in self.descs:
                raise DescError(f"{d.at['base']}: unknown base {d.base}")
            for i in d.implements:
                if i not in self.descs or self.descs[i].kind != "interface":
                    raise DescError(f"{d.at[i]}: implements {i}, which is not a described interface")

    def arg_type(self, t: str, filled: bool) -> Optional[CType]:
        v = VALUE_TYPES.get(t)
        if v and v.arg:
            return CType(v.cpp, v.kind, t, "Fill" if filled and v.kind == "array" else v.arg)
        if t.startswith("L") and t[1:-1] in self.by_path:
            return CType(self.by_path[t[1:-1]], "proxy", t, "Obj")
        if t.startswith("[L") and t[2:-1] in self.arrays:
            return CType(self.arrays[t[2:-1]], "proxyarray", t, "ObjArr")
        return None

    def result_type(self, t: str) -> Optional[CType]:
        if t == "V":
            return CType("void", "void", t, "RV")
        if t in VALUE_TYPES:
            v = VALUE_TYPES[t]
            return CType(v.cpp, v.kind, t, v.result)
        if t.startswith("L") and t[1:-1] in self.by_path:
            p = self.by_path[t[1:-1]]
            return CType(p, "proxy", t, f"RObj<{p}>")
        if t.startswith("[L") and t[2:-1] in self.arrays:
            a = self.arrays[t[2:-1]]
            return CType(a, "proxyarray", t, f"RObj<{a}>")
        return None

    def plan(self, d: ClassDesc) -> "Plan":
        """The class's plan, worked out on first use."""
        if d.name not in self.plans:
            self.plans[d.name] = plan(d, self)
        return self.plans[d.name]

    def java_base(self, d: ClassDesc) -> Optional[str]:
        if d.base in LIBRARY_BASES:
            return LIBRARY_BASES[d.base]
        return self.descs[d.base].jpath


# ----------------------------------------------------------------------------- members

@dataclass
class Member:
    row: Row
    ident: Optional[str]          # C++ member holding the jmethodID (None for copy/default)
    func: bool = False            # has a member function
    params: List[CType] = field(default_factory=list)
    result: Optional[CType] = None
    flat: Optional[str] = None    # flat C function name
    ctor_kind: str = ""           # plain, create, abstract, copy


def where(d: ClassDesc, r: Row) -> str:
    """Where a row of d is written: its own line, or the line of the description
    or shape it was taken from."""
    if r.origin and r.origin != d.path:
        return f"{d.path}: row {r.origin}:{r.line}"
    return f"{d.path}:{r.line}"


def unconvertible(d: ClassDesc, r: Row, types: List[str]):
    # A row whose types have no conversion gets its identifier only; that must
    # be said, so that a class missing from the descriptions is never dropped
    # silently.
    raise DescError(f"{where(d, r)}: {r.name} has types without a conversion ({', '.join(types)}): "
                    "describe the class, or mark the row nofunc")


@dataclass
class Plan:
    """What the emitters need of one class, worked out once (Model.plan)."""
    desc: ClassDesc
    members: List[Member]             # in row order, fields left out
    fields: List[Row]
    noarg: Optional[Member]           # mirror of the Java no-argument constructor, if declared
    used: List[str] = field(default_factory=list)   # described classes the signatures name
    flat: List[tuple] = field(default_factory=list)  # (declaration, body) of each flat function

    @property
    def ctors(self) -> List[Member]:
        """Constructor mirrors with a C++ constructor of their own (not the no-argument one)."""
        return [m for m in self.members if m.row.what == "ctor" and m.func and m is not self.noarg]

    @property
    def methods(self) -> List[Member]:
        """Methods with a member function."""
        return [m for m in self.members if m.row.what == "method" and m.func]


def plan(d: ClassDesc, model: Model) -> Plan:
    """Works out identifiers, member functions, constructor kinds and flat names."""
    members: List[Member] = []
    ident_count: Dict[str, int] = {}
    func_count: Dict[str, int] = {}

    def ident_for(name):
        base = "id_" + ("init" if name == "<init>" else name)
        k = ident_count.get(base, 0)
        ident_count[base] = k + 1
        return base if k == 0 else f"{base}_{k}"

    for r in d.rows:
        if r.late and (r.what != "ctor" or d.kind != "class"):
            raise DescError(f"{where(d, r)}: lookup=use is for a constructor that creates the Java object")
        if r.what == "field":
            continue
        if r.what in ("copy", "default"):
            members.append(Member(r, None, func=True, ctor_kind="copy" if r.what == "copy" else "plain"))
            continue
        m = Member(r, None if r.late else ident_for(r.name))
        params, ret = parse_signature(r.sig)
        for i in r.fills:
            if i < 1 or i > len(params) or params[i - 1] not in VALUE_ARRAYS_IN:
                raise DescError(f"{where(d, r)}: fills={i} does not name an array parameter")
        ctypes = [model.arg_type(t, (i + 1) in r.fills) for i, t in enumerate(params)]
        if r.what == "ctor":
            if d.kind == "interface":
                raise DescError(f"{where(d, r)}: an interface has no constructor")
            m.ctor_kind = "abstract" if d.kind == "abstract" else "create"
            convertible = all(ctypes)
            if not convertible and not r.nofunc:
                unconvertible(d, r, [t for c, t in zip(ctypes, params) if not c])
            m.func = not r.nofunc and (convertible or m.ctor_kind == "abstract")
            m.params = [c if c else CType("", "none", t) for c, t in zip(ctypes, params)]
            if m.ctor_kind == "abstract" and not convertible:
                m.func = False
        else:
            res = model.result_type(ret)
            if not r.nofunc and (not all(ctypes) or res is None):
                unconvertible(d, r, [t for c, t in zip(ctypes, params) if not c] + ([] if res else [ret]))
            m.func = not r.nofunc and all(ctypes) and res is not None
            if m.func:
                m.params, m.result = ctypes, res
                if r.name in CPP_KEYWORDS:
                    raise DescError(f"{where(d, r)}: {r.name} is a C++ keyword")
        members.append(m)

    noarg = next((m for m in members if m.row.what == "ctor" and m.row.sig == "()V"), None)
    # Flat names of constructors.
    ctors = [m for m in members if m.row.what in ("ctor", "copy", "default")]
    numbered = list(ctors)
    if noarg is None and not any(m.row.what == "default" for m in ctors):
        numbered = [None] + numbered  # the plain default constructor comes first
    for k, m in enumerate(numbered):
        if m is None:
            continue
        m.flat = m.row.cname or (f"{d.name}_Create" if k == 0 else f"{d.name}_Create_{k}")
    # Flat names of methods: overloads numbered among member functions.
    for m in members:
        if m.row.what == "method" and m.func:
            k = func_count.get(m.row.name, 0)
            func_count[m.row.name] = k + 1
            m.flat = m.row.cname or (f"{d.name}_{m.row.name}" if k == 0 else f"{d.name}_{m.row.name}_{k}")
    fields = [r for r in d.rows if r.what == "field"]
    p = Plan(d, members, fields, noarg)
    p.used = used_classes(d, members)
    p.flat = flat_functions(p)
    return p


# ----------------------------------------------------------------------------- C++ output

def cpp_param(c: CType) -> str:
    return c.cpp if c.kind == "prim" else c.cpp + "&"


def c_param(c: CType) -> str:
    return c.cpp if c.kind == "prim" else c.cpp + "*"


def param_list(params: List[CType], fmt) -> str:
    return ", ".join(f"{fmt(c)} p{i}" for i, c in enumerate(params))


def arg_list(params: List[CType]) -> str:
    return "".join(f", kit::{c.wrapper}(p{i})" for i, c in enumerate(params))


def field_cpp(ftype: str) -> Optional[str]:
    return {"I": "int", "S": "short", "B": "signed char"}.get(ftype)


def used_classes(d: ClassDesc, members: List[Member]) -> List[str]:
    names = set()
    for m in members:
        for c in m.params + ([m.result] if m.result else []):
            if c.kind in ("proxy", "proxyarray") and c.cpp not in LIBRARY_CLASSES.values():
                names.add(c.cpp)
    names.discard(d.name)
    return sorted(names)


def header_of(name: str, model: Model) -> str:
    return f"{name}.h"  # arrays have headers of their own too, named after the array


def gen_header(p: Plan, model: Model) -> str:
    d = p.desc
    out = [f"// Generated by generator/ulvogen.py from {rel(d.path)}. Do not edit.",
           "// Proxy of the Java " + ("interface " if d.kind == "interface" else
                                        "abstract class " if d.kind == "abstract" else "class ")
           + d.jpath.replace("/", ".") + ".",
           "#pragma once", "", "#include \"UlvoBridge.h\""]
    if d.base not in LIBRARY_BASES:
        out.append(f"#include \"{header_of(d.base, model)}\"")
    out.append("")
    for n in p.used:
        out.append(f"class {n};")
    out += ["", f"class ULVO_EXPORT {d.name} : public {d.base} {{", "public:"]
    out.append(f"    {d.name}();")
    for m in p.ctors:
        out.append(f"    explicit {d.name}({param_list(m.params, cpp_param)});" if len(m.params) == 1
                   else f"    {d.name}({param_list(m.params, cpp_param)});")
    out += [f"    {d.name}(const {d.name}& other);",
            f"    {d.name}& operator=(const {d.name}& other);",
            f"    ~{d.name}() override;", ""]
    for m in p.methods:
        static = "  // static in Java" if m.row.static else ""
        out.append(f"    {m.result.cpp} {m.row.name}({param_list(m.params, cpp_param)});{static}")
    values = [r for r in p.fields if field_cpp(r.ftype)]
    if values:
        out += ["", "    // Static constants of the Java class, read at construction."]
        for r in values:
            out.append(f"    {field_cpp(r.ftype)} {r.name};")
    out += ["", "private:", "    void init_ids(JNIEnv* env);"]
    idents = [m.ident for m in p.members if m.ident]
    if idents:
        out.append("    jmethodID " + ", ".join(idents) + ";")
    if p.fields:
        out.append("    jfieldID " + ", ".join("fid_" + r.name for r in p.fields) + ";")
    out += ["};", ""]
    return "\n".join(out)


def gen_source(p: Plan, model: Model) -> str:
    d, n = p.desc, p.desc.name
    out = [f"// Generated by generator/ulvogen.py from {rel(d.path)}. Do not edit.",
           "#include \"PreCompiledHeader.h\"", "", f"#include \"{n}.h\"", f"#include \"{C_HEADER}\""]
    for u in p.used:
        out.append(f"#include \"{header_of(u, model)}\"")
    out += ["", "using namespace ulvo;", ""]

    # init_ids
    out += [f"void {n}::init_ids(JNIEnv* env) {{", f"    kit::Ids ids(*this, env, \"{d.jpath}\");"]
    for m in p.members:
        if m.ident:
            fn = "staticMethod" if m.row.static else "method"
            out.append(f"    {m.ident} = ids.{fn}(\"{m.row.name}\", \"{m.row.sig}\");")
    for r in p.fields:
        out.append(f"    fid_{r.name} = ids.field(\"{r.name}\", \"{r.ftype}\");")
        getter = {"I": "staticInt", "S": "staticShort", "B": "staticByte"}.get(r.ftype)
        if getter:
            out.append(f"    {r.name} = ids.{getter}(fid_{r.name});")
    out += ["}", ""]

    # constructors
    base_init = f"{d.base}()"
    if p.noarg is not None and p.noarg.ctor_kind == "create":
        out += [f"{n}::{n}() : {base_init} {{", "    kit::Ctor c(*this, kit::Leave::Attached);",
                "    init_ids(c.env);", f"    kit::create(c, *this, {ctor_id(p.noarg)});", "}", ""]
    elif p.noarg is not None:  # abstract class: mirror of its no-argument constructor
        out += [f"{n}::{n}() : {base_init} {{", "    kit::Ctor c(*this, kit::Leave::Detached);",
                "    init_ids(c.env);", "}", ""]
    else:
        out += [f"{n}::{n}() : {base_init} {{", "    kit::Ctor c(*this, kit::Leave::Attached);",
                "    init_ids(c.env);", "}", ""]
    for m in p.ctors:
        if m.ctor_kind == "create":
            out += [f"{n}::{n}({param_list(m.params, cpp_param)}) : {base_init} {{",
                    "    kit::Ctor c(*this, kit::Leave::Attached);", "    init_ids(c.env);",
                    f"    kit::create(c, *this, {ctor_id(m)}{arg_list(m.params)});", "}", ""]
        else:
            unnamed = ", ".join(cpp_param(c) for c in m.params)
            out += [f"{n}::{n}({unnamed}) : {base_init} {{",
                    "    kit::Ctor c(*this, kit::Leave::Detached);", "    init_ids(c.env);", "}", ""]
    out += [f"{n}::{n}(const {n}& other) : {base_init} {{", "    kit::Ctor c(*this, kit::Leave::Detached);",
            "    init_ids(c.env);", "    kit::bindFrom(c.env, *this, other);", "}", "",
            f"{n}& {n}::operator=(const {n}& other) {{", "    kit::assign(*this, other);",
            "    return *this;", "}", "", f"{n}::~{n}() = default;", ""]

    # members
    for m in p.methods:
        call = "callStatic" if m.row.static else "call"
        ret = "" if m.result.cpp == "void" else "return "
        out += [f"{m.result.cpp} {n}::{m.row.name}({param_list(m.params, cpp_param)}) {{",
                f"    {ret}kit::{call}<kit::{m.result.wrapper}>(*this, \"{n}.{m.row.name}\", {m.ident}"
                f"{arg_list(m.params)});", "}", ""]

    # flat functions
    out += ["// Flat C functions.", "extern \"C\" {", ""]
    for decl, body in p.flat:
        out += [decl + " {", body, "}", ""]
    out += ["}  // extern \"C\"", ""]
    return "\n".join(out)


def ctor_id(m: Member) -> str:
    """The identifier a creating constructor passes: fetched by init_ids, or
    looked up here (lookup=use), so that only this constructor needs its Java
    constructor."""
    if m.ident:
        return m.ident
    return f"getEnvWrapper()->GetMethodID(c.env, getJavaClass(), \"<init>\", \"{m.row.sig}\")"


def deref_args(params: List[CType]) -> str:
    return ", ".join(f"p{i}" if c.kind == "prim" else f"kit::ref(p{i})" for i, c in enumerate(params))


def flat_functions(p: Plan):
    """(declaration, body) of each flat function, in member order."""
    n = p.desc.name
    h = f"{n}* h"
    out = []
    ctor_members = [m for m in p.members if m.row.what in ("ctor", "copy", "default") and m.flat]
    if not any(m.flat == f"{n}_Create" for m in ctor_members) and p.noarg is None:
        out.append((f"{n}* {n}_Create(void)",
                    f"    return kit::flat<{n}*>(__func__, [&] {{ return new {n}(); }});"))
    for m in ctor_members:
        if m.row.what == "copy":
            out.append((f"{n}* {m.flat}({n}* other)",
                        f"    return kit::flat<{n}*>(__func__, [&] {{ return new {n}(kit::ref(other)); }});"))
        elif m.row.what == "default" or m is p.noarg:
            out.append((f"{n}* {m.flat}(void)", f"    return kit::flat<{n}*>(__func__, [&] {{ return new {n}(); }});"))
        elif m.func:
            out.append((f"{n}* {m.flat}({param_list(m.params, c_param) or 'void'})",
                        f"    return kit::flat<{n}*>(__func__, [&] {{ return new {n}({deref_args(m.params)}); }});"))
    out.append((f"void {n}_Destroy({h})", f"    kit::flat<void>(__func__, [&] {{ delete h; }});"))
    for m in p.methods:
        params = ", ".join([h] + [f"{c_param(c)} p{i}" for i, c in enumerate(m.params)])
        callee = f"kit::ref(h).{m.row.name}({deref_args(m.params)})"
        r = m.result
        if r.kind in ("prim", "void"):
            body = f"    return kit::flat<{r.cpp}>(__func__, [&] {{ return {callee}; }});"
            out.append((f"{r.cpp} {m.flat}({params})", body))
        else:
            body = (f"    kit::flat<void>(__func__, [&] {{\n"
                    f"        {r.cpp}& result = kit::ref(out);\n"
                    f"        kit::put(result, {callee});\n"
                    f"    }});")
            out.append((f"void {m.flat}({params}, {r.cpp}* out)", body))
    return out


def gen_array_header(d: ClassDesc) -> str:
    a = d.name + "Array"
    return "\n".join([
        f"// Generated by generator/ulvogen.py from {rel(d.path)}. Do not edit.",
        f"// Typed proxy array of {d.name}: a Java {d.jpath.replace('/', '.')}[] on the native side.",
        "#pragma once", "", "#include \"UlvoBridge.h\"", f"#include \"{d.name}.h\"", "",
        f"class ULVO_EXPORT {a} : public ProxyArray<{d.name}, {a}> {{",
        "public:",
        "    using ProxyArray::ProxyArray;",
        f"    {a}() = default;",
        f"    static const char* getClassDescriptor() {{ return \"L{d.jpath};\"; }}",
        "};", ""])


def array_flat_functions(d: ClassDesc):
    e, a = d.name, d.name + "Array"
    return [
        (f"{a}* {a}_Create(void)", f"    return kit::flat<{a}*>(__func__, [&] {{ return new {a}(); }});"),
        (f"{a}* {a}_Create_1({e}** elements, int n)",
         f"    return kit::flat<{a}*>(__func__, [&] {{ return kit::newArrayFrom<{a}>(elements, n); }});"),
        (f"void {a}_Destroy({a}* h)", f"    kit::flat<void>(__func__, [&] {{ delete h; }});"),
        (f"int {a}_getLength({a}* h)", f"    return kit::flat<int>(__func__, [&] {{ return kit::ref(h).getLength(); }});"),
        (f"void {a}_setObjects({a}* h, {e}** elements, int n)",
         f"    kit::flat<void>(__func__, [&] {{ kit::ref(h).setObjectsFrom(elements, n); }});"),
        (f"void {a}_getElementAt({a}* h, int i, {e}* out)",
         f"    kit::flat<void>(__func__, [&] {{\n        {e}& result = kit::ref(out);\n"
         f"        kit::put(result, kit::ref(h).getElementAt(i));\n    }});"),
        (f"int {a}_copyObjectsInto({a}* h, {e}** handles, int capacity)",
         f"    return kit::flat<int>(__func__, [&] {{ return kit::copyObjectsInto(kit::ref(h), handles, capacity); }});"),
    ]


def gen_array_source(d: ClassDesc) -> str:
    a = d.name + "Array"
    out = [f"// Generated by generator/ulvogen.py from {rel(d.path)}. Do not edit.",
           "#include \"PreCompiledHeader.h\"", "", f"#include \"{a}.h\"", f"#include \"{C_HEADER}\"", "", "using namespace ulvo;", "",
           "extern \"C\" {", ""]
    for decl, body in array_flat_functions(d):
        out += [decl + " {", body, "}", ""]
    out += ["}  // extern \"C\"", ""]
    return "\n".join(out)


def gen_c_header(descs: List[ClassDesc], model: Model) -> str:
    out = ["/* Generated by generator/ulvogen.py from the class descriptions. Do not edit.",
           " *",
           " * The flat C interface of libUlvoDriver: opaque handles, <Class>_Create...,",
           " * <Class>_<member>... and <Class>_Destroy.  A function that fails (a Java",
           " * exception, a null handle, a handle that holds no Java object) returns 0 or",
           " * nothing, leaves its out-handle unchanged and records the reason for",
           " * Ulvo_getLastError(). */",
           f"#ifndef {guard()}", f"#define {guard()}", "", "#include \"UlvoCommon.h\"", "",
           "#ifdef __cplusplus"]
    names = sorted({d.name for d in descs} | {d.name + "Array" for d in descs if d.array})
    out += [f"class {x};" for x in names]
    out += ["extern \"C\" {", "#else"]
    out += [f"typedef struct {x} {x};" for x in names]
    out += ["#endif", ""]
    for d in descs:
        out.append(f"/* {d.name}: {d.jpath} */")
        for decl, _ in model.plan(d).flat:
            out.append(f"ULVO_EXPORT {decl};")
        if d.array:
            for decl, _ in array_flat_functions(d):
                out.append(f"ULVO_EXPORT {decl};")
        out.append("")
    out += ["#ifdef __cplusplus", "}", "#endif", "#endif", ""]
    return c_spelling("\n".join(out))


def c_spelling(text: str) -> str:
    """The C header's spelling of the C++ types: C89 has no long long, so Java
    long is UlvoCommon.h's ulvo_long (the same type)."""
    return re.sub(r"\blong long\b", "ulvo_long", text)


def guard() -> str:
    return "ULVO_" + re.sub(r"[^A-Za-z0-9]", "_", C_HEADER).upper()


def gen_umbrella(descs: List[ClassDesc]) -> str:
    out = ["// Generated by generator/ulvogen.py. Do not edit.",
           "// Every proxy class of libUlvoDriver.", "#pragma once", "", "#include \"UlvoBridge.h\"",
           f"#include \"{C_HEADER}\""]
    for d in descs:
        out.append(f"#include \"{d.name}.h\"")
        if d.array:
            out.append(f"#include \"{d.name}Array.h\"")
    return "\n".join(out) + "\n"


# ----------------------------------------------------------------------------- every-member tests

def test_arg(c: CType, k: int, model: Model) -> str:
    if c.kind == "prim":
        return "tk::arg<tk::Bool>(%d)" % k if c.jni == "Z" else f"tk::arg<{c.cpp}>({k})"
    if c.kind in ("string", "array", "strarray"):
        return f"tk::arg<{c.cpp}>({k})"
    if c.kind == "proxy":
        return f"tk::bound<{c.cpp}>(\"{c.jni[1:-1]}\")"
    return f"tk::boundArray<{c.cpp}>(\"{c.jni[2:-1]}\")"


def gen_member_test(p: Plan, model: Model) -> List[str]:
    d = p.desc
    n = "::" + d.name  # qualified: a class may share its name with a test framework's own
    out = [f"TEST(EveryMember, {d.name}) {{",
           f"    {n} constructed;  // every identifier of the class resolves",
           "    (void)constructed;"]
    if d.java != "generated":
        out += ["}", ""]
        return out
    out += [f"    {n} object = tk::bound<{n}>(\"{d.jpath}\");",
            "    ASSERT_NE(object.getObject(), nullptr);",
            "    tk::copies(object);"]
    for m in p.members:
        if m.row.what == "copy":
            out.append(f"    tk::flatCopy(object, &{m.flat});")
        elif m.row.what == "ctor" and m.func:
            args = "".join(", " + test_arg(c, k, model) for k, c in enumerate(m.params))
            creates = "true" if m.ctor_kind == "create" else "false"
            if m is p.noarg:
                out.append(f"    tk::constructor<{n}>({creates}, &{m.flat});")
            else:
                out.append(f"    tk::constructor<{n}>({creates}, &{m.flat}{args});")
    if any(m.row.static for m in p.methods):
        out += [f"    {n} unbound;  // static members need only the class",
                "    unbound.setObjectFirstTime(nullptr);"]
    for m in p.methods:
        ptr = f"static_cast<{m.result.cpp} ({n}::*)({', '.join(cpp_param(c) for c in m.params)})>(&{n}::{m.row.name})"
        tag = "<tk::BoolResult>" if m.result.jni == "Z" else ""
        args = "".join(", " + test_arg(c, k, model) for k, c in enumerate(m.params))
        target = "unbound" if m.row.static else "object"
        out.append(f"    tk::member{tag}({target}, \"{m.row.name}\", {ptr}, &{m.flat}{args});")
    out += ["}", ""]
    return out


# Classes per generated test file: the files compile in parallel, none for long.
TESTS_PER_FILE = 30


def test_batches(descs: List[ClassDesc]) -> List[List[ClassDesc]]:
    """The every-member tests in files of TESTS_PER_FILE classes, by subsystem and
    then in description order: the same descriptions always give the same files."""
    ordered = [d for sub in sorted({d.subsystem for d in descs}) for d in descs if d.subsystem == sub]
    return [ordered[i:i + TESTS_PER_FILE] for i in range(0, len(ordered), TESTS_PER_FILE)]


def gen_tests(batch: List[ClassDesc], model: Model) -> str:
    out = ["// Generated by generator/ulvogen.py from the class descriptions. Do not edit.",
           "// Every constructor and member of every class, through C++ and through the flat C",
           "// functions, checked where it arrives in Java.",
           "#include \"MemberTest.h\"", f"#include \"{C_HEADER}\"",
           f"#include \"{os.path.splitext(C_HEADER)[0]}.hpp\"", "", "namespace {", ""]
    for d in batch:
        out += gen_member_test(model.plan(d), model)
    out += ["}  // namespace", ""]
    return "\n".join(out)


# ----------------------------------------------------------------------------- Java output

JAVA_DEFAULTS = {"Z": "false", "B": "(byte) 0", "C": "(char) 0", "S": "(short) 0", "I": "0", "J": "0L",
                 "F": "0f", "D": "0d"}
JAVA_BOXES = {"Z": "Boolean", "B": "Byte", "C": "Character", "S": "Short", "I": "Integer", "J": "Long",
              "F": "Float", "D": "Double"}


def java_type(t: str) -> str:
    if t == "V":
        return "void"
    if t in PRIM:
        return PRIM[t][3]
    if t == "C":
        return "char"
    if t.startswith("["):
        return java_type(t[1:]) + "[]"
    return t[1:-1].replace("/", ".").replace("$", ".")


def java_class_literal(t: str) -> str:
    return java_type(t) + ".class"


def gen_java(d: ClassDesc, model: Model) -> str:
    pkg, _, simple = d.jpath.rpartition("/")
    jbase = model.java_base(d)
    event = jbase == "java/util/EventObject"
    out = [f"// Generated by generator/ulvogen.py from {rel(d.path)}. Do not edit.",
           f"package {pkg.replace('/', '.')};", "", "import com.corvane.standin.CallLog;",
           "import com.corvane.standin.StandIns;", "",
           "/** Plain stand-in: records every call and answers scripted or distinctive values. */"]
    if d.kind == "interface":
        out.append(f"public interface {simple} {{")
    else:
        abstract = "abstract " if d.kind == "abstract" else ""
        ext = f" extends {jbase.replace('/', '.')}" if jbase else ""
        if d.implements:
            ext += " implements " + ", ".join(model.descs[i].jpath.replace("/", ".") for i in d.implements)
        out.append(f"public {abstract}class {simple}{ext} {{")
    for r in d.rows:
        if r.what == "field":
            jt = java_type(r.ftype)
            value = r.value if r.value is not None else str(100 + d.rows.index(r))
            if r.ftype in ("B", "S"):
                value = f"({jt}) {value}"
            elif r.ftype not in PRIM:
                value = "null"
            out.append(f"    public static {jt} {r.name} = {value};")
    sup = "super(CallLog.class); " if event else ""
    if d.kind != "interface" and model.plan(d).noarg is None:
        out.append(f"    protected {simple}() {{ {sup}}}")
    # Members of the implemented interfaces that the class does not declare itself.
    own = {(r.name, r.sig) for r in d.rows if r.what == "method"}
    extra = []
    for i in d.implements:
        for r in model.descs[i].rows:
            if r.what == "method" and not r.static and (r.name, r.sig) not in own:
                own.add((r.name, r.sig))
                extra.append(r)
    for r in d.rows + extra:
        if r.what not in ("ctor", "method"):
            continue
        params, ret = parse_signature(r.sig)
        plist = ", ".join(f"{java_type(t)} a{i}" for i, t in enumerate(params))
        args = "".join(f", (Object) a{i}" for i in range(len(params)))
        if r.what == "ctor":
            if d.forward:  # the superclass records the call
                names = ", ".join(f"a{i}" for i in range(len(params)))
                out.append(f"    public {simple}({plist}) {{ super({names}); }}")
                continue
            out.append(f"    public {simple}({plist}) {{ {sup}CallLog.record(this, \"<init>\"{args}); }}")
            continue
        jt = java_type(ret)
        if d.kind == "interface" and not r.static:
            out.append(f"    {jt} {r.name}({plist});")
            continue
        static = "static " if r.static else ""
        if d.forward and not r.static:  # the inherited method records, works and answers
            call = f"{d.forward}(\"{r.name}\"{args})"
            cast = JAVA_BOXES.get(ret, jt)
            body = f"{call};" if ret == "V" else f"return ({cast}) {call};"
            out.append(f"    public {jt} {r.name}({plist}) {{ {body} }}")
            continue
        self_ = "null" if r.static else "this"
        record = f"CallLog.record({self_}, \"{r.name}\"{args});"
        if ret == "V":
            body = record
        else:
            cast = JAVA_BOXES.get(ret, jt)
            body = (f"{record} return ({cast}) CallLog.returned(CallLog.resultFor(\"{r.name}\", "
                    f"StandIns.result({java_class_literal(ret)}, \"{r.name}\")));")
        out.append(f"    public {static}{jt} {r.name}({plist}) {{ {body} }}")
    if d.kind == "abstract":
        out += ["", "    /** A concrete instance for tests (see StandIns). */",
                f"    public static class StandIn extends {simple} {{",
                "        public StandIn() {}",
                "    }"]
    out.append("}")
    return "\n".join(out) + "\n"


# ----------------------------------------------------------------------------- driver

C_HEADER = "UlvoDriver.h"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def rel(path: str) -> str:
    return os.path.relpath(os.path.abspath(path), ROOT)


def find_shapes(dirs: List[str]) -> Dict[str, str]:
    shapes = {}
    for top in dirs:
        for dirpath, _, files in sorted(os.walk(top)):
            for f in sorted(files):
                if f.endswith(".shape"):
                    name = f[:-len(".shape")]
                    if name in shapes:
                        raise DescError(f"{os.path.join(dirpath, f)}: shape {name} defined twice")
                    shapes[name] = os.path.join(dirpath, f)
    return shapes


def load(proxy_dir: str, shapes: Optional[Dict[str, str]] = None) -> List[ClassDesc]:
    if shapes is None:
        shapes = find_shapes([proxy_dir])
    descs = []
    for dirpath, _, files in sorted(os.walk(proxy_dir)):
        for f in sorted(files):
            if f.endswith(".desc"):
                sub = os.path.relpath(dirpath, proxy_dir)
                descs.append(parse_desc(os.path.join(dirpath, f), sub, shapes))
    seen = set()
    for d in descs:
        if d.name in seen:
            raise DescError(f"{d.at['class']}: class {d.name} described twice")
        seen.add(d.name)
    # Bases first, so that every header includes only what is already declared.
    ordered, done = [], set(LIBRARY_BASES)
    pending = list(descs)
    while pending:
        ready = [d for d in pending if d.base in done]
        if not ready:
            raise base_error(pending)
        for d in ready:
            ordered.append(d)
            done.add(d.name)
            pending.remove(d)
    return ordered


def base_error(pending: List[ClassDesc]) -> DescError:
    """Why none of these classes has its base in place: a base that is not
    described, or bases in a cycle."""
    by_name = {d.name: d for d in pending}
    for d in pending:
        if d.base not in by_name:
            return DescError(f"{d.at['base']}: unknown base {d.base}")
    chain = [pending[0]]
    while chain[-1].base not in [c.name for c in chain]:
        chain.append(by_name[chain[-1].base])
    return DescError(f"{chain[-1].at['base']}: bases in a cycle: "
                     + " -> ".join([c.name for c in chain] + [chain[-1].base]))


def outputs(descs: List[ClassDesc], model: Model, out_dir: str) -> Dict[str, callable]:
    files = {}
    for d in descs:
        files[os.path.join(out_dir, "include", d.name + ".h")] = lambda d=d: gen_header(model.plan(d), model)
        files[os.path.join(out_dir, "proxy", d.subsystem, d.name + ".cpp")] = lambda d=d: gen_source(model.plan(d), model)
        if d.array:
            a = d.name + "Array"
            files[os.path.join(out_dir, "include", a + ".h")] = lambda d=d: gen_array_header(d)
            files[os.path.join(out_dir, "proxy", d.subsystem, a + ".cpp")] = lambda d=d: gen_array_source(d)
        if d.java != "handwritten":
            files[os.path.join(out_dir, "java", d.jpath + ".java")] = lambda d=d: gen_java(d, model)
    files[os.path.join(out_dir, "include", C_HEADER)] = lambda: gen_c_header(descs, model)
    for k, batch in enumerate(test_batches(descs), 1):
        name = f"members_{k:02d}_test.cpp"
        files[os.path.join(out_dir, "tests", name)] = lambda batch=batch: gen_tests(batch, model)
    umbrella = os.path.splitext(C_HEADER)[0] + ".hpp"
    files[os.path.join(out_dir, "include", umbrella)] = lambda: gen_umbrella(descs)
    return files


def print_rows(model: Model, name: str) -> int:
    if name not in model.descs:
        raise DescError(f"--rows {name}: no such described class")
    for k, r in enumerate(model.descs[name].rows, 1):
        if r.what in ("copy", "default"):
            text = r.what
        elif r.what == "field":
            text = f"field {r.ftype} {r.name}"
        else:
            text = f"{'static ' if r.static else ''}{r.name} {r.sig}"
        print(f"{k:4}  {text}")
    return 0


def write_if_changed(path: str, text: str) -> bool:
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--proxy-dir", required=True)
    ap.add_argument("--import", dest="imports", action="append", default=[], metavar="DIR",
                    help="descriptions of classes that DIR's proxies use, generated elsewhere (repeatable)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--list", action="store_true", help="print the outputs instead of writing them")
    ap.add_argument("--c-header", default="UlvoDriver.h", help="name of the C header (default UlvoDriver.h)")
    ap.add_argument("--stamp", help="touch this file after writing")
    ap.add_argument("--rows", metavar="CLASS",
                    help="print CLASS's rows in order, its takes and shapes resolved, and write nothing")
    args = ap.parse_args(argv)
    try:
        shapes = find_shapes([args.proxy_dir] + args.imports)
        descs = load(args.proxy_dir, shapes)
        imported = [d for imp in args.imports for d in load(imp, shapes)]
        resolve_takes(imported + descs)
        model = Model(imported + descs)
        if args.rows:
            return print_rows(model, args.rows)
        global C_HEADER
        C_HEADER = args.c_header
        files = outputs(descs, model, args.out)
        if args.list:
            for path in files:
                print(path)
            return 0
        texts = {path: make() for path, make in files.items()}
    except DescError as e:
        print(f"ulvogen: {e}", file=sys.stderr)
        return 1
    for path, text in texts.items():
        write_if_changed(path, text)
    if args.stamp:
        with open(args.stamp, "w"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
