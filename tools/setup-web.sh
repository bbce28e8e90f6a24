#!/usr/bin/env bash
# Installs what the browser page needs on top of tools/setup.sh: Debian's Emscripten (with the
# JavaScript parser it runs under Node.js), Chromium for the page's tests, and the tests' one npm
# package (playwright-core, which drives that Chromium; it downloads no browser of its own).
set -euo pipefail
cd "$(dirname "$0")/.."

extra=(emscripten node-acorn chromium)
# Node.js and npm may come from elsewhere than Debian (with npm inside): only add what is missing.
command -v node >/dev/null 2>&1 || extra+=(nodejs)
command -v npm >/dev/null 2>&1 || extra+=(npm)
PB_SETUP_EXTRA="${PB_SETUP_EXTRA:-} ${extra[*]}" tools/setup.sh

# The tests' packages, exactly as locked; again only when they are missing or the lock changed.
if [[ ! -f web/node_modules/.package-lock.json || web/package-lock.json -nt web/node_modules/.package-lock.json ]]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
