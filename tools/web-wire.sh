#!/usr/bin/env bash
# Measures the bytes on the wire of the browser page's first visit (run by hand, never by the
# tests), beside a minimal page built the same way as the floor: see web/bench/wire.mjs.
#   tools/web-wire.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-web.sh
tools/web-build.sh >/dev/null
build="${PB_WEB_BUILD_DIR:-build/web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The floor: one line of C++ as a page, with the game's optimisation and exception settings.
opt="$(sed -n 's/^PB_WEB_OPT:STRING=//p' "$build/CMakeCache.txt")"
minimal="$build/minimal"
mkdir -p "$minimal"
# shellcheck disable=SC2086  # the level may be several flags
em++ ${opt:--O2} -fwasm-exceptions -sENVIRONMENT=web -sEXIT_RUNTIME=0 web/bench/minimal/minimal.cpp \
  -o "$minimal/game.js"
cp web/bench/minimal/index.html "$minimal/"
node web/compress.mjs "$minimal" >/dev/null

node web/bench/wire.mjs "$build/out" "$minimal"
