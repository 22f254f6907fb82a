#!/usr/bin/env bash
# Set-up, build and run on a Debian 12 machine (as root, or with sudo).
#
#   ./ulvo.sh demo    install what is missing, build, run spectrum_demo on the simulated driver
#   ./ulvo.sh test    install what is missing, build and run every test, then again under ASan/UBSan
#   ./ulvo.sh bench   build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config python3 openjdk-17-jdk-headless libusb-dev libgtest-dev libbenchmark-dev)
JOBS=${JOBS:-$(nproc)}

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        local sudo=""
        [ "$(id -u)" = 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

# Each command sets every option it depends on: a build tree keeps the options
# of the command that configured it last (./ulvo.sh demo turns the tests off).
configure_and_build() {  # build-dir, cmake options...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$JOBS"
}

case "${1:-}" in
demo)
    install_packages
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DULVO_BUILD_TESTS=OFF -DULVO_BUILD_BENCH=OFF \
        -DULVO_SANITIZE=OFF
    ./build/bin/spectrum_demo
    ;;
test)
    install_packages
    # The benchmarks are built here too, and run once as a smoke test.
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DULVO_BUILD_TESTS=ON -DULVO_BUILD_BENCH=ON \
        -DULVO_SANITIZE=OFF
    ctest --test-dir build -j "$JOBS" --output-on-failure --no-tests=error
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DULVO_BUILD_TESTS=ON -DULVO_BUILD_BENCH=OFF \
        -DULVO_SANITIZE=ON
    ctest --test-dir build-asan -j "$JOBS" --output-on-failure --no-tests=error
    ;;
bench)
    install_packages
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DULVO_BUILD_TESTS=OFF -DULVO_BUILD_BENCH=ON \
        -DULVO_SANITIZE=OFF
    jars=$(find build/share build/bench -name '*.jar' | tr '\n' ':')
    # Medians over repetitions in random order: the Java side's own noise
    # (JIT, garbage collection) would otherwise tilt the ratios.
    steady=(--benchmark_min_time=0.3 --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
            --benchmark_report_aggregates_only=true)
    for b in facade_bench core_bench fpga_bench bridge_bench; do ULVODRIVER_CLASSPATH=$jars "build/bin/$b" "${steady[@]}"; done
    # The 1 MiB text and the 1M-double array once more, alone in their process:
    # on an allocator that the benchmarks before them have not grown.
    ULVODRIVER_CLASSPATH=$jars build/bin/bridge_bench "${steady[@]}" '--benchmark_filter=^BM_(text|doubleArray).*/1048576$'
    # The USB transfers run against the libusb test double (with the tests off,
    # the benchmarks build it under bench/).
    ULVODRIVER_CLASSPATH=$jars LD_LIBRARY_PATH=build/bench/native/fakeusb/lib build/bin/natusb_bench
    ;;
*)
    echo "usage: $0 demo|test|bench" >&2
    exit 2
    ;;
esac
