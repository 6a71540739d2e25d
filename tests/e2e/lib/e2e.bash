# Shared by the end-to-end scripts (source it after setting bin): a scratch folder removed on exit,
# silent audio, and the checks on what the game printed into $tmp/out.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ALSOFT_DRIVERS=null
tab=$'\t'

fail() {
  echo "FAIL: $*"
  echo "---- output ----"
  cat "$tmp/out"
  exit 1
}
# One line the game printed, exactly.
expect() { grep -qxF -- "$1" "$tmp/out" || fail "missing line: $1"; }
# Everything the script printed, log lines left out, must equal the expected lines in $tmp/want in order.
expect_output() {
  grep -v '^\[' "$tmp/out" >"$tmp/got" || true
  diff -u "$tmp/want" "$tmp/got" >"$tmp/diff" || fail "output differs: $(cat "$tmp/diff")"
}
# Plays a scenario on the test's saved-state file; a failed run fails the test.
play() {
  "$bin" --headless --prefs "$tmp/prefs.sqlite3" --run "$1" >"$tmp/out" 2>&1 || fail "exit status $?"
}
