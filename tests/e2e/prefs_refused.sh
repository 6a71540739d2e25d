#!/usr/bin/env bash
# The real game refuses a saved state it cannot use with a clear message and exit status 2, and leaves
# the file alone: a file that is not one of its saved states, a folder, and a file another running copy
# of the game plays on. A name that looks like an SQLite address is just a file name.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

printf 'set-pref int Runs 1\n' >"$tmp/run.hhs"
refused() {  # PREFS MESSAGE-PART
  status=0
  "$bin" --headless --prefs "$1" --run "$tmp/run.hhs" >"$tmp/out" 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "--prefs $1: exit status $status"
  grep -qF "heavyhaul: Saved state $1$2" "$tmp/out" || fail "--prefs $1: no clear message"
}

printf 'my notes\n' >"$tmp/notes.txt"
refused "$tmp/notes.txt" " is not a saved state of this game ("
[ "$(cat "$tmp/notes.txt")" = "my notes" ] || fail "the notes were changed"
ls "$tmp" | grep -q corrupt && fail "something was moved aside"
mkdir "$tmp/folder"
refused "$tmp/folder" " is not a file"

printf 'set-pref int Runs 1\nprint-pref Runs\nwait 100000000\n' >"$tmp/long.hhs"
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/long.hhs" >"$tmp/first" 2>&1 &
pid=$!
for _ in $(seq 300); do
  grep -q "^Runs" "$tmp/first" && break
  kill -0 "$pid" 2>/dev/null || fail "the first copy ended early: $(cat "$tmp/first")"
  sleep 0.1
done
refused "$tmp/prefs.sqlite3" " is in use by another running copy of the game"
kill -TERM "$pid"
wait "$pid" || fail "the first copy ended with status $?"
pid=

(cd "$tmp" && "$bin" --headless --prefs "file:save?mode=memory" --run run.hhs >"$tmp/out" 2>&1) ||
  fail "file: name: exit status $?"
[ -f "$tmp/file:save?mode=memory" ] || fail "no plain file for a file: name"
echo "ok"
