#!/usr/bin/env bash
# Installs what is needed, builds the release build and starts the game on its offline
# defaults. Extra arguments go to `fortline` (e.g. ./play.sh --data-dir /tmp/fortline-save).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${FORTLINE_JOBS:-$(nproc)}" --target fortline
exec ./build/release/app/fortline "$@"
