#!/usr/bin/env bash
# Plays the headless demo through the real binary with its own saved-state file: a first start in the
# menu, the garage, the settings, a mission start, a drive, a pause, the finish and its pay, back in the
# menu; then a second run finds the settings kept on disk.
set -euo pipefail
bin=$1
src=$2
source "$(dirname "$0")/lib/e2e.bash"

status=0
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$src/assets/scripts/demo.hhs" >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
expect "0${tab}Menu"
expect "1${tab}Mission"
expect "SavedFuel${tab}float${tab}50"
expect "ControlMode${tab}string${tab}Str"
expect "BOUGHT"
expect "QualitySettings${tab}int${tab}3"
expect "ControlMode${tab}string${tab}Buttons"
expect "70 %"
grep -qE '^\[warning\] \[script\] line [0-9]+: no view to capture$' "$tmp/out" || fail "no screenshot warning"
expect "[info] Application quit"
! grep -q '^\[script\] line' "$tmp/out" || fail "a command failed"
! grep -q '^\[error\]' "$tmp/out" || fail "an error was logged"
expect "1${tab}Mission"
grep -qE '^[1-9][0-9]? km/h$' "$tmp/out" || fail "the truck did not move"
grep -v '^\[' "$tmp/out" | grep -A1 -x "active" | grep -qx "inactive" || fail "pause and resume"
expect "GameScore${tab}int${tab}1900"
expect "CurrentLevelUnlocked${tab}int${tab}1"
[ "$(tail -n 3 "$tmp/out" | grep -c "^0${tab}Menu$")" -eq 1 ] || fail "the results did not lead back to the menu"

# A second run reads what the first one saved and does not grant the first tank again.
printf 'wait 3\nset-pref float SavedFuel 12.5\nframes 1\nprint-pref QualitySettings\nprint-pref ControlMode\n' >"$tmp/again.hhs"
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/again.hhs" >"$tmp/out" 2>&1 || fail "second run failed"
expect "QualitySettings${tab}int${tab}3"
expect "ControlMode${tab}string${tab}Buttons"
printf 'wait 3\nprint-pref SavedFuel\n' >"$tmp/third.hhs"
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/third.hhs" >"$tmp/out" 2>&1 || fail "third run failed"
expect "SavedFuel${tab}float${tab}12.5"
echo "ok"
