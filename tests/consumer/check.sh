#!/usr/bin/env bash
# Builds and runs tests/consumer against the library installed in PREFIX, once
# through find_package(Tessaloom) and once through pkg-config.
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
libdir=$(find "$prefix" -name 'libtessaloom.so*' -printf '%h\n' -quit)
export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

echo "== find_package(Tessaloom)"
cmake -S "$here" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/consumer"

echo "== pkg-config tessaloom"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
g++ -o "$work/consumer-pc" "$here/main.cpp" $(pkg-config --cflags --libs tessaloom)
"$work/consumer-pc"
