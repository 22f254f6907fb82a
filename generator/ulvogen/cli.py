"""The command line: reads the descriptions and writes every output (only the
files whose text changed), lists the outputs, or prints one class's rows."""

import argparse
import os
import sys
from typing import Callable, Dict, List

from .cpp import gen_array_header, gen_array_source, gen_c_header, gen_header, gen_source, gen_umbrella
from .descriptions import ClassDesc, DescError, find_shapes, load, resolve_takes, row_text
from .java import gen_java
from .membertests import gen_tests, test_batches
from .options import Options
from .planning import Model

USAGE = """Writes the proxy classes, their flat C functions, the C header, the every-member
tests and the plain stand-in Java classes from the class descriptions (*.desc)
under --proxy-dir.  See generator/README.md for the description format.

    ulvogen.py --proxy-dir proxy --out DIR            write every output (only changed files)
    ulvogen.py --proxy-dir proxy --out DIR --list     print every output path, one a line
    ulvogen.py --proxy-dir proxy --out DIR --rows C   print class C's rows, its takes and shapes resolved
"""


def outputs(descs: List[ClassDesc], model: Model, out_dir: str, opts: Options) -> Dict[str, Callable[[], str]]:
    files = {}
    for d in descs:
        files[os.path.join(out_dir, "include", d.name + ".h")] = lambda d=d: gen_header(model.plan(d))
        files[os.path.join(out_dir, "proxy", d.subsystem, d.name + ".cpp")] = lambda d=d: gen_source(model.plan(d), opts)
        if d.array:
            a = d.name + "Array"
            files[os.path.join(out_dir, "include", a + ".h")] = lambda d=d: gen_array_header(d)
            files[os.path.join(out_dir, "proxy", d.subsystem, a + ".cpp")] = lambda d=d: gen_array_source(d, opts)
        if d.java != "handwritten":
            files[os.path.join(out_dir, "java", d.jpath + ".java")] = lambda d=d: gen_java(d, model)
    files[os.path.join(out_dir, "include", opts.c_header)] = lambda: gen_c_header(descs, model, opts)
    for k, batch in enumerate(test_batches(descs), 1):
        name = f"members_{k:02d}_test.cpp"
        files[os.path.join(out_dir, "tests", name)] = lambda batch=batch: gen_tests(batch, model, opts)
    files[os.path.join(out_dir, "include", opts.umbrella)] = lambda: gen_umbrella(descs, opts)
    return files


def print_rows(model: Model, name: str) -> int:
    if name not in model.descs:
        raise DescError(f"--rows {name}: no such described class")
    for k, r in enumerate(model.descs[name].rows, 1):
        print(f"{k:4}  {row_text(r)}")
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
    ap = argparse.ArgumentParser(prog="ulvogen.py", description=USAGE, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--proxy-dir", required=True)
    ap.add_argument("--import", dest="imports", action="append", default=[], metavar="DIR",
                    help="descriptions of classes that DIR's proxies use, generated elsewhere (repeatable)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--list", action="store_true", help="print the outputs instead of writing them")
    ap.add_argument("--c-header", default="UlvoDriver.h", help="name of the C header (default UlvoDriver.h)")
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
        files = outputs(descs, model, args.out, Options(c_header=args.c_header))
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
    return 0
