#!/usr/bin/env bash
# Erase the save from the settings panel, answering YES to its question: the menu reloads as a fresh
# install, and stays so next run.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

# Progress to lose: money, a second truck in use, a control scheme, a paid reward, the minimap's key.
cat >"$tmp/progress.hhs" <<'HHS'
set-pref int GameScore 90000
set-pref int BoughtVehicle3 1
set-pref string ControlMode Accel
set-pref int 1alındı 1
set-pref float MinimapCameraHeight 40
HHS
play "$tmp/progress.hhs"
# The next start owns truck 3; showing it makes it the truck in use.
printf 'call MenuCamera MainMenu.NextVehicle 3\nframes 2\n' >"$tmp/choose.hhs"
play "$tmp/choose.hhs"

cat >"$tmp/erase.hhs" <<'HHS'
wait 3
get MenuCamera MainMenu.currentVehicleNumber
print-pref CurrentVehicle
click Canvas/Panels/MainMenu/Column/Settings
click Canvas/Panels/Settings/EraseSave
frames 2
print-active Canvas/Panels/EraseConfirm
click Canvas/Panels/EraseConfirm/Card/Yes
frames 2
scene
print-active Canvas/Panels/MainMenu
print-text Canvas/TopBar/Money/GameScore
print-text Canvas/TopBar/Fuel/FuelPercent
get MenuCamera MainMenu.currentVehicleNumber
dump-prefs
HHS
play "$tmp/erase.hhs"
grep -v -e '^SavedFuel' -e '^\[' "$tmp/out" >"$tmp/got" || true
cat >"$tmp/want" <<WANT
3
CurrentVehicle${tab}int${tab}3
active
0${tab}Menu
active
0
100%
0
BoughtVehicle0${tab}int${tab}1
ControlMode${tab}string${tab}Str
CurrentLevelNumber${tab}int${tab}0
CurrentVehicle${tab}int${tab}0
GameScore${tab}int${tab}0
QualitySettings${tab}int${tab}1
Sensitivity${tab}float${tab}1
fuelget${tab}int${tab}1
WANT
diff -u "$tmp/want" "$tmp/got" >"$tmp/diff" || fail "output differs: $(cat "$tmp/diff")"
grep -qE "^SavedFuel${tab}float${tab}(50|5e\+01)$" "$tmp/out" || fail "no fresh 50 litres after the erase"

printf 'wait 3\nprint-pref GameScore\nprint-pref CurrentVehicle\nget MenuCamera MainMenu.currentVehicleNumber\n' >"$tmp/again.hhs"
play "$tmp/again.hhs"
cat >"$tmp/want" <<WANT
GameScore${tab}int${tab}0
CurrentVehicle${tab}int${tab}0
0
WANT
expect_output
echo "ok"
