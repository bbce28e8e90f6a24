#!/usr/bin/env bash
# Builds the browser page into build/web/out (index.html, game.js, game.wasm) with Emscripten.
#   tools/web-build.sh [extra cmake -D options]
# Run tools/setup-web.sh first on a fresh machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's Emscripten finds its JavaScript parser through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
build="${PB_WEB_BUILD_DIR:-build/web}"
emcmake cmake -S . -B "$build" -DPB_WEB=ON -DPB_BUILD_TESTS=OFF -DPB_BUILD_DESKTOP=OFF "$@" >/dev/null
cmake --build "$build" -j"${PB_JOBS:-$(nproc)}" --target game
echo "page: $build/out"
