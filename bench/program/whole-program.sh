#!/usr/bin/env bash
# Whole-program figures for the wordgame binary; prints them, asserts nothing.
#   bench/program/whole-program.sh [path/to/wordgame]
# Needs xvfb-run for the idle-window figure (from the xvfb package).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/app/wordgame}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ms() { date +%s%3N; }

echo "== start to the first rendered menu frame, offscreen (5 runs, ms)"
for run in 1 2 3 4 5; do
  start=$(now_ms)
  "$game" --headless --frames 1 --data-dir "$work/start$run" --screenshot "$work/first.png" 2>/dev/null
  echo "  run $run: $(( $(now_ms) - start ))"
done

echo "== peak memory of a headless menu run of 600 frames"
/usr/bin/time -f "  peak resident set: %M KiB" \
  "$game" --headless --frames 600 --data-dir "$work/memory" 2>&1 >/dev/null | grep "peak resident"

echo "== CPU use of an idle menu window under Xvfb over 10 seconds"
if command -v xvfb-run >/dev/null; then
  SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --size 540x960 --data-dir "$work/idle" 2>/dev/null &
  runner=$!
  sleep 4  # the loader's fade is over by then
  pid=$(pgrep -n -f "$game --size 540x960" || true)
  if [ -n "$pid" ]; then
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    hz=$(getconf CLK_TCK)
    before=$(ticks); sleep 10; after=$(ticks)
    echo "  CPU: $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f %% of one core", 100 * t / hz / 10 }')"
    grep VmHWM "/proc/$pid/status" | sed 's/^/  window peak memory: /'
    kill -TERM "$pid"
  else
    echo "  the window did not start"
  fi
  wait "$runner" || true
else
  echo "  skipped: xvfb-run is not installed"
fi

echo "== frames per second of a level, drawn offscreen in software"
"$root/build/release/bench/level_render_bench" --benchmark_min_time=2 2>/dev/null | tail -n +4
