#!/usr/bin/env bash
# Runs the fuzz targets (tests/fuzz) of a sanitized clang build, each for a given time, and
# leaves any input that crashed, leaked or hung a target in tests/fuzz/<target>/crashes/.
#
#   tools/fuzz.sh [-t seconds | -n inputs] [-j targets at once] [-b build folder] [target ...]
#
# -n runs each target for that many inputs from a fixed seed instead of for a time, starting
# from the seeds alone: ./test.sh runs so, a short pass whose length does not depend on the
# machine's speed and whose mutations are the same each time (the order a target reads its
# seeds in still varies a little); -t, random and fed by what earlier runs found, is the hunt.
# Defaults: 60 seconds, 4 targets at once, build/clang (as ./test.sh configures it), every
# target. Each target starts from its seeds (tests/fuzz/<target>/corpus and the ones fuzz_seeds
# makes from the game's data) and from what earlier runs found, kept in <build>/fuzz/<target>/;
# inputs are kept to 4 KiB, which every reader's branches fit in, so that runs stay quick.
# Prints each target's executions per second and coverage; exit status 1 when a target failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

seconds=60
inputs=""
parallel=4
build="$root/build/clang"
while getopts "t:n:j:b:" option; do
  case "$option" in
    t) seconds="$OPTARG" ;;
    n) inputs="$OPTARG" ;;
    j) parallel="$OPTARG" ;;
    b) build="$(cd "$OPTARG" && pwd)" ;;
    *) echo "usage: tools/fuzz.sh [-t seconds | -n inputs] [-j targets at once] [-b build folder] [target ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/tests/fuzz/*/corpus; do targets+=("$(basename "$(dirname "$dir")")"); done
fi
for target in "${targets[@]}"; do
  if [ ! -d "$root/tests/fuzz/$target/corpus" ]; then
    echo "fuzz: no target called $target (tests/fuzz/$target/corpus is missing)" >&2
    exit 2
  fi
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "fuzz: $build is not configured; ./test.sh makes it (a sanitized clang build)" >&2
  exit 2
fi
cmake --build "$build" --target fuzz_seeds "${targets[@]/#/fuzz_}"
seeds="$build/tests/fuzz/seeds"
"$build/tests/fuzz/fuzz_seeds" "$seeds"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# A run of a fixed count starts from the seeds alone, not from what earlier runs found.
if [ -n "$inputs" ]; then
  length=(-runs="$inputs" -seed=1)
else
  length=(-max_total_time="$seconds")
fi

# One target for `seconds` or `inputs`; its output goes to <build>/fuzz/<target>.log.
run() {
  local target="$1" work="$build/fuzz/$target" crashes="$root/tests/fuzz/$1/crashes"
  mkdir -p "$work/corpus" "$crashes"
  local found="$work/corpus"
  if [ -n "$inputs" ]; then
    found="$work/fixed"
    rm -rf "$found" && mkdir -p "$found"
  fi
  "$build/tests/fuzz/fuzz_$target" "$found" "$root/tests/fuzz/$target/corpus" "$seeds/$target" \
    "${length[@]}" -max_len=4096 -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$crashes/" >"$work.log" 2>&1
}

declare -A pids
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run "$target" &
  pids[$target]=$!
done

failed=0
printf '%-8s %10s %8s %8s %8s  %s\n' target execs/s cov ft corpus result
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then result=ok; else result=FAILED; failed=1; fi
  log="$build/fuzz/$target.log"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  last="$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
  corpus="$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")"
  printf '%-8s %10s %8s %8s %8s  %s\n' "$target" "${speed:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$result"
  if [ "$result" = FAILED ]; then
    echo "--- $target ($log):" >&2
    grep -E 'ERROR|Broken promise|SUMMARY|Test unit written|^artifact_prefix' "$log" | head -20 >&2 || true
  fi
done
# An empty folder of crashes is no news.
rmdir "$root"/tests/fuzz/*/crashes 2>/dev/null || true
exit "$failed"
