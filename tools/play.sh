#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window. Any arguments go to `lexiboo`
# (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build build/release --target lexiboo_desktop -j "$(nproc)"
exec build/release/desktop/lexiboo "$@"
