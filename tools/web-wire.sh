#!/usr/bin/env bash
# Measures the bytes on the wire of the browser page's first visit (run by hand, never by the
# tests), beside a minimal page built the same way as the floor: see web/bench/wire.mjs.
#   tools/web-wire.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-web.sh
tools/web-build.sh >/dev/null
build="${PB_WEB_BUILD_DIR:-build/web}"
# The floor: the minimal page, built the same way.
minimal="$(tools/web-minimal.sh)"
node web/bench/wire.mjs "$build/out" "$minimal"
