#!/usr/bin/env python3
"""Runs first_call with JVM options and checks how the process ends.

    check_jvm_options.py FIRST_CALL

Options that the JVM rejects by ending the process (exit status 1, inside the
first call) must be named on standard error by the bridge, with where each came
from; options that it rejects with an error must be named in that error (which
first_call prints); good ones must not be named at all.
"""
import os
import subprocess
import sys

ENDING = "ulvodriver: the Java virtual machine ends the process while starting; check its options: "
FAILED = "first call failed: Wrapper_Create: could not create the Java virtual machine (JNI error -1, JNI_ERR); its options: "
BRIDGE_OWN = "; the bridge's own: -Djava.class.path="

# (environment, exit status, what standard error must hold); the JVM reads
# JAVA_TOOL_OPTIONS and _JAVA_OPTIONS itself, the bridge passes the rest.
CASES = [
    ({"ULVODRIVER_JVM_OPTIONS": "-Xcheck:jni -Xmx1k"}, 1,
     ENDING + 'ULVODRIVER_JVM_OPTIONS="-Xcheck:jni -Xmx1k"' + BRIDGE_OWN),
    ({"ULVODRIVER_JVM_OPTIONS": "-Xcheck:jni -Xmx1m"}, 1, ENDING + 'ULVODRIVER_JVM_OPTIONS="-Xcheck:jni -Xmx1m"'),
    ({"ULVODRIVER_JVM_OPTIONS": "-Xcheck:jni -Xms2g -Xmx1g"}, 1,
     ENDING + 'ULVODRIVER_JVM_OPTIONS="-Xcheck:jni -Xms2g -Xmx1g"'),
    ({"ULVODRIVER_JVM_OPTIONS": "-Xcheck:jni -agentlib:nosuchagent"}, 1,
     ENDING + 'ULVODRIVER_JVM_OPTIONS="-Xcheck:jni -agentlib:nosuchagent"'),
    ({"ULVODRIVER_JVM_OPTIONS": "-Xcheck:jni", "JAVA_TOOL_OPTIONS": "-Xmx1k"}, 1,
     ENDING + 'ULVODRIVER_JVM_OPTIONS="-Xcheck:jni", JAVA_TOOL_OPTIONS="-Xmx1k" (read by the JVM itself)' + BRIDGE_OWN),
    ({"ULVODRIVER_JVM_OPTIONS": None, "JAVA_TOOL_OPTIONS": "-Xmx1k"}, 1,
     ENDING + 'ULVODRIVER_JVM_OPTIONS is not set, JAVA_TOOL_OPTIONS="-Xmx1k" (read by the JVM itself)'),
    ({"ULVODRIVER_JVM_OPTIONS": "-Xcheck:jni -Xbogus"}, 2,
     FAILED + 'ULVODRIVER_JVM_OPTIONS="-Xcheck:jni -Xbogus"' + BRIDGE_OWN),
    ({"ULVODRIVER_JVM_OPTIONS": "-Xcheck:jni", "_JAVA_OPTIONS": "-Xbogus"}, 2,
     FAILED + 'ULVODRIVER_JVM_OPTIONS="-Xcheck:jni", _JAVA_OPTIONS="-Xbogus" (read by the JVM itself)' + BRIDGE_OWN),
    ({"ULVODRIVER_JVM_OPTIONS": "-Xcheck:jni"}, 0, None),
]


def main():
    program = sys.argv[1]
    failed = 0
    for settings, status, says in CASES:
        env = {k: v for k, v in os.environ.items() if k not in ("JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS")}
        for name, value in settings.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        r = subprocess.run([program], capture_output=True, env=env, timeout=120)
        err = r.stderr.decode(errors="replace")
        named = "ulvodriver:" in err or "first call failed" in err
        if r.returncode != status or (says is None and named) or (says is not None and says not in err):
            failed += 1
            print(f"FAIL {settings!r}: exit status {r.returncode} (expected {status}); expected on standard error: "
                  f"{says!r}\n--- stderr ---\n{err}--- stdout ---\n{r.stdout.decode(errors='replace')}")
        else:
            print(f"ok   {settings!r}: exit status {r.returncode}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
