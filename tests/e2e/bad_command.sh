#!/usr/bin/env bash
# Commands that cannot run, scripts that do not parse and bad command lines end with exit status 2 and
# say which line failed; the game still shuts down cleanly.
set -euo pipefail
bin=$1
src=$2
source "$(dirname "$0")/lib/e2e.bash"
: "$src"

# run SCRIPT_TEXT EXPECTED_LINE
run() {
  printf '%b' "$1" >"$tmp/s.hhs"
  status=0
  "$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/s.hhs" >"$tmp/out" 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "'$1': exit status $status, expected 2"
  grep -qxF -- "$2" "$tmp/out" || fail "'$1': missing line: $2"
}

run 'frames 1\nclick Canvas/Nowhere\nset-pref int Reached 1\n' '[script] line 2: no object at Canvas/Nowhere'
grep -qxF "[info] Application quit" "$tmp/out" || fail "no clean shutdown after a failed command"
run 'print-pref Reached\n' '[script] line 1: no saved value for Reached'
run '# a comment\n\njump 3\n' "[script] line 3: unknown command 'jump'"
run 'frames 1\ncall MenuCamera MainMenu.Fly\n' '[script] line 2: MainMenu has no operation Fly'
run 'key down Hyperdrive\n' "[script] line 1: unknown key 'Hyperdrive'"

status=0
"$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$tmp/none.hhs" >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "missing script: exit status $status"
grep -qxF "[script] cannot read $tmp/none.hhs" "$tmp/out" || fail "missing script: no message"

status=0
"$bin" --headless --bogus >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "bad option: exit status $status"
grep -qF "unknown option '--bogus'" "$tmp/out" || fail "bad option: no message"
grep -qF "usage: heavyhaul" "$tmp/out" || fail "bad option: no usage"
echo "ok"
