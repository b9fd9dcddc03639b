#!/usr/bin/env bash
# Checks the library installed in PREFIX as its users meet it: every header
# compiles on its own; the installed host runs without LD_LIBRARY_PATH, from
# its place and moved elsewhere; tests/consumer is built against the moved
# copy through find_package(Tessaloom) and through pkg-config and run, each
# time finding the moved copy's resources.
set -euo pipefail
prefix=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing below may depend on a library search path of the caller.
unset LD_LIBRARY_PATH

fail() { echo "consumer check: $*" >&2; exit 1; }

echo "== every installed header compiles on its own"
find "$prefix/include/tessaloom" -name '*.h' -print0 |
  xargs -0 -P "$(nproc)" -I{} sh -c 'g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$1" -x c++ "$2" || { echo "not self-contained: $2"; exit 255; }' _ "$prefix/include" {}

echo "== the installed host runs without LD_LIBRARY_PATH"
(cd "$work" && "$prefix/bin/tessaloom" version) | grep -q 'Tessaloom' || fail "installed host does not run"

# A copy of the install in another place, one level deeper, with a strings
# table of its own; the original stays where it is, so the copy is checked
# for using its own files.
moved="$work/elsewhere/deeper"
mkdir -p "$moved"
cp -a "$prefix/." "$moved/"
libdir=$(find "$moved" -name 'libtessaloom.so*' -printf '%h\n' -quit)
[ -n "$libdir" ] || fail "no libtessaloom.so below $moved"
resources=$(realpath "$moved/share/tessaloom")
mkdir -p "$resources/zz.lproj"
printf '"Major (Ionian)" = "Zz Major (staged)";\n' >"$resources/zz.lproj/Localizable.strings"

echo "== the moved host runs and loads the moved library"
(cd / && "$moved/bin/tessaloom" version) | grep -q 'Tessaloom' || fail "moved host does not run"
loaded=$(ldd "$moved/bin/tessaloom" | awk '/libtessaloom/ { print $3 }')
[ -n "$loaded" ] && [ "$(dirname "$(realpath "$loaded")")" = "$(realpath "$libdir")" ] ||
  fail "moved host loads ${loaded:-no libtessaloom}, not the one in $libdir"

echo "== find_package(Tessaloom), run without LD_LIBRARY_PATH"
cmake -S "$here" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$moved" >/dev/null
cmake --build "$work/cmake" >/dev/null
(cd "$work" && "$work/cmake/consumer" "$resources")

echo "== pkg-config tessaloom, the library found through a relative LD_LIBRARY_PATH"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
includedir=$(pkg-config --variable=includedir tessaloom)
[ -f "$includedir/tessaloom/theory/key_enh.h" ] || fail "pkg-config includedir $includedir holds no headers"
[ -f "$(pkg-config --variable=libdir tessaloom)/libtessaloom.so" ] || fail "pkg-config libdir holds no library"
# shellcheck disable=SC2046
g++ -o "$work/consumer-pc" "$here/main.cpp" $(pkg-config --cflags --libs tessaloom)
# The library is named relative to the working directory, which the
# program then leaves.
(cd "$moved" && LD_LIBRARY_PATH="${libdir#"$moved"/}" "$work/consumer-pc" "$resources")
