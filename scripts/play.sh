#!/usr/bin/env bash
# Builds the game (release) and starts it. Without a display it runs headless and says so.
# Extra arguments go to the game, e.g. scripts/play.sh --data-dir /tmp/tessarine-saves
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/tessarine "$@"
