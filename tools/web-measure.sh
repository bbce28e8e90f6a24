#!/usr/bin/env bash
# Measures the browser page in headless Chromium (run by hand, never by the tests): download size,
# time to the first drawn title frame, battle frame times. See web/bench/measure.mjs.
#   tools/web-measure.sh [phone|profile|start]
# phone: a battle at a phone's pace instead, the CPU slowed 4 x against the same page unthrottled,
# touch drags (web/bench/phone_battle.mjs). profile: that battle's main thread, where its time goes
# (web/bench/phone_profile.mjs). start: the page's start, a first and a second visit, beside the
# minimal page (web/bench/start.mjs). PB_WEB_NO_BUILD=1 measures the page as built.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-web.sh
[[ -n "${PB_WEB_NO_BUILD:-}" ]] || tools/web-build.sh >/dev/null
if [[ "${1:-}" == start ]]; then
  minimal="$(tools/web-minimal.sh)"
  exec node web/bench/start.mjs "${PB_WEB_BUILD_DIR:-build/web}/out" "$minimal"
fi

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
if [[ "${1:-}" == phone ]]; then
  PB_WEB_URL="$url" node web/bench/phone_battle.mjs
elif [[ "${1:-}" == profile ]]; then
  PB_WEB_URL="$url" node web/bench/phone_profile.mjs
else
  PB_WEB_URL="$url" node web/bench/measure.mjs "${PB_WEB_BUILD_DIR:-build/web}/out"
fi
