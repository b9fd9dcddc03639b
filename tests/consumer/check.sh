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

echo "== every installed header compiles on its own"
find "$prefix/include/tessaloom" -name '*.h' -print0 |
  xargs -0 -P "$(nproc)" -I{} sh -c 'g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$1" -x c++ "$2" || { echo "not self-contained: $2"; exit 255; }' _ "$prefix/include" {}

echo "== find_package(Tessaloom)"
cmake -S "$here" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/consumer"

echo "== pkg-config tessaloom"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
g++ -o "$work/consumer-pc" "$here/main.cpp" $(pkg-config --cflags --libs tessaloom)
"$work/consumer-pc"
