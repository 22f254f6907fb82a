#!/usr/bin/env python3
"""ulvo.sh's commands, run against stand-ins of cmake, ctest and the programs
they build, which keep each build tree's cache as CMake does: an option that a
command does not set keeps the value of the command that configured the tree
before.

    ulvo_sh_test.py ULVO_SH
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

ULVO_SH = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None

# Options whose values the commands depend on.
OPTIONS = ("CMAKE_BUILD_TYPE", "ULVO_BUILD_TESTS", "ULVO_BUILD_BENCH", "ULVO_SANITIZE")

STUB = r'''#!/usr/bin/env bash
# Stand-in of cmake, ctest, dpkg-query and the built programs; one line of the
# log per call: what, build tree, the tree's cache, the call's arguments.
tool=$(basename "$0")
cache() { cat "$STUB_CACHES/$(basename "$1")" 2>/dev/null | tr '\n' ' '; }
record() { printf '%s\t%s\t%s\t%s\n' "$1" "$(basename "$2")" "$(cache "$2")" "$3" >> "$STUB_LOG"; }
case $tool in
dpkg-query) printf 'install ok installed' ;;
cmake)
    if [ "$1" = --build ]; then
        d=$2
        mkdir -p "$d/bin" "$d/share" "$d/bench"
        for p in spectrum_demo facade_bench core_bench fpga_bench bridge_bench natusb_bench; do
            printf '#!/bin/sh\nexec "%s/program" "$0" "$@"\n' "$STUB_DIR" > "$d/bin/$p"
            chmod +x "$d/bin/$p"
        done
        record build "$d" ""
    else
        d=""; prev=""; set=""
        for a in "$@"; do
            [ "$prev" = -B ] && d=$a
            prev=$a
        done
        f="$STUB_CACHES/$(basename "$d")"
        touch "$f"
        for a in "$@"; do
            case $a in -D*=*)
                k=${a#-D}; k=${k%%=*}
                grep -v "^$k=" "$f" > "$f.new"; mv "$f.new" "$f"
                echo "${a#-D}" >> "$f"
                set="$set $k" ;;
            esac
        done
        record configure "$d" "$set"
    fi ;;
ctest)
    prev=""
    for a in "$@"; do [ "$prev" = --test-dir ] && d=$a; prev=$a; done
    record test "$d" "$*" ;;
program) record run "$(dirname "$(dirname "$1")")" "$(basename "$1")" ;;
esac
'''


class Commands(unittest.TestCase):
    """demo, test, bench, demo, test in one checkout, as a user may run them."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        repo, stubs, caches = (os.path.join(cls.tmp, d) for d in ("repo", "stubs", "caches"))
        for d in (repo, stubs, caches):
            os.makedirs(d)
        shutil.copy(ULVO_SH, repo)
        for tool in ("cmake", "ctest", "dpkg-query", "program"):
            p = os.path.join(stubs, tool)
            with open(p, "w") as f:
                f.write(STUB)
            os.chmod(p, os.stat(p).st_mode | stat.S_IEXEC)
        log = os.path.join(cls.tmp, "log")
        env = dict(os.environ, PATH=stubs + os.pathsep + os.environ["PATH"], STUB_LOG=log,
                   STUB_CACHES=caches, STUB_DIR=stubs, JOBS="2")
        cls.failed = None
        for c in ("demo", "test", "bench", "demo", "test"):
            r = subprocess.run(["bash", os.path.join(repo, "ulvo.sh"), c], env=env, capture_output=True, text=True)
            if r.returncode != 0:
                cls.failed = f"ulvo.sh {c}: {r.stderr}"
                break
        cls.events = []
        with open(log) as f:
            for line in f:
                what, tree, cache, extra = line.rstrip("\n").split("\t")
                cls.events.append(dict(what=what, tree=tree, extra=extra.split(),
                                       cache=dict(kv.split("=", 1) for kv in cache.split())))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def setUp(self):
        self.assertIsNone(self.failed)

    def test_every_command_sets_every_option_it_depends_on(self):
        for e in self.events:
            if e["what"] == "configure":
                self.assertTrue(set(OPTIONS) <= set(e["extra"]),
                                f"{e['tree']} configured leaving unset: {sorted(set(OPTIONS) - set(e['extra']))}")

    def test_test_runs_the_tests_of_both_builds_whatever_ran_before(self):
        runs = [e for e in self.events if e["what"] == "test"]
        self.assertEqual([e["tree"] for e in runs], ["build", "build-asan"] * 2)
        for e in runs:
            self.assertEqual(e["cache"].get("ULVO_BUILD_TESTS"), "ON")
            self.assertEqual(e["cache"].get("ULVO_SANITIZE"), "ON" if e["tree"] == "build-asan" else "OFF")
            self.assertIn("--no-tests=error", e["extra"])  # a run that finds no test fails

    def test_demo_and_bench_run_what_they_built(self):
        runs = [(e["extra"][0], e["cache"]) for e in self.events if e["what"] == "run"]
        # bridge_bench twice: its 1 MiB text and 1M-double array a second time, in a process of its own.
        self.assertEqual([r for r, _ in runs], ["spectrum_demo", "facade_bench", "core_bench", "fpga_bench", "bridge_bench",
                                                "bridge_bench", "natusb_bench", "spectrum_demo"])
        for program, cache in runs:
            self.assertEqual(cache.get("ULVO_SANITIZE"), "OFF", program)
            self.assertEqual(cache.get("CMAKE_BUILD_TYPE"), "RelWithDebInfo", program)
            if program.endswith("_bench"):
                self.assertEqual(cache.get("ULVO_BUILD_BENCH"), "ON", program)


if __name__ == "__main__":
    if ULVO_SH is None:
        sys.exit(__doc__)
    unittest.main()
