#!/usr/bin/env bash
# Installs what is needed, builds the test build (address and undefined-behaviour sanitizers)
# and runs the whole test suite with ctest. Extra arguments go to ctest (e.g. -R physics).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs="${FORTLINE_JOBS:-$(nproc)}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" "$@"
