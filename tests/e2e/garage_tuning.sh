#!/usr/bin/env bash
# In the garage, buy and fit a bull bar, paint the truck, raise it on the stance panel; then the first
# mission drives that truck wearing them.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/e2e.bash"

cat >"$tmp/garage.hhs" <<'HHS'
wait 3
set-pref int GameScore 2000
click Canvas/Panels/MainMenu/Column/Garage
click Canvas/Panels/SelectVehicle/Customize/Parts
click Canvas/Panels/Tuning/Categories/Category0
click Canvas/Panels/Tuning/Part/Options/NextPart
frames 1
print-text Canvas/Panels/Tuning/Part/CategoryName
print-text Canvas/Panels/Tuning/Part/Options/OptionName
print-text Canvas/Panels/Tuning/Part/Options/PartPrice
click Canvas/Panels/Tuning/Part/Options/Buy
frames 1
print-pref GameScore
print-text Canvas/Panels/Tuning/Part/Options/Locked
click Canvas/Panels/Tuning/Part/Options/Fit
click Canvas/Panels/Tuning/Part/Options/NextPart
click Canvas/Panels/Tuning/Part/Options/Buy
frames 1
print-active Canvas/Panels/Tuning/NotMoney
click Canvas/Panels/Tuning/NotMoney/Box/Ok
click Canvas/Panels/Tuning/Back
print-active Turntable/Trucks/Truck0/Tuning/FrontBumper1
click Canvas/Panels/SelectVehicle/Customize/Paint
slider Canvas/Panels/PaintShop/Tools/BodySection/Red 0.25
click Canvas/Panels/PaintShop/Tools/BodySection/Livery3
click Canvas/Panels/PaintShop/Tools/Confirm
click Canvas/Panels/PaintShop/Back
click Canvas/Panels/SelectVehicle/Customize/Stance
slider Canvas/Panels/Stance/Tools/FrontHeight 0.2
slider Canvas/Panels/Stance/Tools/FrontCamber 6
click Canvas/Panels/Stance/Back
print-pref 0FrontBumperSelected
print-pref RoadRunner_FrontBumper_1
print-pref 0RedMat
print-pref 0Livery
print-pref RoadRunner_FrontHeight
print-pref RoadRunner_FrontCamber
click Canvas/Panels/SelectVehicle/Back
# Leaving the garage brings up the test interstitial; close it.
click AdOverlay/Shade/Card/Button0
click Canvas/Panels/MainMenu/Column/Play
click Canvas/Panels/SelectLevelsnow/Cards/Card1/Play
wait 7
scene
print-active Truck/Tuning/FrontBumper1
print-active Truck/Tuning/FrontBumper0
get Truck VehicleController.suspensionRestLength
get Truck/wheel0L/Stance WheelStance.camber
HHS
play "$tmp/garage.hhs"
cat >"$tmp/want" <<WANT
FRONT BUMPER
BULL BAR
900 \$
GameScore${tab}int${tab}1100
Owned
active
active
0FrontBumperSelected${tab}int${tab}1
RoadRunner_FrontBumper_1${tab}int${tab}1
0RedMat${tab}float${tab}0.25
0Livery${tab}int${tab}3
RoadRunner_FrontHeight${tab}float${tab}0.2
RoadRunner_FrontCamber${tab}float${tab}6
1${tab}Mission
active
inactive
0.5
6
WANT
expect_output
echo "ok"
