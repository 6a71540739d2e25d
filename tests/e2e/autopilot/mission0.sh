#!/usr/bin/env bash
# The autopilot plays the first mission as a player would, with traffic on: the mission is started
# from its card in the menu, the autopilot drives out of the lay-by to the loading place, loads four
# logs with the crane, drives to the delivery place, parks and presses PARK; the result screen's
# CONTINUE leads back to the menu, where the pay, the unlock and the fuel burned are checked.
#   mission0.sh BIN SOURCE_DIR SEED
set -euo pipefail
bin=$1
seed=${3:-1}
source "$(dirname "$0")/../lib/e2e.bash"

cat >"$tmp/run.hhs" <<'HHS'
set-pref int ads.consentAnswer 1
wait 3
print-pref GameScore
click Canvas/Panels/MainMenu/Column/Play
click Canvas/Panels/SelectLevelsnow/Cards/Card1/Play
wait 7
scene
autopilot 600
print-active Canvas/FinishPanel
click Canvas/FinishPanel/Card/Continue
wait 4
scene
print-text Canvas/TopBar/Money/GameScore
print-pref GameScore
print-pref CurrentLevelUnlocked
print-pref SavedFuel
HHS
"$bin" --headless --seed "$seed" --prefs "$tmp/prefs.sqlite3" --run "$tmp/run.hhs" >"$tmp/out" 2>&1 ||
  fail "exit status $?"

outcome=$(grep -m1 '^autopilot: mission' "$tmp/out" || true)
[[ $outcome =~ ^autopilot:\ mission\ 0\ finished\ in\ [0-9]+:[0-9]{2},\ fuel\ used\ ([0-9.]+)\ liter,\ pay\ ([0-9]+),\ traffic\ hits\ 0$ ]] ||
  fail "the autopilot did not finish cleanly (seed $seed): $outcome"
used=${BASH_REMATCH[1]}
pay=${BASH_REMATCH[2]}
(( pay > 0 )) || fail "no pay"
expect "1${tab}Mission"
expect "active"
expect "0${tab}Menu"
# The menu shows the pay as money; the next mission is unlocked.
expect "GameScore${tab}int${tab}$pay"
expect "$pay"
expect "CurrentLevelUnlocked${tab}int${tab}1"
# The tank: the 50 litres of a fresh start less what the result screen says was used.
fuel=$(sed -n "s/^SavedFuel${tab}float${tab}//p" "$tmp/out")
awk -v f="$fuel" -v u="$used" 'BEGIN { exit !(u > 0.5 && (50 - f - u) < 0.2 && (50 - f - u) > -0.2) }' ||
  fail "fuel $fuel left after using $used of 50"
echo "ok: $outcome"
