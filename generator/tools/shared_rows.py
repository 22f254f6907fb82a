#!/usr/bin/env python3
"""Member rows written in more than one description, and runs that could be taken.
Run from generator/ as a module of its tools, beside the generator package:

    python3 -m tools.shared_rows --proxy-dir ../proxy                count the member rows written in more
                                                                     than one file
    python3 -m tools.shared_rows --proxy-dir ../proxy --list         ... and name each of them with its files
    python3 -m tools.shared_rows --proxy-dir ../proxy --suggest [N]  runs of N or more written rows (default 3)
                                                                     that another description declares in the
                                                                     same order, as `take` lines

A row counts once per file that writes it (.desc or .shape): rows brought in by
`take` or `shape` are not written again.  Constructors, methods and fields count;
`copy` and `default` do not.
"""
import argparse
import os
import sys
from collections import defaultdict

import ulvogen

KIND_ORDER = {"interface": 0, "abstract": 1, "class": 2}


def member_key(r):
    return (r.what, r.static, r.name, r.sig, r.ftype)


def row_key(r):
    """Everything that makes two rows give the same output."""
    return (r.what, r.name, r.sig, r.static, tuple(r.fills), r.cname, r.nofunc, r.late, r.ftype, r.value)


def load(proxy_dir):
    shapes = ulvogen.find_shapes([proxy_dir])
    descs = ulvogen.load(proxy_dir, shapes)
    written = {d.name: list(d.rows) for d in descs}   # rows and takes as the files write them
    ulvogen.resolve_takes(descs)
    return descs, written


def written_rows(descs, written):
    """Every member row as written, once per (file, line)."""
    rows = {}
    for d in descs:
        for r in written[d.name]:
            if isinstance(r, ulvogen.Row) and r.what in ("ctor", "method", "field"):
                rows[(r.origin, r.line)] = r
    return rows


def shared(rows):
    files = defaultdict(set)
    for (origin, _), r in rows.items():
        files[member_key(r)].add(origin)
    return {k: v for k, v in files.items() if len(v) > 1}, files


def ancestry(d, by_name):
    """Bases and implemented interfaces of d, transitively."""
    seen, todo = set(), [d.name]
    while todo:
        x = by_name.get(todo.pop())
        if x is None:
            continue
        for y in [x.base] + x.implements:
            if y in by_name and y not in seen:
                seen.add(y)
                todo.append(y)
    return seen


class Relations:
    """Which descriptions declare members of one another by design."""

    def __init__(self, descs, mirrors=()):
        self.by_name = {d.name: d for d in descs}
        self.up = {d.name: ancestry(d, self.by_name) for d in descs}
        self.mirrored = defaultdict(set)
        for m in mirrors:
            t, _, s = m.partition("=")
            self.mirrored[t].add(s)

    def related(self, t, s):
        """s is an ancestor or descendant of t, both implement a described
        interface, or one mirrors the other."""
        up = self.up
        family = {x for x in up[t] & up[s] if self.by_name[x].kind == "interface"}
        return (s in up[t] or t in up[s] or bool(family) or s in self.mirrored[t]
                or t in self.mirrored[s])


def reasons(descs, rows, dup, mirrors=()):
    """Why each member row still written in more than one file stays written."""
    rel = Relations(descs, mirrors)
    owner = {d.path: d.name for d in descs}
    out = defaultdict(int)
    for (origin, _), r in rows.items():
        k = member_key(r)
        if k not in dup:
            continue
        if r.what == "ctor":
            out["constructors (each class declares its own)"] += 1
            continue
        t = owner.get(origin)
        others = [owner.get(o) for o in dup[k] if o != origin]
        if t and any(o and rel.related(t, o) for o in others):
            out["related classes, in another order or a run of fewer than 3"] += 1
        else:
            out["unrelated classes only (the same name and signature by chance)"] += 1
    return out


