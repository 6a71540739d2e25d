#!/usr/bin/env bash
# A headless run that waits a very long time is ended by SIGTERM (and by SIGINT) the way closing the
# window ends the game: the behaviours get their application-quit call and the exit status is 0.
set -euo pipefail
bin=$1
src=$2
source "$(dirname "$0")/lib/e2e.bash"
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
: "$src"

printf 'frames 1\nprint-text Canvas/Panels/MainMenu/Column/Play/Label\nwait 100000000\nprint-pref ControlMode\n' >"$tmp/long.hhs"

for signal in TERM INT; do
  "$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/long.hhs" >"$tmp/out" 2>&1 &
  pid=$!
  # Wait until it is inside the long wait (a sanitized build on a loaded machine takes a while).
  for _ in $(seq 1200); do
    grep -qxF "PLAY" "$tmp/out" && break
    kill -0 "$pid" 2>/dev/null || fail "SIG$signal: ended before the wait"
    sleep 0.1
  done
  grep -qxF "PLAY" "$tmp/out" || fail "SIG$signal: never reached the wait"
  kill -"$signal" "$pid"
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "SIG$signal: still running 60 s after the signal"
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status"
  grep -qxF "[info] SIG$signal received, quitting" "$tmp/out" || fail "SIG$signal: no quit line"
  grep -qxF "[info] Application quit" "$tmp/out" || fail "SIG$signal: no application-quit call"
  if grep -q "^ControlMode" "$tmp/out"; then fail "SIG$signal: the script went on after the signal"; fi
done
echo "ok"
