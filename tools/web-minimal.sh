#!/usr/bin/env bash
# Builds the minimal page (web/bench/minimal/: one line of C++ that Emscripten makes a page of, with the
# game's optimisation and exception settings) beside the built page, the floor of the page's
# measurements, and prints its folder.
#   tools/web-minimal.sh        (after tools/web-build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${PB_WEB_BUILD_DIR:-build/web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
opt="$(sed -n 's/^PB_WEB_OPT:STRING=//p' "$build/CMakeCache.txt")"
minimal="$build/minimal"
mkdir -p "$minimal"
# shellcheck disable=SC2086  # the level may be several flags
em++ ${opt:--O2} -fwasm-exceptions -sENVIRONMENT=web -sEXIT_RUNTIME=0 web/bench/minimal/minimal.cpp \
  -o "$minimal/game.js" >&2
cp web/bench/minimal/index.html "$minimal/"
node web/compress.mjs "$minimal" >/dev/null
echo "$minimal"