def suggest(descs, written, minimum, mirrors=(), anywhere=False):
    """Runs of at least `minimum` written methods and fields of each class (or
    of every method and field of the source, at least two) that
    a related description declares in the same order: an ancestor, an implemented
    interface, a class of the same family (implementing a described interface
    in common) or a mirror named in `mirrors` ("Class=Source").  Constructors stay
    written: Java does not inherit them."""
    by_name = {d.name: d for d in descs}
    rel = Relations(descs, mirrors)
    up, mirrored = rel.up, rel.mirrored

    def related(t, s):
        return anywhere or rel.related(t, s)
    edges = defaultdict(set)
    for d in descs:
        for t in written[d.name]:
            if isinstance(t, ulvogen.Take):
                edges[d.name].add(t.source)

    def reaches(a, b):
        seen, todo = set(), [a]
        while todo:
            x = todo.pop()
            if x == b:
                return True
            if x not in seen:
                seen.add(x)
                todo += edges[x]
        return False

    def may_take(t, s):
        if not related(t, s):
            return False
        if s in up[t] or s in mirrored[t]:
            return True
        if t in up[s]:
            return False
        return (KIND_ORDER[by_name[s].kind], s) < (KIND_ORDER[by_name[t].kind], t)

    keys = {d.name: [row_key(r) for r in d.rows] for d in descs}
    out = []
    for t in sorted(by_name):
        d = by_name[t]
        segment, segments = [], []
        for r in written[t] + [None]:
            if isinstance(r, ulvogen.Row) and r.origin == d.path and r.what in ("method", "field"):
                segment.append(r)
            else:
                if segment:
                    segments.append(segment)
                segment = []
        for seg in segments:
            sk = [row_key(r) for r in seg]
            i = 0
            while i < len(seg):
                best = None
                for s in sorted(by_name):
                    if s == t or not may_take(t, s) or reaches(s, t):
                        continue
                    src = keys[s]
                    for j in range(len(src)):
                        n = 0
                        while i + n < len(sk) and j + n < len(src) and sk[i + n] == src[j + n]:
                            n += 1
                        members = sum(1 for x in by_name[s].rows if x.what in ("method", "field"))
                        if n < minimum and not (n >= 2 and n == members):
                            continue
                        own = by_name[s].rows[j].origin == by_name[s].path
                        score = (s in up[t] or s in mirrored[t], n, own)
                        if best is None or score > best[0]:
                            best = (score, s, j, n)
                if best is None:
                    i += 1
                    continue
                _, s, j, n = best
                src = by_name[s].rows
                first, last = ulvogen.row_token(src, j), ulvogen.row_token(src, j + n - 1)
                out.append((t, seg[i], seg[i + n - 1], s, first if n == 1 else f"{first}..{last}"))
                edges[t].add(s)
                i += n
    return out


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--proxy-dir", required=True)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--suggest", nargs="?", type=int, const=3, metavar="N")
    ap.add_argument("--mirror", action="append", default=[], metavar="CLASS=SOURCE",
                    help="CLASS declares SOURCE's members without being related to it in the descriptions")
    ap.add_argument("--anywhere", action="store_true", help="suggest takes from unrelated classes too")
    args = ap.parse_args(argv)
    descs, written = load(args.proxy_dir)
    rows = written_rows(descs, written)
    dup, _ = shared(rows)
    n = sum(1 for r in rows.values() if member_key(r) in dup)
    methods = [r for r in rows.values() if r.what != "ctor"]
    m = sum(1 for r in methods if member_key(r) in dup)
    print(f"{n} of {len(rows)} written member rows appear in more than one file "
          f"({m} of {len(methods)} without constructors)")
    for why, count in sorted(reasons(descs, rows, dup, args.mirror).items(), key=lambda x: -x[1]):
        print(f"  {count:5}  {why}")
    if args.list:
        for k in sorted(dup, key=lambda k: (-len(dup[k]), k)):
            files = sorted(os.path.splitext(os.path.basename(f))[0] for f in dup[k])
            print(f"{len(files):3}  {ulvogen.row_text(rows_by_key(rows)[k])}: {' '.join(files)}")
    if args.suggest:
        for t, first, last, s, span in suggest(descs, written, args.suggest, args.mirror, args.anywhere):
            print(f"{t}: lines {first.line}-{last.line} -> take {s} {span}")
    return 0


def rows_by_key(rows):
    return {member_key(r): r for r in rows.values()}


if __name__ == "__main__":
    sys.exit(main())
