#!/usr/bin/env bash
# Builds the sanitized configuration and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/install-deps.sh"
build="$root/build/sanitize"
# As many jobs as the free memory carries (tools/build-jobs.sh); CMAKE_BUILD_PARALLEL_LEVEL
# and CTEST_PARALLEL_LEVEL choose the build's and the tests' counts instead.
jobs="$("$root/tools/build-jobs.sh")"
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
echo "test.sh: building with $jobs jobs, testing with ${CTEST_PARALLEL_LEVEL:-$jobs}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRACKENFALL_SANITIZE=ON -DBRACKENFALL_WERROR=ON >/dev/null
cmake --build "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$jobs}" "$@"
