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

# The home-screen icons, drawn by the game's own art code: a small native tool, built here in seconds.
icons_tool="$build/tools/pb_icons"
icon_src=(src/app/icons_main.cpp src/art/app_icon.cpp src/art/raster.cpp)
if [[ ! -x "$icons_tool" || -n "$(find "${icon_src[@]}" src/art/app_icon.hpp src/art/raster.hpp -newer "$icons_tool")" ]]; then
  mkdir -p "$build/tools"
  "${PB_NATIVE_CXX:-c++}" -std=c++20 -O2 -Isrc "${icon_src[@]}" -lz -o "$icons_tool"
fi
rm -rf "$build/out/icons"
mkdir -p "$build/out/icons"
"$icons_tool" "$build/out/icons" 32 180 192 512
# What makes the page installable and playable offline: its manifest and its service worker, stamped
# with the version of exactly these files.
cp web/manifest.webmanifest "$build/out/"
node web/stamp-sw.mjs "$build/out"
# Every file that compresses, compressed beside it once here, for a server to send as it is.
node web/compress.mjs "$build/out"
echo "page: $build/out"
