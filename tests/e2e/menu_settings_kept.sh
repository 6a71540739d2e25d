#!/usr/bin/env bash
# Change every setting, quit, start again: the store and the settings panel show every choice.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

settings=Canvas/Panels/Settings
cat >"$tmp/change.hhs" <<HHS
wait 3
click Canvas/Panels/MainMenu/Column/Settings
click $settings/Controls/Buttons
click $settings/Quality/Ultra
slider $settings/Sound/Sensitivity 1.5
toggle $settings/Sound/Audio off
toggle $settings/Sound/Music off
toggle $settings/Sound/Vibration off
click $settings/Back
click Canvas/Panels/MainMenu/Column/Quit
HHS
play "$tmp/change.hhs"
: >"$tmp/want"
expect_output

cat >"$tmp/again.hhs" <<HHS
wait 3
print-pref ControlMode
print-pref QualitySettings
print-pref Sensitivity
print-pref AudioActive
print-pref MusicActive
print-pref VibrationActive
click Canvas/Panels/MainMenu/Column/Settings
get $settings/Controls/Buttons Toggle.isOn
get $settings/Controls/Wheel Toggle.isOn
print-active $settings/Quality/Ultra/Check
print-active $settings/Quality/Low/Check
get $settings/Sound/Sensitivity Slider.value
get $settings/Sound/Audio Toggle.isOn
get $settings/Sound/Music Toggle.isOn
get $settings/Sound/Vibration Toggle.isOn
get MenuCamera/MenuMusic AudioSource.mute
HHS
play "$tmp/again.hhs"
cat >"$tmp/want" <<WANT
ControlMode${tab}string${tab}Buttons
QualitySettings${tab}int${tab}4
Sensitivity${tab}float${tab}1.5
AudioActive${tab}int${tab}1
MusicActive${tab}int${tab}1
VibrationActive${tab}int${tab}1
true
false
active
inactive
1.5
false
false
false
true
WANT
expect_output
echo "ok"
