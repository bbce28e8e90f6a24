#!/usr/bin/env bash
# Start-up to the first drawn battle frame and peak memory of the desktop game, under Xvfb.
#   bench/measure_desktop.sh [runs]
# Needs: xvfb (apt-get install xvfb), a release build (cmake --preset release && cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bin=build/release/puzzle_battle
[[ -x $bin ]] || { echo "build the release preset first" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
Xvfb :97 -screen 0 1080x1920x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=:97
for i in $(seq "$runs"); do
  # PB_TIMING prints the time from process start to the first presented frame.
  PB_TIMING=1 PB_MAX_FRAMES=120 /usr/bin/time -f "peak_rss_kb=%M" "$bin" --scene PlayScene --quest 1 --data-dir "$(mktemp -d)" 2>&1 |
    grep -E 'startup:|peak_rss_kb' | tr '\n' ' '
  echo
done
