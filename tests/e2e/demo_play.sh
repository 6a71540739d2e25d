#!/usr/bin/env bash
# Plays the headless demo through the real binary with its own saved-state file, then checks that the
# choices made in the menu were kept on disk for the next run.
set -euo pipefail
bin=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ALSOFT_DRIVERS=null

fail() {
  echo "FAIL: $*"
  echo "---- output ----"
  cat "$tmp/out"
  exit 1
}
expect() { grep -qxF -- "$1" "$tmp/out" || fail "missing line: $1"; }

status=0
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$src/assets/scripts/demo.hhs" >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
tab=$'\t'
expect "0${tab}Menu"
expect "1${tab}Mission"
expect "Canvas/Title${tab}HeavyHaul"
expect "Welcome, Demo Driver"
expect "Volume 80%"
expect "Canvas/Back${tab}Untagged${tab}active${tab}RectTransform,Image,Button"
grep -qE '^\[warning\] \[script\] line [0-9]+: no view to capture$' "$tmp/out" || fail "no screenshot warning"
expect "demo.music${tab}int${tab}0"
expect "demo.playerName${tab}string${tab}Demo Driver"
expect "demo.volume${tab}float${tab}0.8"
expect "[info] menu: application quit"
[ -s "$tmp/prefs.sqlite3" ] || fail "no saved-state file written"
! grep -q '^\[script\] line' "$tmp/out" || fail "a command failed"

# A second run reads what the first one saved.
printf 'frames 1\nprint-pref demo.playerName\nprint-text Canvas/VolumeLabel\n' >"$tmp/again.hhs"
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/again.hhs" >"$tmp/out" 2>&1 || fail "second run failed"
expect "demo.playerName${tab}string${tab}Demo Driver"
expect "Volume 80%"
echo "ok"
