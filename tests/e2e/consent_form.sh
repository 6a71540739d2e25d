#!/usr/bin/env bash
# The consent form as a player meets it headless: --ads-region eea shows it on a fresh saved state, the
# answer is kept, the settings panel's Privacy button brings it back; outside the EEA the build's test
# device named with the scenario player's set is asked too.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

cat >"$tmp/eea.hhs" <<'HHS'
wait 2
print-text AdOverlay/Shade/Card/Band/Title
click AdOverlay/Shade/Card/Button1
wait 1
print-pref ads.consentAnswer
wait 2
click Canvas/Panels/MainMenu/Column/Settings
click Canvas/Panels/Settings/Services/Privacy
wait 1
print-text AdOverlay/Shade/Card/Band/Title
click AdOverlay/Shade/Card/Button0
wait 1
print-pref ads.consentAnswer
call Ads AdsGecis.LoadInterstitialAd
wait 1
HHS
"$bin" --headless --ads-region eea --prefs "$tmp/prefs.sqlite3" --run "$tmp/eea.hhs" >"$tmp/out" 2>&1 || fail "exit status $?"
cat >"$tmp/want" <<WANT
YOUR PRIVACY
ads.consentAnswer${tab}int${tab}2
YOUR PRIVACY
ads.consentAnswer${tab}int${tab}1
WANT
expect_output
grep -q 'personalised: true' "$tmp/out" || fail "no personalised ad after agreeing"

# Outside the EEA on another device nobody asks; naming the test device asks.
printf 'wait 2\ntree\n' >"$tmp/device.hhs"
rm -f "$tmp/prefs.sqlite3"
"$bin" --headless --ads-region other --prefs "$tmp/prefs.sqlite3" --run "$tmp/device.hhs" >"$tmp/out" 2>&1 || fail "exit status $?"
grep -q '^Canvas' "$tmp/out" || fail "no tree printed"
grep -q '^AdOverlay' "$tmp/out" && fail "a form was shown outside the EEA"
cat >"$tmp/device.hhs" <<'HHS'
set Ads MobileAdsSettings.deviceId TEST-DEVICE-HASHED-ID
wait 2
print-text AdOverlay/Shade/Card/Band/Title
HHS
"$bin" --headless --ads-region other --prefs "$tmp/prefs.sqlite3" --run "$tmp/device.hhs" >"$tmp/out" 2>&1 || fail "exit status $?"
expect "YOUR PRIVACY"
"$bin" --headless --ads-region moon --run "$tmp/device.hhs" >"$tmp/out" 2>&1 && fail "a bad region was taken"
expect "heavyhaul: --ads-region needs eea or other, got 'moon'"
echo "ok"
