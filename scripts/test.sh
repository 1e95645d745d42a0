#!/usr/bin/env bash
# Set-up and build (idempotent), then the whole test suite twice: on the plain build (warnings are
# errors) and on a second build with AddressSanitizer and UBSan in build-asan/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen

# ---- The suite on the plain build.
cd "$root/build"
ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 120
echo "test.sh: set-up, plain build and suite done after $SECONDS s"

# ---- Every test binary once more with its tests in a shuffled order, so a test that leans on what
# an earlier one left behind fails here. The seed is fixed and printed, so a failure can be run again;
# another order: LORVEK_SHUFFLE_SEED=<seed> scripts/test.sh, or <binary> --gtest_shuffle
# --gtest_random_seed=<seed>.
seed="${LORVEK_SHUFFLE_SEED:-4}"
echo "Shuffled run: --gtest_shuffle --gtest_random_seed=$seed"
mapfile -t binaries < <(ctest --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
seen = []
for t in json.load(sys.stdin)["tests"]:
    c = t.get("command") or []
    # Only GoogleTest binaries (their tests are registered with a --gtest_filter).
    gtest = any(a.startswith("--gtest_filter=") for a in c[1:])
    if gtest and c[0] not in seen:
        seen.append(c[0])
if seen:
    print("\n".join(seen))')
if ((${#binaries[@]} == 0)); then
    echo "Shuffled run: ctest lists no test binary" >&2
    exit 1
fi
shuffle_failed=()
for b in "${binaries[@]}"; do
    # A binary that hangs fails too, rather than holding up the run.
    if ! timeout 900 "$b" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$b.shuffled.log" 2>&1; then
        shuffle_failed+=("$b")
        cat "$b.shuffled.log"
    fi
done
if ((${#shuffle_failed[@]})); then
    echo "Shuffled run failed (seed $seed): ${shuffle_failed[*]}" >&2
    exit 1
fi
echo "Shuffled run passed: ${#binaries[@]} test binaries, seed $seed"

# ---- The suite once more under AddressSanitizer and UBSan, in a build of its own. Leaks are
# looked for in this program's code; those inside the system's libraries are listed in
# scripts/lsan.supp.
asan_started=$SECONDS
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Without -Werror: the sanitizers make the compiler's flow warnings (maybe-uninitialized) report
# false positives, and GCC advises against combining the two; the plain build holds the line.
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Release -DLORVEK_WERROR=OFF -DLORVEK_SANITIZE=ON
cmake --build "$root/build-asan" -j "$jobs"
cd "$root/build-asan"
ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 120
echo "test.sh: sanitizer build and suite took $((SECONDS - asan_started)) s"
