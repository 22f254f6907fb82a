#!/usr/bin/env python3
"""Runs spectrum_demo and compares its dialogue with golden output.

    check_demo.py DEMO GOLDEN_DIR [--update]
"""
import os
import subprocess
import sys

CASES = [  # (golden file, simulated spectrometers, standard input)
    ("no_spectrometer.txt", "0", b""),
    ("one_spectrometer.txt", "1", b"\n\n"),
    ("end_of_input.txt", "1", b""),
]


# With -Xcheck:jni the JVM's watcher thread checks its signal handlers every few
# milliseconds, and can still run while the process exits and the JVM's own
# static data is torn down; it then reports a handler as modified on standard
# output.  That report comes after the dialogue and is not the demo's; the
# process can end part-way through it, so its first line is what marks it.
EXIT_RACE = "Warning: SIGSEGV handler modified!"


def run(demo, count, stdin):
    env = dict(os.environ, ULVODRIVER_SIMULATED_SPECTROMETERS=count)
    r = subprocess.run([demo], input=stdin, capture_output=True, env=env, timeout=300)
    out = r.stdout.decode()
    cut = out.find(EXIT_RACE)
    if cut >= 0 and out[:cut].endswith("\n"):
        out = out[:cut]
    return r.returncode, out, r.stderr.decode()


def main():
    demo, golden_dir = sys.argv[1], sys.argv[2]
    update = "--update" in sys.argv
    failed = 0
    for name, count, stdin in CASES:
        code, out, err = run(demo, count, stdin)
        path = os.path.join(golden_dir, name)
        if update:
            with open(path, "w") as f:
                f.write(out)
            continue
        with open(path) as f:
            want = f.read()
        if code != 0 or out != want:
            failed += 1
            print(f"FAIL {name}: exit {code}")
            got_lines, want_lines = out.splitlines(), want.splitlines()
            for i, (g, w) in enumerate(zip(got_lines, want_lines)):
                if g != w:
                    print(f"  line {i + 1}: got {g!r}, want {w!r}")
                    break
            else:
                print(f"  {len(got_lines)} lines, want {len(want_lines)}")
            sys.stderr.write(err)
        else:
            print(f"ok   {name}")
    print(f"{len(CASES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
