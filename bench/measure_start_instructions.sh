#!/usr/bin/env bash
# Instructions (callgrind) from the start to the battle's first frame, headless: with no data folder
# (every picture made, the run tests make), with a fresh data folder (made and kept in its cache/),
# and again with that folder (the pictures read from the cache), against `--version` in the same run
# as the floor. Usage: bench/measure_start_instructions.sh [GAME]  (default build/release/puzzle_battle)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/puzzle_battle}
command -v valgrind >/dev/null || { echo "valgrind is missing: bench/setup-bench.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
battle=(--headless --scene PlayScene --quest 1 --frames 1)

instructions() {  # name, then the game's arguments
  local name=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" "$game" "$@" >/dev/null 2>"$work/$name.err"
  awk '/^summary:/ {printf "%.1f", $2 / 1e6}' "$work/$name.out"
}

floor=$(instructions version --version)
none=$(instructions none "${battle[@]}")
cold=$(instructions cold "${battle[@]}" --data-dir "$work/data")
warm=$(instructions warm "${battle[@]}" --data-dir "$work/data")
printf '%-44s %10s M\n' "--version (floor)" "$floor" "battle's first frame, no data folder" "$none" \
  "battle's first frame, fresh data folder" "$cold" "battle's first frame, its cache found" "$warm"
printf '%-44s %10s\n' "cache folder" "$(du -sh "$work/data/cache" | cut -f1)"
