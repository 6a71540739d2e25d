#include "shell/finish_canvas.h"

#include <cmath>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "shell/canvas_control.h"
#include "shell/pref_keys.h"
#include "shell/ubo_count_animation.h"

namespace hh {

HH_BIND(FınıshCanvas) {
  b.field("hourTimeText", &FınıshCanvas::hourTimeText);
  b.field("minTimeText", &FınıshCanvas::minTimeText);
  b.field("secondTimeText", &FınıshCanvas::secondTimeText);
  b.field("fuelText", &FınıshCanvas::fuelText);
  b.field("moneyText", &FınıshCanvas::moneyText);
  b.field("info_sc_object", &FınıshCanvas::info_sc_object);
  b.field("startfuel", &FınıshCanvas::startfuel);
  b.field("cvControl", &FınıshCanvas::cvControl);
  b.method("fillFinishedValues", &FınıshCanvas::fillFinishedValues);
}

namespace {

void SetText(const Ref<ui::Text>& label, std::string text) {
  if (ui::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

int StarsFor(float seconds, float parSeconds) {
  if (seconds <= parSeconds) return 3;
  return seconds <= parSeconds * kTwoStarShare ? 2 : 1;
}

void FınıshCanvas::Start() {
  startfuel = prefkeys::Read(prefs(), prefkeys::kSavedFuel);
}

void FınıshCanvas::fillFinishedValues() {
  CanvasControl* run = cvControl.get();
  const float seconds = run ? run->startTime : 0.0f;
  FillTime(seconds);
  FillFuel();
  Pay();
  RecordBest(seconds);
}

// Minutes are the whole minutes of the run, not reduced by the hours: 3725 s shows "1:" as hours,
// "62:" as minutes and "62:05" as the clock.
void FınıshCanvas::FillTime(float t) {
  const int hours = int(t / 3600) % 24;
  const float minutes = std::floor(t / 60);
  const float seconds = std::floor(std::fmod(t, 60.0f));
  if (hours >= 1) SetText(hourTimeText, std::to_string(hours) + ":");
  if (minutes >= 1) SetText(minTimeText, std::to_string(int(minutes)) + ":");
  SetText(secondTimeText, FormatMinutesSeconds(minutes, seconds));
}

// The difference between start and end, whichever way: fuel bought on the way is not taken off.
void FınıshCanvas::FillFuel() {
  CanvasControl* run = cvControl.get();
  FuelModule* tank = run ? run->fuelModule.get() : nullptr;
  if (!tank) {
    log().Error("FınıshCanvas: no truck tank to read the fuel used from");
    return;
  }
  SetText(fuelText, FormatFixed(std::fabs(startfuel - tank->amount), 1) + " liter");
}

void FınıshCanvas::Pay() {
  const int mission = prefkeys::Read(prefs(), prefkeys::kSelectedMission);
  const InfoTextSO* info = info_sc_object.get();
  if (!info || mission < 0 || mission >= int(info->missionPrice.size())) {
    log().Error("FınıshCanvas: no price for mission " + std::to_string(mission) + "; nothing is paid");
    return;
  }
  const int price = info->missionPrice[size_t(mission)];
  SetText(moneyText, std::to_string(price));
  // The pay counts up from nothing when its row has slid in.
  if (ui::Text* t = moneyText.get())
    if (auto* count = t->GetComponent<Ubo_CountAnimation>()) count->GetNumber();
  prefkeys::Add(prefs(), prefkeys::kGameScore, price);
}

// The level list numbers its entries from 1. A stored 0 means the mission has no best time yet.
void FınıshCanvas::RecordBest(float seconds) {
  const int mission = prefkeys::Read(prefs(), prefkeys::kSelectedMission);
  const InfoTextSO* info = info_sc_object.get();
  if (!info || mission < 0 || mission >= int(info->parSeconds.size()) || seconds <= 0) return;
  const std::string bestKey = prefkeys::BestTimeKey(mission + 1);
  const float best = prefs().GetFloat(bestKey);
  if (best > 0 && seconds >= best) return;
  prefs().SetFloat(bestKey, seconds);
  prefs().SetInt(prefkeys::LevelStarKey(mission + 1),
                 StarsFor(seconds, float(info->parSeconds[size_t(mission)])));
}

}  // namespace hh
