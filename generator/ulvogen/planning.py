"""Planning: each class's identifiers, member functions, constructor kinds and
flat names, worked out once for the emitters."""

from dataclasses import dataclass, field
from typing import Dict, List, Optional, Tuple

from .descriptions import ClassDesc, DescError, Row
from .typetable import LIBRARY_BASES, LIBRARY_CLASSES, VALUE_ARRAYS_IN, VALUE_TYPES, CType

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
        for d in descs:  # keeps= names the properties of a record
            for r in d.rows:
                if r.keeps is not None and self.flagged_root(d, "record") is None:
                    raise DescError(f"{where(d, r)}: keeps= in {d.name}, which is no record (java generated record)")
                if r.answers is not None:
                    self.check_answers(d, r)

    def check_answers(self, d: ClassDesc, r: Row):
        """answers= is on an instance getter of a generated class and names a static field of the
        getter's type that the class or a described ancestor writes."""
        if r.what != "method" or r.static or r.params or r.ret == "V":
            raise DescError(f"{where(d, r)}: answers= is for an instance method without arguments "
                            "that returns a value")
        if d.java != "generated":
            raise DescError(f"{where(d, r)}: answers= in {d.name}, whose Java class is not generated")
        fields = {f.name: f for c in [d] + self.ancestors(d) for f in c.rows if f.what == "field"}
        f = fields.get(r.answers)
        if f is None:
            raise DescError(f"{where(d, r)}: answers={r.answers}: {d.name} has no static field {r.answers}")
        if f.ftype != r.ret:
            raise DescError(f"{where(d, r)}: answers={r.answers}: the field is {f.ftype}, {r.name} returns {r.ret}")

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

    def ancestors(self, d: ClassDesc) -> List[ClassDesc]:
        """The described classes d derives from, nearest first."""
        out = []
        while d.base in self.descs:
            d = self.descs[d.base]
            out.append(d)
        return out

    def overloads(self, d: ClassDesc) -> Dict[str, List[Tuple[ClassDesc, "Member"]]]:
        """Every member function callable on d's proxy, by name: d's own and each ancestor's whose
        C++ parameters no nearer declaration has (that one overrides it), nearest first.  With
        every class's using-declarations (Plan.usings) these are all members of d, as each overload
        is a member of the Java class."""
        out: Dict[str, List[Tuple[ClassDesc, Member]]] = {}
        seen = set()
        for c in [d] + self.ancestors(d):
            for m in self.plan(c).methods:
                if (m.row.name, cpp_params(m)) not in seen:
                    seen.add((m.row.name, cpp_params(m)))
                    out.setdefault(m.row.name, []).append((c, m))
        return out

    def flagged_root(self, d: ClassDesc, flag: str) -> Optional[ClassDesc]:
        """The class that declares the Java line's flag (record, made_on_device) for d: d itself or
        the nearest described ancestor; the flag holds for every class derived from it."""
        for c in [d] + self.ancestors(d):
            if getattr(c, flag):
                return c
        return None

    def java_base(self, d: ClassDesc) -> Optional[str]:
        if d.base in LIBRARY_BASES:
            return LIBRARY_BASES[d.base]
        return self.descs[d.base].jpath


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
    usings: List[str] = field(default_factory=list)  # names whose base overloads a using-declaration keeps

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
        params, ret = r.params, r.ret
        for i in r.fills:
            if i < 1 or i > len(params) or params[i - 1] not in VALUE_ARRAYS_IN:
                raise DescError(f"{where(d, r)}: fills={i} does not name an array parameter")
        ctypes = [model.arg_type(t, (i + 1) in r.fills) for i, t in enumerate(params)]
        if r.what == "ctor":
            if d.kind == "interface":
                raise DescError(f"{where(d, r)}: an interface has no constructor")
            m.ctor_kind = "abstract" if d.kind == "abstract" else "create"
            res = None
        else:
            res = model.result_type(ret)
        # Every row but a nofunc one gets its function, or is refused here.
        missing = [t for c, t in zip(ctypes, params) if not c] + ([ret] if r.what == "method" and not res else [])
        if missing and not r.nofunc:
            unconvertible(d, r, missing)
        m.func = not r.nofunc
        if m.func:
            m.params, m.result = ctypes, res
            if r.what == "method" and r.name in CPP_KEYWORDS:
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
    p.usings = hidden_overloads(d, p.methods, model)
    return p


def cpp_params(m: Member) -> tuple:
    """A member function's C++ parameter types: what C++ overloads and hides by (Java's boolean
    and short are both short)."""
    return tuple(c.cpp for c in m.params)


def hidden_overloads(d: ClassDesc, methods: List[Member], model: Model) -> List[str]:
    """The names d declares member functions of that an ancestor also has with other C++
    parameters: C++ would hide those (name hiding), Java inherits them.  `using Base::name;` keeps
    them members, with what the base itself keeps (so a class that declares a name again needs it
    only, a class that does not inherits its base's).  Constructors and nofunc rows declare no
    member function and do not count; an ancestor's overload with the parameters of one declared
    here is overridden by it."""
    own: Dict[str, set] = {}
    for m in methods:
        own.setdefault(m.row.name, set()).add(cpp_params(m))
    inherited: Dict[str, set] = {}
    for a in model.ancestors(d):
        for m in model.plan(a).methods:
            inherited.setdefault(m.row.name, set()).add(cpp_params(m))
    return [n for n, params in own.items() if inherited.get(n, set()) - params]


def used_classes(d: ClassDesc, members: List[Member]) -> List[str]:
    names = set()
    for m in members:
        for c in m.params + ([m.result] if m.result else []):
            if c.kind in ("proxy", "proxyarray") and c.cpp not in LIBRARY_CLASSES.values():
                names.add(c.cpp)
    names.discard(d.name)
    return sorted(names)
