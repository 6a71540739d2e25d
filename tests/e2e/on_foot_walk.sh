#!/usr/bin/env bash
# On foot in the mission through the real binary: GET OUT beside the parked truck, walk 10 m with W,
# turn round with the arrow key, walk back, GET IN, and drive on with the pedal.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

# A save with fuel in the tank, the grant already made.
printf 'set-pref float SavedFuel 44\nset-pref int fuelget 1\n' >"$tmp/save.hhs"
play "$tmp/save.hhs"

cat >"$tmp/walk.hhs" <<'SCRIPT'
frames 60
click Canvas/ControlPanel/GetOut
frames 5
print-transform Walker
key down W
wait 1
key up W
frames 5
print-transform Walker
key down Right
wait 1.5
key up Right
key down W
wait 1
key up W
frames 5
print-transform Walker
print-active Canvas/ControlPanel/GetIn
click Canvas/ControlPanel/GetIn
frames 2
get VehicleChanger CharacterVehicleChanger.inVehicle
press Canvas/ControlPanel/Pedal
wait 3
release Canvas/ControlPanel/Pedal
get Truck VehicleController.speedKmh
SCRIPT
status=0
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --scene 1 --run "$tmp/walk.hhs" >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
! grep -q '^\[script\] line' "$tmp/out" || fail "a command failed"

# The walker's x and z at the door, 10 m out and back.
pos() { grep '^position' "$tmp/out" | sed -n "${1}p" | sed -E 's/^position \(([^,]+), [^,]+, ([^)]+)\).*/\1 \2/'; }
read -r x0 z0 <<<"$(pos 1)"
read -r x1 z1 <<<"$(pos 2)"
read -r x2 z2 <<<"$(pos 3)"
echo "walker: ($x0, $z0) -> ($x1, $z1) -> ($x2, $z2)"
awk -v a="$x0" -v b="$z0" -v c="$x1" -v d="$z1" 'BEGIN { r = sqrt((c-a)^2 + (d-b)^2); exit !(r > 9 && r < 11) }' ||
  fail "the walk out was not 10 m"
awk -v a="$x0" -v b="$z0" -v c="$x2" -v d="$z2" 'BEGIN { exit !(sqrt((c-a)^2 + (d-b)^2) < 2) }' ||
  fail "the walk back did not end at the door"
expect "active"
expect "true"
speed=$(grep -E '^-?[0-9.]+(e-?[0-9]+)?$' "$tmp/out" | tail -1)
awk -v s="$speed" 'BEGIN { exit !(s > 5) }' || fail "the truck did not drive on: $speed km/h"
echo "ok"
