#!/usr/bin/env bash
# The game's own share of start-up and memory on the desktop, under Xvfb, measured against a minimal SDL2
# program (bench/minimal_window.cpp) that opens the same window with a renderer and presents frames.
# The two run in turn (game, minimal, game, ...) in one Xvfb, so that a drift of the machine's speed
# touches both alike; each figure is given as min / median / max, and the game's own share as the
# median of the pairwise differences.
#   bench/measure_desktop.sh [pairs] [--textured]      (default 7 pairs, at least 5)
# --textured: the minimal program also draws one small texture a frame (PB_MINIMAL_TEXTURE=1), so
# that what the display driver costs for any textured drawing is not counted as the game's either.
# Figures:
#   startup_ms  process start (the shell's clock just before exec) to the first presented frame of the
#               battle scene (PB_TIMING=1 prints it)
#   rss_mib     peak resident memory over 120 frames of the battle (PB_MAX_FRAMES=120; /usr/bin/time)
# Needs a release build (cmake --preset release && cmake --build --preset release -j8) and Xvfb
# (bench/setup-bench.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-7}
textured=0
[[ "${2:-}" == "--textured" ]] && textured=1
((pairs >= 5)) || { echo "at least 5 pairs" >&2; exit 2; }
# PB_BENCH_GAME: another build of the game to measure (an older commit's, for a before and after).
game=${PB_BENCH_GAME:-build/release/puzzle_battle}
yard=build/release/minimal_window
for b in "$game" "$yard"; do [[ -x $b ]] || { echo "missing $b: build the release preset first" >&2; exit 1; }; done
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time missing (Debian package time)" >&2; exit 1; }

source bench/start_xvfb.sh :97
export PB_TIMING=1 PB_MAX_FRAMES=120

# One run: prints "<startup ms> <peak rss KiB>".
run() {
  local log=$work/run.log data
  data=$(mktemp -d "$work/data.XXXX")
  # The clock is read by the shell that then becomes the program (exec), so the figure includes
  # loading the program and its libraries.
  /usr/bin/time -f "peak_rss_kb=%M" -o "$work/time.txt" \
    bash -c 'PB_LAUNCHED_AT=$EPOCHREALTIME exec "$@"' _ "$@" --data-dir "$data" >"$log" 2>&1 || true
  local ms kb
  ms=$(sed -n 's/^startup: first frame presented \([0-9.]*\) ms.*/\1/p' "$log" | head -1)
  kb=$(sed -n 's/^peak_rss_kb=\([0-9]*\)/\1/p' "$work/time.txt")
  [[ -n $ms && -n $kb ]] || { echo "a run failed:" >&2; cat "$log" >&2; exit 1; }
  echo "$ms $kb"
}
game_run() { run "$game" --scene PlayScene --quest 1; }
yard_run() { PB_MINIMAL_TEXTURE=$textured run "$yard"; }

game_run >/dev/null  # warm-up: page cache, font cache, Xvfb's first client
yard_run >/dev/null
: >"$work/pairs"
for i in $(seq "$pairs"); do
  read -r gms gkb < <(game_run)
  read -r yms ykb < <(yard_run)
  echo "$gms $gkb $yms $ykb" >>"$work/pairs"
  printf 'pair %d: game %7.1f ms %7.1f MiB   minimal %7.1f ms %7.1f MiB\n' "$i" "$gms" "$(bc -l <<<"$gkb/1024")" \
    "$yms" "$(bc -l <<<"$ykb/1024")"
done

# min / median / max of one column of numbers.
stats() { sort -g | awk '{v[NR]=$1} END {m = NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2; printf "%8.1f %8.1f %8.1f", v[1], m, v[NR]}'; }
echo
((textured)) && echo "(the minimal program draws one texture a frame)"
printf '%-34s %8s %8s %8s\n' "figure (${pairs} pairs)" min median max
printf '%-34s %s\n' "startup_ms game" "$(awk '{print $1}' "$work/pairs" | stats)"
printf '%-34s %s\n' "startup_ms minimal" "$(awk '{print $3}' "$work/pairs" | stats)"
printf '%-34s %s\n' "startup_ms game's own (pairwise)" "$(awk '{print $1-$3}' "$work/pairs" | stats)"
printf '%-34s %s\n' "rss_mib game" "$(awk '{print $2/1024}' "$work/pairs" | stats)"
printf '%-34s %s\n' "rss_mib minimal" "$(awk '{print $4/1024}' "$work/pairs" | stats)"
printf '%-34s %s\n' "rss_mib game's own (pairwise)" "$(awk '{print ($2-$4)/1024}' "$work/pairs" | stats)"
