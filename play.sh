#!/usr/bin/env bash
# Builds the game (Release) and starts it; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/install-deps.sh"
# A first build is most of a new player's wait: the sources compile in batches over
# precompiled headers (cmake/FirstBuild.cmake). test.sh builds and tests the same configuration.
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBRACKENFALL_UNITY=ON -DBRACKENFALL_PCH=ON >/dev/null
cmake --build "$root/build/release" --target brackenfall brackenfall-devserver
exec "$root/build/release/brackenfall" "$@"
