"""The proxy generator: reads the class descriptions and writes the proxies,
their flat C functions, the C header, the every-member tests and the plain
stand-in Java classes (generator/README.md).

    descriptions  reading *.desc and *.shape, resolving take and shape
    typetable     how each Java type crosses into C++
    planning      each class's identifiers, member functions and flat names
    cpp           the C++ emitter (proxies, flat functions, C header)
    membertests   the test emitter (every constructor and member)
    java          the Java emitter (plain stand-in classes)
    cli           the command line (generator/ulvogen.py runs it)
"""

from .cli import main
from .cpp import gen_c_header, gen_header, gen_source
from .descriptions import (ClassDesc, DescError, Row, Take, find_shapes, load, parse_desc, resolve_takes,
                           row_text, row_token, taken_rows)
from .java import gen_java
from .membertests import TESTS_PER_FILE, gen_member_test, gen_overload_checks, test_arg, test_batches
from .options import Options
from .planning import Member, Model, Plan

__all__ = ["ClassDesc", "DescError", "Member", "Model", "Options", "Plan", "Row", "TESTS_PER_FILE", "Take",
           "find_shapes", "gen_c_header", "gen_header", "gen_java", "gen_member_test", "gen_overload_checks",
           "gen_source", "load", "main", "parse_desc", "resolve_takes", "row_text", "row_token", "taken_rows",
           "test_arg", "test_batches"]
