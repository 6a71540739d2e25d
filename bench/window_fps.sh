#!/usr/bin/env bash
# Window frame rate of the menu and the mission per quality level, measured in the real window.
#   bench/window_fps.sh [options] BIN [BIN2 ...]
#     -d DISPLAY   use this X display (default: start Xvfb 1280x720x24 on a free one)
#     -n FRAMES    measured frames per run (default 600)
#     -r RUNS      runs of every case (default 5); cases and binaries are interleaved run by run
#     -w SECONDS   warm-up after the scene is shown, before the measured frames (default 2)
#     -c CASES     cases, e.g. "menu:1 mission:3" (default: menu and mission at levels 1..4)
#     -s DIR       also write a screenshot per case and binary into DIR (taken on the first run)
#     -p           also count the fragments pass by pass (shadows, terrain, trees, props, moving, sky, ...,
#                  ui) and print their medians per pixel; the counting waits for the rasteriser every
#                  frame, so the frame rates of such a run are not comparable
#     --cores LIST pin the game to that many cores, e.g. "2" or "all,2" (default all): taskset on the last
#                  N cores this script may use, and the rasteriser (llvmpipe) gets N threads; one table
#                  per entry
# Each result is "fps / CPU ms per frame / busy ms per frame / draw calls / fragments per pixel"; the
# mission holds 60 fps by design, so its busy time (print-fps, when the binary has it) tells the headroom
# under that cap. Draw calls and fragment shader invocations per screen pixel are the renderer's means over
# the measured frames (- when the binary or the driver cannot count them).
# Builds nothing. Several binaries are compared A/B: each round plays every case on each of them.
# The time of N frames is read between two lines the scenario prints, stamped as they arrive, so start-up
# and scene loading stay outside it. Prints the median frames per second of each case and binary.
set -uo pipefail

display=""
frames=600
runs=5
warmup=2
cases="menu:1 menu:2 menu:3 menu:4 mission:1 mission:2 mission:3 mission:4"
shots=""
bypass=0
coreset="all"
usage() { sed -n "2,23p" "$0" >&2; exit 2; }
# The one long option, taken out before getopts sees the rest.
args=()
while (($#)); do
  case $1 in
    --cores) (($# >= 2)) || usage; coreset=$2; shift 2 ;;
    --cores=*) coreset=${1#--cores=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
set -- "${args[@]}"
while getopts "d:n:r:w:c:s:ph" opt; do
  case $opt in
    d) display=$OPTARG ;;
    n) frames=$OPTARG ;;
    r) runs=$OPTARG ;;
    w) warmup=$OPTARG ;;
    c) cases=$OPTARG ;;
    s) shots=$OPTARG ;;
    p) bypass=1 ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
