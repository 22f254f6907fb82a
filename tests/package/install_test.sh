#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere, then
# builds and runs a C++ consumer through find_package(UlvoDriver) and a C
# consumer through pkg-config, with JAVA_HOME unset.
#
#   install_test.sh BUILD_DIR CONSUMER_SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 consumer=$2 work=$3
unset JAVA_HOME ULVODRIVER_CLASSPATH
rm -rf "$work"
mkdir -p "$work"

cmake --install "$build" --prefix "$work/staged" > "$work/install.log"
mv "$work/staged" "$work/prefix"    # nothing may name the prefix it was installed to
prefix=$work/prefix
libdir=$(dirname "$(find "$prefix" -name libUlvoDriver.so -print -quit)")

cmake -S "$consumer" -B "$work/cxx" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log"
cmake --build "$work/cxx" > "$work/build.log"
"$work/cxx/consumer"

flags=$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs ulvodriver)
# shellcheck disable=SC2086  # the flags are words
cc -Wall -o "$work/c_consumer" "$consumer/consumer.c" $flags
LD_LIBRARY_PATH=$libdir "$work/c_consumer"
