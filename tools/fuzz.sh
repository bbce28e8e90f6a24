#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, ASan and UBSan) and runs each for a
# short fixed time on its seeds, as many at once as there are cores. Fails on any crash, sanitizer
# report, broken round trip or input that hangs; the input that did it is kept in
# build/fuzz/crashes/.
#   tools/fuzz.sh [SECONDS] [TARGET...]    SECONDS each (default 15); every target unless named
# PB_FUZZ_JOBS=N runs at most N targets at once (default: one a core).
# What each run finds is kept in build/fuzz/corpus/<target>/ and taken up by the next run; the
# seeds (fuzz/corpus/<target>/) are only read.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-15}"
shift || true
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2; }

tools/setup-fuzz.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
out=build/fuzz
rm -rf "$out/crashes" "$out/logs"
mkdir -p "$out/crashes" "$out/logs"

run_one() {
  local t=$1 seconds=$2 out=$3
  [[ -x "$out/fuzz/fuzz_$t" ]] || { echo "no fuzz target '$t'" >"$out/logs/$t.log"; return 1; }
  mkdir -p "$out/corpus/$t"
  # -timeout: an input that takes this long is a hang, a failure like a crash.
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$t-" "$out/corpus/$t" "fuzz/corpus/$t" >"$out/logs/$t.log" 2>&1
}
export -f run_one

failed=()
status=$(printf '%s\n' "${targets[@]}" |
  xargs -P "${PB_FUZZ_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$1" "$2" "$3" && echo "ok {}" || echo "FAILED {}"' _ {} "$seconds" "$out")
echo "$status" | sort
while read -r word t; do
  [[ "$word" == FAILED ]] && failed+=("$t")
done <<<"$status"
if [[ ${#failed[@]} -gt 0 ]]; then
  for t in "${failed[@]}"; do
    echo "--- $t ($out/logs/$t.log)" >&2
    grep -E -A30 "^broken:|ERROR: |runtime error|SUMMARY" "$out/logs/$t.log" | head -60 >&2 || tail -30 "$out/logs/$t.log" >&2
  done
  ls "$out"/crashes/* >&2 2>/dev/null || true
  echo "fuzzing found faults in: ${failed[*]} (replay one: $out/fuzz/fuzz_TARGET FILE)" >&2
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets, ${seconds} s each, nothing found"
