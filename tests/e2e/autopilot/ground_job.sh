#!/usr/bin/env bash
# The autopilot plays a ground job as a player would: the mission is started from its card, the
# autopilot drives the machine (the grader of mission 7, the tractor of mission 12) to its patch,
# lowers the tool on its lever, drives the patch lane beside lane until the HUD's gauge passes 90 %,
# raises the tool, drives to the finish, parks and presses PARK. The pay (on a fresh save: all the
# money), the unlock, the gauge and the tool's height at the end are checked.
#   ground_job.sh BIN SOURCE_DIR MISSION
set -euo pipefail
bin=$1
mission=$3
source "$(dirname "$0")/../lib/e2e.bash"

case $mission in
  7) edge=Grader/bladeLift/bladeTurn/WorkEdge patch=Missions/Mission7/Job/Strip ;;
  12) edge=Tractor/implement/WorkEdge patch=Missions/Mission12/Job/Field ;;
  *) fail "no ground job $mission" ;;
esac

cat >"$tmp/run.hhs" <<HHS
set-pref int ads.consentAnswer 1
wait 3
click Canvas/Panels/MainMenu/Column/Play
click Canvas/Panels/SelectLevelsnow/Cards/Card$((mission + 1))/Play
wait 7
scene
print-text Canvas/ControlPanel/WorkGauge/Text
autopilot 600
print-text Canvas/ControlPanel/WorkGauge/Text
print-transform $edge
print-transform $patch
print-active Canvas/FinishPanel
print-pref GameScore
print-pref CurrentLevelUnlocked
HHS
"$bin" --headless --seed 1 --prefs "$tmp/prefs.sqlite3" --run "$tmp/run.hhs" >"$tmp/out" 2>&1 ||
  fail "exit status $?"

outcome=$(grep -m1 '^autopilot: mission' "$tmp/out" || true)
[[ $outcome =~ ^autopilot:\ mission\ $mission\ finished\ in\ [0-9]+:[0-9]{2},\ fuel\ used\ [0-9.]+\ liter,\ pay\ ([0-9]+),\ traffic\ hits\ 0$ ]] ||
  fail "the autopilot did not finish the job: $outcome"
pay=${BASH_REMATCH[1]}
(( pay > 0 )) || fail "no pay"
expect "1${tab}Mission"
# The gauge at 0 when the work begins, past the job's 90 % when it is done.
gauge=$(grep -E '^(LEVELLED|WORKED) [0-9]+ %$' "$tmp/out" | tr '\n' ' ')
[[ $gauge =~ ^(LEVELLED|WORKED)\ 0\ %\ (LEVELLED|WORKED)\ ([0-9]+)\ %\ $ ]] || fail "gauge: $gauge"
(( BASH_REMATCH[3] >= 90 )) || fail "the job finished with the gauge at ${BASH_REMATCH[3]} %"
# The tool came up again before the drive to the finish: its edge well over the patch's ground.
heights=$(sed -n 's/^position (\([^,]*\), \([^,]*\), .*/\2/p' "$tmp/out" | tr '\n' ' ')
awk -v h="$heights" 'BEGIN { split(h, y, " "); exit !(y[1] - y[2] > 0.25) }' ||
  fail "the tool was left down (edge and patch heights: $heights)"
expect "active"
expect "GameScore${tab}int${tab}$pay"
expect "CurrentLevelUnlocked${tab}int${tab}$((mission + 1))"
echo "ok: $outcome, gauge $gauge, edge and patch heights $heights"
