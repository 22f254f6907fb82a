#!/usr/bin/env python3
"""Runs first_call with JVM options and checks how the process ends.

    check_jvm_options.py FIRST_CALL

Options that the JVM rejects by ending the process (exit status 1, inside the
first call) must be named on standard error by the bridge; options that it
rejects with an error, and good ones, must not.
"""
import os
import subprocess
import sys

NAMED = 'ulvodriver: the Java virtual machine ends the process while starting; check ULVODRIVER_JVM_OPTIONS="{}"'

CASES = [  # (ULVODRIVER_JVM_OPTIONS, exit status, whether the bridge names the setting)
    ("-Xcheck:jni -Xmx1k", 1, True),
    ("-Xcheck:jni -Xmx1m", 1, True),
    ("-Xcheck:jni -Xms2g -Xmx1g", 1, True),
    ("-Xcheck:jni -agentlib:nosuchagent", 1, True),
    ("-Xcheck:jni -Xbogus", 2, False),  # returned as an error by the first call
    ("-Xcheck:jni", 0, False),
]


def main():
    program = sys.argv[1]
    failed = 0
    for options, status, named in CASES:
        env = dict(os.environ, ULVODRIVER_JVM_OPTIONS=options)
        r = subprocess.run([program], capture_output=True, env=env, timeout=120)
        err = r.stderr.decode(errors="replace")
        says = NAMED.format(options) in err
        if r.returncode != status or says != named:
            failed += 1
            print(f"FAIL {options!r}: exit status {r.returncode} (expected {status}), setting named: {says} "
                  f"(expected {named})\n--- stderr ---\n{err}--- stdout ---\n{r.stdout.decode(errors='replace')}")
        else:
            print(f"ok   {options!r}: exit status {r.returncode}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
