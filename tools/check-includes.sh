#!/usr/bin/env bash
# Refuses an include that climbs out of its folder ("../x.hpp", "a/../b.hpp", "./x.hpp"): every
# project header is named from an include root (src/ through the layer's links, tests/), so that
# the layers' include roots decide what a file may see. Usage: tools/check-includes.sh [DIR...]
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=("$@")
[[ ${#dirs[@]} -eq 0 ]] && dirs=(src tests bench fuzz)
found=$(grep -rnE --include='*.cpp' --include='*.hpp' --include='*.h' --include='*.cc' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\.?/|[^">]*/\.\.?/)' "${dirs[@]}" || true)
if [[ -n "$found" ]]; then
  echo "$found"
  echo "relative includes: name the header from its include root (\"battle/board.hpp\", not \"../battle/board.hpp\")" >&2
  exit 1
fi
echo "includes: no relative paths"
