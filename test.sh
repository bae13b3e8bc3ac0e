#!/usr/bin/env bash
# Builds the sanitized configuration with GCC and with clang and runs every test of both
# through CTest, runs every test program of the GCC build once more with all of its tests in
# one process in a shuffled order (tools/shuffled-tests.sh, which prints its seed), plays every
# stage with seeded shots (tools/allstages.py), builds what ./play.sh ships (Release, linked
# statically, without sanitizers) with its tests and runs them through CTest, then runs
# each fuzz target of the clang build for a fixed count of inputs from a fixed seed.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/install-deps.sh"
# As many jobs as the free memory carries (tools/build-jobs.sh); CMAKE_BUILD_PARALLEL_LEVEL
# and CTEST_PARALLEL_LEVEL choose the build's and the tests' counts instead.
jobs="$("$root/tools/build-jobs.sh")"
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
echo "test.sh: building with $jobs jobs, testing with ${CTEST_PARALLEL_LEVEL:-$jobs}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One sanitized build in `build/<name>`, its tests run; the options after the name are cmake's.
build_and_test() {
  local build="$root/build/$1"
  shift
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRACKENFALL_SANITIZE=ON -DBRACKENFALL_WERROR=ON \
    "$@" >/dev/null
  cmake --build "$build"
  ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$jobs}" "${ctest_args[@]}"
}

ctest_args=("$@")
# The include lines keep to the layer table (docs/layers.txt) before anything is built.
python3 "$root/tools/layers.py" "$root"
# Every member function is defined in its class's folder (tools/members.py).
python3 "$root/tools/members.py" "$root"
# Every wait on a missing class is a `// waits: Name` marker, none of them stale (tools/standins.sh).
"$root/tools/standins.sh" "$root"
build_and_test sanitize
# CTest gives every test a process of its own; this pass finds the tests that pass only so.
"$root/tools/shuffled-tests.sh" -j "${CTEST_PARALLEL_LEVEL:-$jobs}" "$root/build/sanitize"
# Every stage of the data set, seeds 1 and 2, each twice: it ends, alike both times, and every
# kind it meets fights as its own class.
python3 "$root/tools/allstages.py" -j "${CTEST_PARALLEL_LEVEL:-$jobs}" "$root/build/sanitize"
# What ships is what is tested: play.sh's own build (its folder and options: Release, the
# static link, no sanitizers), tests and all, so that a start-up registration the static link
# would drop fails here. Its warnings are errors here, as -O3 finds what the sanitized builds
# do not; play.sh leaves them warnings, for a player's compiler may differ.
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRACKENFALL_UNITY=ON -DBRACKENFALL_PCH=ON -DBRACKENFALL_WERROR=ON >/dev/null
cmake --build "$root/build/release"
ctest --test-dir "$root/build/release" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$jobs}" "${ctest_args[@]}"
# The clang build also makes the fuzz targets; CTest replays their seeds.
build_and_test clang -DCMAKE_CXX_COMPILER=clang++-14
"$root/tools/fuzz.sh" -n 30000 -j 4 -b "$root/build/clang"
