#!/usr/bin/env bash
# The desktop's frame work in a battle, on two cores with the software GL driver (llvmpipe) under
# Xvfb: battle_bench's BM_DesktopBattleFrames, run N times (default 5), each run a whole battle
# played by the bot in the game's 540 x 960 window with each frame's drawing and present timed,
# against a floor in the same run (a window-sized picture drawn and presented). Prints each run's
# figures, their medians, and the load average before and after.
#   bench/measure_desktop_frames.sh [runs]
# PB_BENCH_BATTLE=path measures another build's battle_bench (an older commit's, for a before and
# after). Needs a release build and Xvfb (bench/setup-bench.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bench=${PB_BENCH_BATTLE:-build/release/battle_bench}
[[ -x $bench ]] || { echo "missing $bench: build the release preset first" >&2; exit 1; }
cores=${PB_BENCH_CORES:-0,1}

source bench/start_xvfb.sh :96
# llvmpipe's rasteriser threads follow the cores it may use; say so anyway.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$work/runs"
for i in $(seq "$runs"); do
  taskset -c "$cores" "$bench" --benchmark_filter=BM_DesktopBattleFrames --benchmark_format=json \
    >"$work/run.json" 2>"$work/run.err" || { cat "$work/run.err" >&2; exit 1; }
  line=$(python3 - "$work/run.json" <<'PY'
import json, sys
b = json.load(open(sys.argv[1]))["benchmarks"][0]
if b.get("error_occurred"): sys.exit("the bench failed: " + b.get("error_message", "?"))
print(*(f"{b[k]:.3f}" for k in ("battle_p50_ms", "battle_p99_ms", "floor_p50_ms", "floor_p99_ms", "p50_ratio")))
PY
)
  echo "$line" >>"$work/runs"
  read -r a b c d e <<<"$line"
  printf 'run %d: battle p50 %s ms p99 %s ms   floor p50 %s ms p99 %s ms   p50 ratio %s\n' "$i" "$a" "$b" "$c" "$d" "$e"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
median() { sort -g | awk '{v[NR]=$1} END {printf "%.2f", NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
printf 'median of %d runs: battle p50 %s ms p99 %s ms   floor p50 %s ms p99 %s ms   p50 ratio %s\n' "$runs" \
  "$(awk '{print $1}' "$work/runs" | median)" "$(awk '{print $2}' "$work/runs" | median)" \
  "$(awk '{print $3}' "$work/runs" | median)" "$(awk '{print $4}' "$work/runs" | median)" \
  "$(awk '{print $5}' "$work/runs" | median)"
