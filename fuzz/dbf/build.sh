#!/bin/sh
# Builds the libFuzzer target of the table engine with clang (outside the main build) and,
# given a number of seconds, runs it that long on the seed corpus:  fuzz/dbf/build.sh [seconds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build/fuzz}
mkdir -p "$out/corpus"
qt=$(pkg-config --cflags --libs Qt6Core)
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -I"$root" \
  "$here/fuzz_table.cpp" "$root"/platform/dbf/*.cpp "$root"/platform/core/*.cpp \
  -I"$out" -I"$root/build/generated" $qt -o "$out/fuzz_dbf_table"
/usr/bin/python3 "$here/make_seeds.py" "$out/corpus"
if [ "${1:-0}" -gt 0 ]; then
  "$out/fuzz_dbf_table" -max_total_time="$1" -max_len=4096 -artifact_prefix="$out/" "$out/corpus"
fi
