#!/usr/bin/env bash
# Installs the build into a temporary prefix and moves the prefix elsewhere,
# then, with JAVA_HOME unset, builds the README's examples against it as the
# README says (all of them in one CMake project through find_package, the C
# quick start also through pkg-config with the run path it needs) and runs
# each on the stand-in driver, with the simulated network spectrometer and
# motion controller that the README's commands start.
#
#   install_test.sh BUILD_DIR EXAMPLES_DIR WORK_DIR JAVA PYTHON
set -euo pipefail
build=$1 examples=$2 work=$3 java=$4 python=$5
unset JAVA_HOME ULVODRIVER_CLASSPATH ULVODRIVER_SIMULATED_SPECTROMETERS
rm -rf "$work"
mkdir -p "$work"

cmake --install "$build" --prefix "$work/staged" > "$work/install.log"
mv "$work/staged" "$work/prefix"    # nothing may name the prefix it was installed to
prefix=$work/prefix
libdir=$(dirname "$(find "$prefix" -name libUlvoDriver.so -print -quit)")
jar=$prefix/share/UlvoDriver/ulvodriver-standin.jar

cmake -S "$examples" -B "$work/examples" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log"
cmake --build "$work/examples" > "$work/build.log"
bin=$work/examples

export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046  # the flags are words
cc -o "$work/c_quick_start" "$examples/c_quick_start.c" $(pkg-config --cflags --libs ulvodriver) \
    -Wl,-rpath,"$(pkg-config --variable=libdir ulvodriver)"

run() {
    echo "== ${*#"$work/"}"
    "$@"
}
# Servers started in the background, stopped when the test ends.
started=()
trap 'for p in "${started[@]}"; do kill "$p" 2> /dev/null || true; done' EXIT
start() {  # output-file, command...: starts it, waits for the first line it prints
    local out=$1
    shift
    "$@" > "$out" &
    started+=($!)
    for _ in $(seq 300); do
        if [ "$(wc -l < "$out")" -ge 1 ]; then
            head -n 1 "$out"
            return
        fi
        sleep 0.1
    done
    echo "no answer from $*" >&2
    return 1
}

echo "== cpp_quick_start"
"$bin/cpp_quick_start" > "$work/spectrum.txt"
echo "$(wc -l < "$work/spectrum.txt") lines; those that are no wavelength and intensity pair:"
grep -v -E '^[-+.0-9e]+ [-+.0-9e]+$' "$work/spectrum.txt" || true
run "$work/c_quick_start"
run "$bin/c_quick_start"
# A bad class path: the C quick start prints why, not an empty line.
if ULVODRIVER_CLASSPATH=/nonexistent.jar run "$work/c_quick_start" 2> "$work/error.txt"; then
    echo "c_quick_start succeeded without a driver" >&2
    exit 1
fi
cat "$work/error.txt"
grep -q "class path entry /nonexistent.jar does not exist" "$work/error.txt"

ULVODRIVER_SIMULATED_SPECTROMETERS=3 run "$bin/feature_cooler"
run "$bin/feature_gpio"
run "$bin/legacy_model"
run "$bin/fpga_model"
run "$bin/binary_protocol_model"
start "$work/network.txt" "$java" -jar "$jar" network-spectrometer
line=$(head -n 1 "$work/network.txt")
run "$bin/network_model" 127.0.0.1 "${line##*:}"
run "$bin/raman_model"
start "$work/controller.txt" "$python" "$examples/simulated_motion_controller.py"
run "$bin/motion_controller" "$(head -n 1 "$work/controller.txt")" | tee "$work/motion.txt"
grep -qx "position 5000" "$work/motion.txt"
ULVODRIVER_SIMULATED_SPECTROMETERS=3 run "$bin/plugin"
run "$python" "$examples/ulvo_ctypes.py" "$libdir"
