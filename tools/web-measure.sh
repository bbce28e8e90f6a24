#!/usr/bin/env bash
# Measures the browser page in headless Chromium (run by hand, never by the tests): download size,
# time to the first drawn title frame, battle frame times. See web/bench/measure.mjs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-web.sh
tools/web-build.sh >/dev/null

log="$(mktemp)"
node web/serve.mjs --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 1 100); do
  url="$(sed -n 's/^serving \(http:[^ ]*\)$/\1/p' "$log")"
  [[ -n "$url" ]] && break
  sleep 0.1
done
[[ -n "${url:-}" ]] || { echo "web-measure: the server did not start" >&2; cat "$log" >&2; exit 1; }
PB_WEB_URL="$url" node web/bench/measure.mjs "${PB_WEB_BUILD_DIR:-build/web}/out"
