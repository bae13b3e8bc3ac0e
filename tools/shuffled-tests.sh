#!/usr/bin/env bash
# Runs every test program of a build once with all of its tests in one process, in an order
# shuffled by one seed, so that a test which only passes after (or without) another fails.
# CTest runs each test in a process of its own and never sees such an order dependence.
#
#   tools/shuffled-tests.sh [-j programs at once] [-s seed] [-t seconds per program] build-folder [program ...]
#
# The seed (random when not given) is printed first; a failure prints the command that
# replays it. Each program runs in an empty working folder with an empty HOME, as a user's
# machine would run it, and fails when it leaves anything in either (apart from HOME's
# .cache, which system libraries fill): tests keep their files in temporary folders.
# Defaults: 3 programs at once, 1800 seconds each, every test_* program of <build>/tests.
# Exit status 1 when a program failed or littered.
set -euo pipefail

jobs=3
seed=$((RANDOM % 99999 + 1))
limit=1800
while getopts "j:s:t:" option; do
  case "$option" in
    j) jobs="$OPTARG" ;;
    s) seed="$OPTARG" ;;
    t) limit="$OPTARG" ;;
    *) echo "usage: tools/shuffled-tests.sh [-j programs at once] [-s seed] [-t seconds] build-folder [program ...]" >&2
       exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ] || [ ! -d "$1/tests" ]; then
  echo "shuffled-tests: give a build folder that holds tests/ (./test.sh makes build/sanitize)" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
shift
programs=()
if [ $# -gt 0 ]; then
  for name in "$@"; do programs+=("$build/tests/$name"); done
else
  while IFS= read -r program; do programs+=("$program"); done \
    < <(find "$build/tests" -maxdepth 1 -type f -executable -name 'test_*' | sort)
fi
if [ ${#programs[@]} -eq 0 ]; then
  echo "shuffled-tests: no test programs in $build/tests" >&2
  exit 2
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/shuffled-tests.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
echo "shuffled-tests: ${#programs[@]} programs, seed $seed (replay: tools/shuffled-tests.sh -s $seed $build)"

# One program: its log, and a line in <scratch>/failed when it failed or littered.
run_one() {
  local program="$1" name work home log status
  name="$(basename "$program")"
  work="$scratch/$name/work"
  home="$scratch/$name/home"
  log="$scratch/$name.log"
  mkdir -p "$work" "$home"
  status=0
  (cd "$work" && env -u XDG_DATA_HOME HOME="$home" SDL_AUDIODRIVER=dummy \
     timeout "$limit" "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) > "$log" 2>&1 || status=$?
  local littered
  littered="$( (cd "$work" && find . -mindepth 1 -maxdepth 2; cd "$home" && find . -mindepth 1 -maxdepth 2 \
                 -not -path './.cache' -not -path './.cache/*' | sed 's|^\./|HOME/|') | sort)"
  if [ "$status" -ne 0 ]; then
    echo "FAILED $name (status $status): $program --gtest_shuffle --gtest_random_seed=$seed"
    grep -E '^\[  FAILED  \]|Failure|ERROR: AddressSanitizer|runtime error|Timeout|terminate' "$log" | head -40 || true
    tail -n 5 "$log"
    echo "$name" >> "$scratch/failed"
  elif [ -n "$littered" ]; then
    echo "FAILED $name: it left files in its working folder or home:"
    echo "$littered" | head -20
    echo "$name" >> "$scratch/failed"
  else
    echo "ok $name"
  fi
}

for program in "${programs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$program" &
done
wait

if [ -f "$scratch/failed" ]; then
  echo "shuffled-tests: $(wc -l < "$scratch/failed") of ${#programs[@]} programs failed with seed $seed"
  exit 1
fi
echo "shuffled-tests: all ${#programs[@]} programs passed with seed $seed"
