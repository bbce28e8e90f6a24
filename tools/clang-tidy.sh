#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over the project's own sources, as the ci preset builds
# them, on every core; warnings are errors. Usage: tools/clang-tidy.sh [-j N]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
[[ "${1:-}" == "-j" && -n "${2:-}" ]] && jobs="$2"
tools/setup.sh
# The ci preset's compile commands, configured apart without precompiled headers (clang cannot
# read the ones g++ makes) and file by file, not in batches, so that each file is checked with only
# what it includes itself.
cmake --preset ci -B build/tidy -DPB_PCH=OFF -DPB_UNITY=OFF >/dev/null
# The engine's and the game's sources (the tests are left out to keep CI short on two cores). The
# build uses GCC, whose warning options clang does not all know.
run-clang-tidy -quiet -j "$jobs" -p build/tidy -extra-arg=-Wno-unknown-warning-option \
  "$PWD/src/" >/tmp/pb-clang-tidy.log 2>&1 || {
  grep -E "error:|warning:" /tmp/pb-clang-tidy.log | sort -u | head -200
  echo "clang-tidy found problems (full output: /tmp/pb-clang-tidy.log)" >&2
  exit 1
}
echo "clang-tidy: clean"
