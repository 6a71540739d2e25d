#!/usr/bin/env bash
# A first start on an empty saved state: truck 0 owned and in use, 50 litres granted, default settings,
# every mission card open.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

cat >"$tmp/run.hhs" <<'HHS'
scenes
print-active Canvas/EnterPanel
wait 3
print-active Canvas/EnterPanel
print-text Canvas/TopBar/Money/GameScore
print-text Canvas/TopBar/Fuel/FuelPercent
print-pref GameScore
print-pref fuelget
print-pref BoughtVehicle0
print-pref CurrentVehicle
print-pref ControlMode
print-pref Sensitivity
print-pref QualitySettings
get MenuCamera MainMenu.currentVehicleNumber
get Canvas/Panels/Settings/Controls/Wheel Toggle.isOn
get Canvas/Panels/Settings/Sound/Audio Toggle.isOn
get Canvas/Panels/Settings/Sound/Music Toggle.isOn
click Canvas/Panels/MainMenu/Column/Play
print-text Canvas/Panels/SelectLevelsnow/Cards/Card1/Km
print-active Canvas/Panels/SelectLevelsnow/Cards/Card13/Play
print-active Canvas/Panels/SelectLevelsnow/Cards/Card13/Locked
HHS
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/run.hhs" >"$tmp/out" 2>&1 || fail "exit status $?"
cat >"$tmp/want" <<WANT
0${tab}Menu
1${tab}Mission
2${tab}TestDrive
3${tab}Showroom
active
inactive
0
100%
GameScore${tab}int${tab}0
fuelget${tab}int${tab}1
BoughtVehicle0${tab}int${tab}1
CurrentVehicle${tab}int${tab}0
ControlMode${tab}string${tab}Str
Sensitivity${tab}float${tab}1
QualitySettings${tab}int${tab}1
0
true
true
true
790m
active
inactive
WANT
expect_output
# The fuel grant is checked by value: a full tank of 50 litres.
printf 'print-pref SavedFuel\n' >"$tmp/fuel.hhs"
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/fuel.hhs" >"$tmp/out" 2>&1 || fail "exit status $?"
grep -qE "^SavedFuel${tab}float${tab}(50|5e\+01)$" "$tmp/out" || fail "no full tank"
echo "ok"
