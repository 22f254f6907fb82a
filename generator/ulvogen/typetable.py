"""The type table: how each Java type of a signature crosses into C++."""

from dataclasses import dataclass
from typing import Optional

# Classes of the bridge library that proxies may take, return or derive from.
LIBRARY_CLASSES = {
    "java/util/BitSet": "BitSet",
    "java/util/Vector": "Vector",
    "java/util/EventObject": "EventObject",
    "javax/swing/table/DefaultTableModel": "DefaultTableModel",
}
LIBRARY_BASES = {"BaseJavaClass": None, "EventObject": "java/util/EventObject",
                 "DefaultTableModel": "javax/swing/table/DefaultTableModel"}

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
JAVA_SCALARS = {t: v.java for t, v in VALUE_TYPES.items() if v.kind == "prim"}
VALUE_ARRAYS_IN = {t: v.cpp for t, v in VALUE_TYPES.items() if v.kind == "array" and v.arg}



@dataclass
class CType:
    cpp: str            # C++ type of the value (without &)
    kind: str           # prim, string, array, strarray, proxy, proxyarray
    jni: str
    wrapper: str = ""   # argument wrapper or result tag
