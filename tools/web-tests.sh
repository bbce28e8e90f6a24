#!/usr/bin/env bash
# Builds the browser page, serves it on a free port of 127.0.0.1, plays it in headless Chromium
# (web/tests/*.test.mjs, through playwright-core) and stops the server.
#   tools/web-tests.sh [test file...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-web.sh
tools/web-build.sh

root="$(realpath "${PB_WEB_BUILD_DIR:-build/web}/out")"
export PB_WEB_ROOT="$root"  # the tests that serve a copy of the page (a new version) start from it
log="$(mktemp)"
node web/serve.mjs --port 0 --root "$root" >"$log" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$log"
}
trap cleanup EXIT

url=""
for _ in $(seq 1 100); do
  url="$(sed -n 's/^serving \(http:[^ ]*\)$/\1/p' "$log")"
  [[ -n "$url" ]] && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[[ -n "$url" ]] || { echo "web-tests: the server did not start" >&2; cat "$log" >&2; exit 1; }
echo "web-tests: page at $url"

tests=("$@")
[[ ${#tests[@]} -gt 0 ]] || tests=(web/tests/*.test.mjs)
# One browser at a time (Node.js before 20.10, Debian's own, has neither option and runs the files
# side by side).
flags=()
if node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 20 || (a === 20 && b >= 10) ? 0 : 1)'; then
  flags=(--test-concurrency=1 --test-timeout=300000)
fi
PB_WEB_URL="$url" node --test "${flags[@]}" "${tests[@]}"
