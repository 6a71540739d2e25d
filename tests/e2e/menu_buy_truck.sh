#!/usr/bin/env bash
# Buy the second truck, quit, start again: the truck is still owned and is the truck in use.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

cat >"$tmp/buy.hhs" <<'HHS'
wait 3
set-pref int GameScore 25000
click Canvas/Panels/MainMenu/Column/Garage
click Canvas/Panels/SelectVehicle/Next
print-text Canvas/Panels/SelectVehicle/Info/VehiclePrice
print-active Canvas/Panels/SelectVehicle/Buy
click Canvas/Panels/SelectVehicle/Buy
frames 2
print-text Canvas/Panels/SelectVehicle/Info/VehiclePrice
print-active Canvas/Panels/SelectVehicle/Customize
print-active Canvas/Panels/EnoughMoney
click Canvas/Panels/SelectVehicle/Back
click AdOverlay/Shade/Card/Button0
click Canvas/Panels/MainMenu/Column/Quit
HHS
play "$tmp/buy.hhs"
cat >"$tmp/want" <<'WANT'
$20000
active
BOUGHT
active
inactive
WANT
expect_output

cat >"$tmp/again.hhs" <<'HHS'
wait 3
print-pref BoughtVehicle1
print-pref CurrentVehicle
print-pref GameScore
print-text Canvas/TopBar/Money/GameScore
get MenuCamera MainMenu.currentVehicleNumber
print-active Turntable/Trucks/Truck1
print-active Turntable/Trucks/Truck0
HHS
play "$tmp/again.hhs"
cat >"$tmp/want" <<WANT
BoughtVehicle1${tab}int${tab}1
CurrentVehicle${tab}int${tab}1
GameScore${tab}int${tab}5000
5000
1
active
inactive
WANT
expect_output
echo "ok"
