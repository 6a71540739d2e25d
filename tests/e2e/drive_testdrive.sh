#!/usr/bin/env bash
# Drives the truck of the TestDrive scene through the real binary: holds the pedal, then checks that
# the truck gathered speed and moved forward, with the speedometer showing it.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

# The scene's build index, from the build list the binary reports.
printf 'scenes\n' >"$tmp/list.hhs"
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/list.hhs" >"$tmp/out" 2>&1 || fail "could not list scenes"
index=$(awk -F'\t' '$2 == "TestDrive" { print $1 }' "$tmp/out")
[ -n "$index" ] || fail "no TestDrive scene in the build list"

cat >"$tmp/drive.hhs" <<'SCRIPT'
frames 30
print-transform Truck
press Canvas/ControlPanel/Pedal
wait 4
get Truck VehicleController.speedKmh
print-transform Truck
print-text Canvas/Gauges/Speedometer/Value
release Canvas/ControlPanel/Pedal
SCRIPT
status=0
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --scene "$index" --run "$tmp/drive.hhs" >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
! grep -q '^\[script\] line' "$tmp/out" || fail "a command failed"

# "position (x, y, z)	rotation ..." lines: the first before the pedal, the second after it.
z_of() { grep '^position' "$tmp/out" | sed -n "${1}p" | sed -E 's/^position \(([^,]+), ([^,]+), ([^)]+)\).*/\3/'; }
start=$(z_of 1)
end=$(z_of 2)
speed=$(grep -E '^-?[0-9.]+(e-?[0-9]+)?$' "$tmp/out" | head -1)
[ -n "$start" ] && [ -n "$end" ] && [ -n "$speed" ] || fail "missing truck position or speed"
echo "truck z: $start -> $end, speed $speed km/h"
awk -v a="$start" -v b="$end" 'BEGIN { exit !(b - a > 5) }' || fail "truck moved only from z $start to $end"
awk -v s="$speed" 'BEGIN { exit !(s > 10) }' || fail "truck speed $speed km/h"
grep -qE '^[1-9][0-9]* km/h$' "$tmp/out" || fail "speedometer shows no speed"
echo "ok"
