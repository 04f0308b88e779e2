#!/usr/bin/env bash
# Whole-program figures for the wordgame binary beside KDE's Kanagram under
# the same virtual display; prints them, asserts nothing.
#   bench/program/whole-program.sh [path/to/wordgame]
# The window figures need Xvfb (from the xvfb package); Kanagram is installed
# through apt-get when it is missing, and left out, saying so, when it cannot be.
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
size=1080x1920
window=(env SDL_AUDIODRIVER=dummy "$game" --size "$size")

now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs of the command, each on a fresh data folder (a first launch; a copy of $returning when it is
# set): their times in ms, one a line.
returning=
run_times() {
  local count=$1 start data
  shift
  for _ in $(seq "$count"); do
    # Its own folder: a count kept in a variable would not outlive the $(...) that calls this.
    data=$(mktemp -u "$work/data.XXXXXX")
    if [ -n "$returning" ]; then cp -r "$returning" "$data"; fi
    start=$(now_ms)
    "$@" --data-dir "$data" >/dev/null 2>&1
    echo $(($(now_ms) - start))
  done
}

time_runs() {
  local times
  times=$(run_times 5 "$@")
  echo "  median $(median <<<"$times") ms (runs: $(echo $times))"
}

peak_memory() {
  /usr/bin/time -f "%M" "$@" --data-dir "$(mktemp -u "$work/data.XXXXXX")" 2>&1 >/dev/null | tail -n 1
}

start_x_server() {
  command -v Xvfb >/dev/null || return 1
  # -noreset: a desktop's server outlives its clients; a reset after each probe's disconnect would
  # delay the next program's connection by whatever the reset takes.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xserver=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(cat "$work/display")"
}

install_kanagram() {
  command -v kanagram >/dev/null && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends kanagram \
    >"$work/kanagram-install.log" 2>&1
}

# CPU share over 30 seconds and peak resident memory of a running process, 6 seconds after it started.
# CPU time is the scheduler's, in nanoseconds, thread by thread (a thread that ends on the way is
# left out): the ticks of /proc/PID/stat count 1/100 s, and three in 30 s are the 0.1 % goal.
idle_seconds=30
idle_figures() {
  local pid=$1 before after
  sleep 6
  cpu_by_thread() {
    local file
    for file in /proc/"$pid"/task/*/schedstat; do
      echo "$(basename "$(dirname "$file")") $(cut -d' ' -f1 "$file" 2>/dev/null)"
    done
  }
  before=$(cpu_by_thread); sleep "$idle_seconds"; after=$(cpu_by_thread)
  idle_cpu=$(awk -v s="$idle_seconds" 'NR == FNR { was[$1] = $2; next } $2 != "" { ns += $2 - was[$1] }
    END { printf "%.3f", 100 * ns / 1e9 / s }' <(echo "$before") <(echo "$after"))
  peak_kib=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
}

# Milliseconds from exec until the display has a window named like $1.
window_appears_ms() {
  local name=$1 start pid
  shift
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 2000); do
    if xwininfo -root -tree 2>/dev/null | grep -qi "$name"; then break; fi
    sleep 0.005
  done
  echo $(($(now_ms) - start))
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# The median of five starts, with every run's time: one start says little on a shared machine.
first_window_ms() {
  local times
  times=$(for _ in 1 2 3 4 5; do window_appears_ms "$@"; done)
  echo "$(median <<<"$times") ms (runs: $(echo $times))"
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
  echo "== start to the first frame shown in a window (the loader's opaque overlay) and quit, Xvfb, $size"
  time_runs "${window[@]}" --frames 1
  echo "== start to the menu visible in a window: frame $menu_frame shown, the loader's overlay faded out"
  echo "  (the frames alone take at least $(((menu_frame - 1) * 1000 / 60)) ms at 60 frames a second)"
  # A replay keeps every frame running: a window at rest (the loader's 2-second wait) would not.
  echo "$menu_frame quit" >"$work/menu.replay"
  time_runs "${window[@]}" --replay "$work/menu.replay"

  echo "== frames per second of the window while the menu's pages follow a finger, $size"
  # A returning player's menu: at a first start the how-to would lie over the pages.
  "$game" --headless --frames "$menu_frame" --data-dir "$work/returning" >/dev/null 2>&1
  echo "60 quit" >"$work/short.replay"
  { echo "60 down 900 1000"; for f in $(seq 61 359); do echo "$f move $((900 - (f - 60) * 2)) 1000"; done
    echo "360 up 300 1000"; echo "361 quit"; } >"$work/drag.replay"
  short=$(returning="$work/returning" run_times 3 "${window[@]}" --replay "$work/short.replay" | median)
  long=$(returning="$work/returning" run_times 3 "${window[@]}" --replay "$work/drag.replay" | median)
  echo "  $(awk -v f=301 -v ms=$((long - short)) 'BEGIN { printf "%.1f", f * 1000 / ms }') frames a second" \
    "(301 frames took $((long - short)) ms beyond the same start)"

  "${window[@]}" --data-dir "$work/idle" >/dev/null 2>&1 &
  pid=$!
  idle_figures "$pid"
  game_cpu=$idle_cpu game_peak=$peak_kib
  kill -TERM "$pid"
  wait "$pid" || true
  game_window=$(first_window_ms "Слова" "${window[@]}" --data-dir "$work/window")

  if install_kanagram; then
    export HOME="$work/kanagram-home" XDG_RUNTIME_DIR="$work/kanagram-run"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    kanagram >/dev/null 2>&1 &
    pid=$!
    idle_figures "$pid"
    kanagram_cpu=$idle_cpu kanagram_peak=$peak_kib
    kill -TERM "$pid"
    wait "$pid" || true
    kanagram_window=$(first_window_ms "kanagram" kanagram)
  else
    echo "== Kanagram could not be installed (apt-get failed, see below); its figures are left out"
    tail -n 3 "$work/kanagram-install.log" | sed 's/^/  /'
    kanagram_cpu="-" kanagram_peak="-" kanagram_window="-"
  fi
  echo "== side by side under one Xvfb ($size): wordgame | Kanagram"
  echo "  CPU at rest over $idle_seconds s, 6 s after start: $game_cpu % | $kanagram_cpu % of one core"
  echo "  peak resident memory: $game_peak | $kanagram_peak KiB"
  echo "  exec to its window on the display, median of five: $game_window | $kanagram_window"
fi

echo "== a level frame (logic and drawing) and the whole menu painted, offscreen in software, 1080x1920"
"$root/bench/medians.sh" "$root/build/release/bench/level_render_bench" --benchmark_min_time=1
echo "== the whole menu painted, in five processes: on a shared machine one process's figure can be twice another's"
menu_runs=$(for _ in 1 2 3 4 5; do
  "$root/bench/medians.sh" "$root/build/release/bench/level_render_bench" --benchmark_min_time=1 \
    --benchmark_filter=MenuFramePainted
done)
for name in $(awk '{ print $1 }' <<<"$menu_runs" | sort -u); do
  times=$(awk -v name="$name" '$1 == name { print $2 }' <<<"$menu_runs")
  unit=$(awk -v name="$name" '$1 == name { print $3; exit }' <<<"$menu_runs")
  echo "  $name median $(median <<<"$times") $unit (processes: $(echo $times))"
done
echo "== a routed tap and frames of the level scene"
"$root/bench/medians.sh" "$root/build/release/bench/level_scene_bench" --benchmark_min_time=1
