#!/usr/bin/env bash
# Keys alone, no pointer: from the menu's PLAY through the first card into the mission, pause there and
# go back to the menu from the pause panel.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

press() { printf 'key down %s\nframes 1\nkey up %s\nframes 1\n' "$1" "$1"; }
{
  echo "wait 3"
  press Down    # shows the focus on PLAY
  press Return  # the missions
  echo "print-active Canvas/Panels/SelectLevelsnow"
  press Return  # PLAY on the first card
  echo "wait 7"
  echo "scene"
  press Escape  # pause
  echo "print-active Canvas/StopPanel"
  press Down    # shows the focus on RESUME
  press Down
  press Down    # MAIN MENU
  press Return
  echo "wait 3"
  echo "scene"
  echo "print-active Canvas/Panels/MainMenu"
} >"$tmp/keys.hhs"
play "$tmp/keys.hhs"
cat >"$tmp/want" <<WANT
active
1${tab}Mission
active
0${tab}Menu
active
WANT
expect_output
echo "ok"
