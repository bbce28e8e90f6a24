# Sourced by the desktop benchmarks: starts Xvfb on $PB_BENCH_DISPLAY (or the display given) with a
# phone-shaped screen, makes a work folder ($work), and stops and removes both when the script ends.
#   source bench/start_xvfb.sh :97
command -v Xvfb >/dev/null || { echo "Xvfb missing: run bench/setup-bench.sh" >&2; exit 1; }
display=${PB_BENCH_DISPLAY:-$1}
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [[ -S /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy
