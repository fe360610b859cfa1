#!/usr/bin/env bash
# Builds everything and runs every test:
#   0. the include graph between the folders, which must point down;
#   1. the Release build a packager makes (-O3, where some warnings appear
#      only), with warnings as errors, clang-tidy on every source file
#      through its compile database, and the test suite;
#   2. the same suite under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. each libFuzzer target for a short while on its seed corpus.
# FUZZ_SECONDS (default 30) sets how long each fuzzer runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/deps.sh test

jobs=$(nproc)

# Runs a build's tests: first all but those that listen to the sound server
# or drive a real screen against the clock, side by side; then those alone
# on a quiet machine. Each of these gets a second try, since a busy machine
# can delay the sound server or a window by more than the test's margin; a
# fault that shows every time still fails. The Debian package's test takes minutes and is left out
# (ctest -L package runs it).
run_tests() {
  local dir=$1 timeout=$2
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout "$timeout" -LE 'listening|screen|package')
  (cd "$dir" && ctest --output-on-failure --timeout "$timeout" -L 'listening|screen' --repeat until-pass:2)
}
fuzz_seconds=${FUZZ_SECONDS:-30}

echo "== Include graph (no folder includes one above it)"
scripts/include-graph.py

echo "== Release build (warnings as errors)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"

echo "== clang-tidy (every source file of ours; files unchanged since they passed are skipped)"
scripts/clang-tidy-tree.py build/release -j "$jobs"

echo "== Tests"
run_tests build/release 600

echo "== Build with AddressSanitizer and UndefinedBehaviorSanitizer"
# The language sets of the cues are checked in the Release build; speaking
# them again here would test espeak-ng, not our code.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPW_SANITIZE=ON -DPW_WERROR=ON \
  -DPW_VOICE_SETS= >/dev/null
cmake --build build/asan -j "$jobs"

echo "== Tests under the sanitizers"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_tests build/asan 1200

echo "== Fuzzers (${fuzz_seconds} s each)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$jobs"
scripts/run-fuzzers.sh build/fuzz "$fuzz_seconds"

echo "All tests passed."
