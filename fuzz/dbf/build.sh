#!/bin/sh
# Builds the libFuzzer targets of the table engine with clang (outside the main build) and,
# given a number of seconds, runs each that long:  fuzz/dbf/build.sh [seconds]
#   fuzz_dbf_table  whole table and memo files, on the seed corpus of python3-dbf tables
#   fuzz_dbf_codec  the field codec alone, on record images
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build/fuzz}
command -v clang++ >/dev/null || { echo "needs clang++ with libFuzzer: apt-get install clang" >&2; exit 1; }
mkdir -p "$out/corpus" "$out/corpus-codec"
qt=$(pkg-config --cflags --libs Qt6Core)
for target in table codec; do
  clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -I"$root" \
    "$here/fuzz_$target.cpp" "$root"/platform/dbf/*.cpp "$root"/platform/core/*.cpp \
    -I"$out" -I"$root/build/generated" $qt -o "$out/fuzz_dbf_$target"
done
/usr/bin/python3 "$here/make_seeds.py" "$out/corpus"
if [ "${1:-0}" -gt 0 ]; then
  "$out/fuzz_dbf_table" -max_total_time="$1" -max_len=4096 -artifact_prefix="$out/table-" "$out/corpus"
  "$out/fuzz_dbf_codec" -max_total_time="$1" -max_len=256 -artifact_prefix="$out/codec-" "$out/corpus-codec"
fi