(($# >= 1)) || usage
bins=()
for b in "$@"; do
  [[ -x $b ]] || { echo "window_fps: not an executable: $b" >&2; exit 2; }
  bins+=("$(realpath "$b")")
done
[[ -z $shots ]] || { mkdir -p "$shots" && shots=$(realpath "$shots"); }

# The cores this script may run on, one number a line.
allowed_cpus() {
  local list
  list=$(taskset -pc $$ 2>/dev/null) || { seq 0 $(($(nproc) - 1)); return; }
  list=${list##*: }
  tr ',' '\n' <<<"$list" | awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) print i; else print $1 }'
}
mapfile -t cpus < <(allowed_cpus)
coresets=()
for n in ${coreset//,/ }; do
  if [[ $n == all ]]; then
    coresets+=(all)
  elif [[ $n =~ ^[1-9][0-9]*$ ]] && ((n <= ${#cpus[@]})); then
    command -v taskset >/dev/null || { echo "window_fps: --cores needs taskset" >&2; exit 1; }
    coresets+=("$n")
  else
    echo "window_fps: --cores takes all or 1..${#cpus[@]}, not $n" >&2
    exit 2
  fi
done
((${#coresets[@]})) || usage
# The command prefix that pins to N cores: the last N, away from the first ones other jobs favour.
pin_prefix() {
  [[ $1 == all ]] && return
  local picked
  picked=$(printf '%s\n' "${cpus[@]}" | tail -n "$1" | paste -sd,)
  printf 'taskset -c %s env LP_NUM_THREADS=%s' "$picked" "$1"
}

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if [[ -z $display ]]; then
  command -v Xvfb >/dev/null || { echo "window_fps: no display given and no Xvfb" >&2; exit 1; }
  n=90
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  display=":$n"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
fi

# The scenario of one case: choose the level through the menu, reach the scene, warm up, then the
# measured frames between two marker lines.
write_script() {
  local scene=$1 level=$2 shot=$3 timed=$4
  echo "call MenuCamera MainMenu.QualitySetting $level"
  # The menu shows its loading panel for the first seconds.
  echo "wait 3"
  if [[ $scene == mission ]]; then
    echo "click Canvas/Panels/MainMenu/Column/Play"
    echo "click Canvas/Panels/SelectLevelsnow/Cards/Card1/Play"
    echo "wait 7"
    echo "call Canvas/ControlPanel/CameraButton CameraViewSwitch.ShowView 0"
  fi
  echo "wait $warmup"
  [[ -n $shot ]] && echo "screenshot $shot"
  echo "print-pref QualitySettings"
  echo "frames $frames"
  echo "print-pref QualitySettings"
  ((timed)) && echo "print-fps $frames"
}

# 1 when the binary knows the print-fps word (the window's own median frame and busy times).
knows_print_fps() {
  printf 'print-fps 1\n' >"$work/probe.hhs"
  local out
  out=$(ALSOFT_DRIVERS=null "$1" --headless --prefs "$work/probe.sqlite3" --run "$work/probe.hhs" 2>&1)
  [[ $out != *"unknown command 'print-fps'"* ]]
}

# CPU seconds the process and all its threads (the rasteriser's included) have used so far.
cpu_seconds() {
  local stat
  stat=$(<"/proc/$1/stat") || return
  stat=${stat##*) }
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($12 + $13) / hz }' <<<"$stat"
}

# Plays one case; prints the frames per second and the CPU milliseconds per frame, or nothing when the
# run failed. The CPU time counts the work of a frame even when other jobs hold the cores.
measure() {
  local bin=$1 scene=$2 level=$3 shot=$4 timed=$5 cores=$6
  local script=$work/$scene-$level.hhs prefs=$work/prefs-$RANDOM$RANDOM.sqlite3
  local -a pin
  read -r -a pin <<<"$(pin_prefix "$cores")"
  write_script "$scene" "$level" "$shot" "$timed" >"$script"
  local start="" stop="" cpu0="" cpu1="" busy="-" draws="-" frags="-" passes="-" why="" line pid
  # The X driver only: a display that went away must fail the run, not fall back to an off-screen one.
  [[ -S /tmp/.X11-unix/X${display#:} ]] || { echo "window_fps: display $display is gone" >&2; return; }
  exec {game}< <(cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy \
    HH_FRAGMENT_PASSES=$bypass \
    exec "${pin[@]}" "$bin" --prefs "$prefs" --scene 0 --run "$script" 2>&1)
  pid=$!
  while IFS= read -r line <&"$game"; do
    if [[ $line == "fps "*" busy "* ]]; then
      busy=${line#* busy }
      busy=${busy%% ms*}
      [[ $line == *" draws "* ]] && { draws=${line#* draws }; draws=${draws%% *}; }
      [[ $line == *" fragments "* ]] && { frags=${line#* fragments }; frags=${frags%% *}; }
      # "passes NAME N NAME N ...": the same as NAME=N,NAME=N,... (one word for read).
      [[ $line == *" passes "* ]] && { passes=${line#* passes }; passes=$(awk '{ for (i = 1; i < NF; i += 2) printf "%s%s=%s", (i > 1 ? "," : ""), $i, $(i + 1) }' <<<"$passes"); }
      continue
    fi
    [[ $line == "[script]"* || $line == "[error]"* ]] && why=$line
    [[ $line == QualitySettings* ]] || continue
    [[ $line == *$'\t'$level ]] || { echo "window_fps: level $level not applied: $line" >&2; break; }
    if [[ -z $start ]]; then
      start=$EPOCHREALTIME cpu0=$(cpu_seconds "$pid")
    else
      stop=$EPOCHREALTIME cpu1=$(cpu_seconds "$pid")
    fi
  done
  exec {game}<&-
  wait "$pid" 2>/dev/null
  rm -f "$prefs"
  [[ -n $stop && -n $cpu0 && -n $cpu1 ]] || { echo "window_fps: $bin $scene:$level did not finish${why:+: $why}" >&2; return; }
  awk -v n="$frames" -v a="$start" -v b="$stop" -v c0="$cpu0" -v c1="$cpu1" -v busy="$busy" \
    -v d="$draws" -v f="$frags" -v p="$passes" 'BEGIN { printf "%.1f %.2f %s %s %s %s\n", n / (b - a), 1000 * (c1 - c0) / n, busy, d, f, p }'
}

declare -A fps cpu busy draws frags passes
timed=()
for b in "${bins[@]}"; do
  if knows_print_fps "$b"; then timed+=(1); else timed+=(0); fi
done
for ((run = 1; run <= runs; run++)); do
  for cores in "${coresets[@]}"; do
    for c in $cases; do
      for i in "${!bins[@]}"; do
        shot=""
        ((run == 1)) && [[ -n $shots && $cores == "${coresets[0]}" ]] && shot="$shots/${c/:/-}-bin$((i + 1)).png"
        read -r f ms b d fr pa < <(measure "${bins[$i]}" "${c%%:*}" "${c##*:}" "$shot" "${timed[$i]}" "$cores")
        [[ -n ${f:-} ]] || continue
        k=$cores/$c/$i
        fps[$k]+="$f "
        cpu[$k]+="$ms "
        [[ $b == - ]] || busy[$k]+="$b "
        [[ $d == - ]] || draws[$k]+="$d "
        [[ $fr == - ]] || frags[$k]+="$fr "
        [[ ${pa:--} == - ]] || passes[$k]+="$pa "
      done
    done
  done
  echo "run $run/$runs done" >&2
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "-"; exit }
  print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median over $runs runs of $frames frames:"
echo "fps / CPU ms per frame (all threads) / busy ms per frame / draw calls / fragments per pixel"
echo "(busy: the window's mean time before the wait for a frame-rate cap; - when the binary cannot tell)"
for cores in "${coresets[@]}"; do
  if [[ $cores == all ]]; then echo "cores: all (${#cpus[@]})"; else echo "cores: $cores ($(pin_prefix "$cores"))"; fi
  printf '%-12s' "case"
  for i in "${!bins[@]}"; do printf '  %-36s' "bin$((i + 1))"; done
  printf '  fps of each run\n'
  for c in $cases; do
    printf '%-12s' "$c"
    for i in "${!bins[@]}"; do
      k=$cores/$c/$i
      cell="$(median <<<"${fps[$k]:-}") / $(median <<<"${cpu[$k]:-}") / $(median <<<"${busy[$k]:-}")"
      cell+=" / $(median <<<"${draws[$k]:-}") / $(median <<<"${frags[$k]:-}")"
      printf '  %-36s' "$cell"
    done
    printf '  %s\n' "$(for i in "${!bins[@]}"; do printf '[%s] ' "${fps[$cores/$c/$i]:-}"; done)"
  done
done
# The median of each pass over the runs, e.g. "shadows 0.12 terrain 1.50 ...".
median_passes() {
  local names name
  names=$(tr ' ,' '\n\n' <<<"$1" | grep = | cut -d= -f1 | awk '!seen[$0]++')
  for name in $names; do
    printf '%s %s ' "$name" "$(tr ' ,' '\n\n' <<<"$1" | grep "^$name=" | cut -d= -f2 | median)"
  done
}
if ((bypass)); then
  echo "fragments per pixel by pass (medians):"
  for cores in "${coresets[@]}"; do
    for c in $cases; do
      for i in "${!bins[@]}"; do
        k=$cores/$c/$i
        [[ -n ${passes[$k]:-} ]] && echo "cores $cores $c bin$((i + 1)): $(median_passes "${passes[$k]}")"
      done
    done
  done
fi
for i in "${!bins[@]}"; do echo "bin$((i + 1)) = ${bins[$i]}"; done
