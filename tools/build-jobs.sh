#!/usr/bin/env bash
# Prints how many jobs a build or a test run may start at once on this machine: one per GB
# of memory available now (a compiler of the sanitized build takes up to 0.8 GB), at least 1
# and at most the number of cores. An explicit CMAKE_BUILD_PARALLEL_LEVEL wins.
set -euo pipefail

if [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
  echo "$CMAKE_BUILD_PARALLEL_LEVEL"
  exit 0
fi

cores="$(nproc)"
available_kb="$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)"
jobs=$(( ${available_kb:-0} / (1024 * 1024) ))
if [ "$jobs" -gt "$cores" ]; then jobs="$cores"; fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
echo "$jobs"
