#!/usr/bin/env bash
# Whole-program figures for the wordgame binary; prints them, asserts nothing.
#   bench/program/whole-program.sh [path/to/wordgame]
# The window figures need Xvfb (from the xvfb package).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/app/wordgame}
work=$(mktemp -d)
xserver=
cleanup() {
  if [ -n "$xserver" ]; then kill "$xserver" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The loader's overlay has faded out by this frame (its fade lasts 0.67 s at 60 frames a second).
menu_frame=45
window=(env SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$game" --size 540x960)
runs=0

now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Five runs of the command, each on a fresh data folder (a first launch): their times and median in ms.
time_runs() {
  local times=() start
  for _ in 1 2 3 4 5; do
    runs=$((runs + 1))
    start=$(now_ms)
    "$@" --data-dir "$work/data$runs" >/dev/null 2>&1
    times+=($(($(now_ms) - start)))
  done
  echo "  median $(printf '%s\n' "${times[@]}" | median) ms (runs: ${times[*]})"
}

peak_memory() {
  runs=$((runs + 1))
  /usr/bin/time -f "%M" "$@" --data-dir "$work/data$runs" 2>&1 >/dev/null | tail -n 1
}

start_x_server() {
  command -v Xvfb >/dev/null || return 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xserver=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(cat "$work/display")"
}

echo "== start, headless, to the end of the first frame: nothing painted, nothing encoded"
time_runs "$game" --headless --frames 1

echo "== peak resident memory of a headless menu run of 600 frames"
echo "  never painted: $(peak_memory "$game" --headless --frames 600) KiB"
echo "  the last frame painted and encoded to a PNG: $(peak_memory "$game" --headless --frames 600 \
  --screenshot "$work/last.png") KiB"

if ! start_x_server; then
  echo "== window figures skipped: Xvfb is not installed or did not start"
else
  echo "== start to the first frame shown in a window (the loader's opaque overlay), Xvfb, 540x960"
  time_runs "${window[@]}" --frames 1
  echo "== start to the menu visible in a window: frame $menu_frame shown, the loader's overlay faded out"
  echo "  (the frames alone take at least $(((menu_frame - 1) * 1000 / 60)) ms at 60 frames a second)"
  # A replay keeps every frame running: a window at rest (the loader's 2-second wait) would not.
  echo "$menu_frame quit" >"$work/menu.replay"
  time_runs "${window[@]}" --replay "$work/menu.replay"

  echo "== an idle menu window under Xvfb, measured 10 seconds after the loader is gone"
  "${window[@]}" --data-dir "$work/idle" >/dev/null 2>&1 &
  pid=$!
  sleep 4
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  hz=$(getconf CLK_TCK)
  before=$(ticks); sleep 10; after=$(ticks)
  echo "  CPU: $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f %% of one core", 100 * t / hz / 10 }')"
  echo "  peak resident memory, painted in the window: $(awk '/VmHWM/ {print $2}' "/proc/$pid/status") KiB"
  kill -TERM "$pid"
  wait "$pid" || true
fi

echo "== frames per second of a level, logic and drawing offscreen in software"
"$root/bench/medians.sh" "$root/build/release/bench/level_render_bench" --benchmark_min_time=1
