"""Reading the class descriptions (*.desc) and family shapes (*.shape), and
resolving their `take` and `shape` statements into each class's rows."""

import os
import re
from dataclasses import dataclass, field, replace
from typing import Dict, List, Optional

from .typetable import LIBRARY_BASES

KINDS = ("class", "abstract", "interface")


class DescError(Exception):
    pass


@dataclass
class Row:
    """One row of a class description, in Java declaration order."""
    what: str                 # "ctor", "copy", "default", "method", "field"
    name: str = ""
    sig: str = ""
    params: List[str] = field(default_factory=list)  # the signature's parameter types
    ret: str = ""                                    # and its result type
    static: bool = False
    fills: List[int] = field(default_factory=list)  # 1-based parameters filled by Java
    cname: Optional[str] = None                      # flat function name, when irregular
    nofunc: bool = False                             # identifier only
    late: bool = False                               # constructor: identifier looked up where it is used
    keeps: Optional[List[str]] = None                # record: the properties a constructor's arguments or a member set
    answers: Optional[str] = None                    # getter: the static field whose value it answers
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
    record: bool = False       # java generated record: a value record that keeps what it is given
    made_on_device: bool = False  # java generated made-on-device: made on a simulated model, answers from it
    plain_alone: bool = False  # java handwritten plain-alone: the every-member test checks its members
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
                fail("java is generated [record | made-on-device], handwritten [plain-alone] or forward <method>")
            if rest[0] == "forward" and len(rest) != 2:
                fail("java forward needs the inherited Java method that the class's methods call")
            if rest[0] == "generated" and rest[1:] not in ([], ["record"], ["made-on-device"]):
                fail("java generated takes only record or made-on-device")
            if rest[0] == "handwritten" and rest[1:] not in ([], ["plain-alone"]):
                fail("java handwritten takes only plain-alone")
            desc.java = rest[0]
            desc.record = rest[1:] == ["record"]
            desc.made_on_device = rest[1:] == ["made-on-device"]
            desc.plain_alone = rest[1:] == ["plain-alone"]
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
            params, ret = parse_signature(sig, fail)
            row = Row(what="ctor" if head == "<init>" else "method", name=head, sig=sig, params=params,
                      ret=ret, static=static, line=number, origin=origin)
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
            rows += [replace(x, fills=list(x.fills), params=list(x.params)) for x in taken_rows(r, src)]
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


def row_text(r: Row) -> str:
    """A row as a description writes it, without its flags."""
    if r.what in ("copy", "default"):
        return r.what
    if r.what == "field":
        return f"field {r.ftype} {r.name}"
    return f"{'static ' if r.static else ''}{r.name} {r.sig}"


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
        elif key == "keeps":
            names = value.split(",")
            if not all(re.fullmatch(r"[A-Za-z_]\w*|-", n) for n in names):
                fail(f"{flag}: keeps names properties (keeps=Name, a constructor's keeps=Name,-,Other)")
            row.keeps = names
        elif key == "answers":
            if not re.fullmatch(r"[A-Za-z_]\w*", value):
                fail(f"{flag}: answers names a static field (answers=NAME)")
            row.answers = value
        else:
            fail(f"unknown flag {flag}")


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


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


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
