#pragma once
// Every saved-state key of the game, spelled once. Fixed keys carry their kind and the fallback a
// reader passes; keys built from an index or a name have a builder here. Numbers in keys are plain
// decimal ("BoughtVehicle" + 0 -> "BoughtVehicle0"). Nobody writes a key string anywhere else.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/ads_settings.h"
#include "platform/core/math.h"
#include "platform/core/prefs_store.h"
#include "platform/core/saturate.h"

namespace hh::prefkeys {

struct IntKey {
  std::string_view name;
  int32_t fallback = 0;
};
struct FloatKey {
  std::string_view name;
  float fallback = 0.0f;
};
struct StringKey {
  std::string_view name;
  std::string_view fallback = "";
};

inline int32_t Read(const PrefsStore& store, IntKey key) {
  return store.GetInt(key.name, key.fallback);
}
inline float Read(const PrefsStore& store, FloatKey key) {
  return store.GetFloat(key.name, key.fallback);
}
inline std::string Read(const PrefsStore& store, StringKey key) {
  return store.GetString(key.name, key.fallback);
}
inline void Write(PrefsStore& store, IntKey key, int32_t value) {
  store.SetInt(key.name, value);
}
inline void Write(PrefsStore& store, FloatKey key, float value) {
  store.SetFloat(key.name, value);
}
inline void Write(PrefsStore& store, StringKey key, std::string_view value) {
  store.SetString(key.name, value);
}
// Read-modify-write of a stored count (money, a counter) that saturates at the int limits.
inline void Add(PrefsStore& store, IntKey key, int32_t amount) {
  Write(store, key, SaturatingAdd(Read(store, key), amount));
}

// --- Game shell and progression -------------------------------------------------------------------

inline constexpr IntKey kGameScore{"GameScore"};    // money in $
inline constexpr FloatKey kSavedFuel{"SavedFuel"};  // litres
inline constexpr float kFullTankLitres = 50.0f;     // also the one-time grant of a fresh install
inline constexpr IntKey kFuelGet{"fuelget"};        // 1 once the grant was made
inline constexpr IntKey kSelectedMission{"SelectedMission"};
inline constexpr IntKey kCurrentLevelUnlocked{"CurrentLevelUnlocked"};
inline constexpr IntKey kCurrentLevelNumber{"CurrentLevelNumber"};
inline constexpr IntKey kCurrentVehicle{"CurrentVehicle"};
inline constexpr IntKey kQualitySettings{"QualitySettings"};  // 1..4; 0 counts as 1
inline constexpr FloatKey kSensitivity{"Sensitivity"};        // the menu start turns 0.0 into 1.0
inline constexpr float kDefaultSensitivity = 1.0f;
inline constexpr StringKey kControlMode{"ControlMode"};  // the menu start turns "" into "Str"
inline constexpr std::string_view kControlButtons = "Buttons";
inline constexpr std::string_view kControlAccel = "Accel";
inline constexpr std::string_view kControlStr = "Str";
// These three hold 1 for "off" and 0 for "on".
inline constexpr IntKey kAudioActive{"AudioActive"};
inline constexpr IntKey kMusicActive{"MusicActive"};
inline constexpr IntKey kVibrationActive{"VibrationActive"};
inline constexpr IntKey kSelectedLevelInt{"SelectedLevelInt"};
// On foot: 1 the captured mouse looks round, 0 the free mouse is a finger on the two touch sticks.
inline constexpr IntKey kOnFootMouseLooks{"OnFootMouseLooks", 1};

// Per truck index (position in the menu's truck list).
inline std::string BoughtVehicleKey(int truck) {
  return "BoughtVehicle" + std::to_string(truck);
}
// Colour records (read and written through PlayerPrefsX).
inline std::string VehicleWheelsColorKey(int truck) {
  return "VehicleWheelsColor" + std::to_string(truck);
}
inline std::string VehicleSmokeColorKey(int truck) {
  return "VehicleSmokeColor" + std::to_string(truck);
}
// Fallbacks a reader applies when no colour is stored.
inline constexpr Color kDefaultWheelsColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kDefaultSmokeColor{0.8f, 0.8f, 0.8f, 0.2f};

// Per level list entry; the number is the entry index + 1.
inline std::string BestTimeKey(int level) {
  return "BestTime" + std::to_string(level);
}  // float seconds
inline std::string LevelStarKey(int level) {
  return "LevelStar" + std::to_string(level);
}  // int 1..3

// --- Services ---------------------------------------------------------------------------------------

// int, 1 once the one-time social-page reward with that index was paid.
inline std::string RewardPaidKey(int reward) {
  return std::to_string(reward) + "alındı";
}

// --- Tuning garage ----------------------------------------------------------------------------------

// Catalogue categories in their fixed order.
enum class TuningPart { FrontBumper, RearBumper, SideSkirt, Hood, Roof, Spoiler, Wheels };
inline constexpr int kTuningPartCount = 7;

// int, 1 when that part is owned for the car with that display name.
inline std::string TuningOwnedKey(std::string_view carName, TuningPart part, int partIndex) {
  static constexpr std::string_view kInfix[kTuningPartCount] = {
      "_FrontBumper_", "_RearBumper_", "_SideSkirt_", "_Hood_", "_Roof_", "_Spoiler_", "_Wheels_"};
  return std::string(carName) + std::string(kInfix[int(part)]) + std::to_string(partIndex);
}
// int, index of the part fitted to the car with that truck index ("WheelSelected", not "Wheels").
inline std::string TuningSelectedKey(int car, TuningPart part) {
  static constexpr std::string_view kSuffix[kTuningPartCount] = {
      "FrontBumperSelected", "RearBumperSelected", "SideSkirtSelected", "HoodSelected",
      "RoofSelected",        "SpoilerSelected",    "WheelSelected"};
  return std::to_string(car) + std::string(kSuffix[int(part)]);
}
inline constexpr IntKey kCarSelected{"CarSelected"};
inline constexpr IntKey kBloom{"Bloom"};  // 0 off, 1 on, anything else leaves it
inline constexpr IntKey kMoney{"Money"};  // the garage cheat counter, not "GameScore"

// Paint, per truck index.
inline std::string PaintKey(int truck, std::string_view channel) {
  return std::to_string(truck) + std::string(channel);
}
inline constexpr std::string_view kRedMat = "RedMat";
inline constexpr std::string_view kGreenMat = "GreenMat";
inline constexpr std::string_view kBlueMat = "BlueMat";
inline constexpr std::string_view kGlossMat = "GlossMat";
inline constexpr float kDefaultGloss = 0.95f;
inline constexpr std::string_view kMetalMat = "MetalMat";
inline constexpr std::string_view kLivery = "Livery";  // int
inline constexpr std::string_view kGlassR = "GlassR";
inline constexpr std::string_view kGlassG = "GlassG";
inline constexpr std::string_view kGlassB = "GlassB";
inline constexpr std::string_view kGlassA = "GlassA";
inline constexpr float kDefaultGlassAlpha = 1.0f;
inline constexpr std::string_view kNeonR = "neonR";
inline constexpr std::string_view kNeonG = "neonG";
inline constexpr std::string_view kNeonB = "neonB";
// Written by the paint shop, read by nobody.
inline constexpr std::string_view kWheel1R = "wheel1R";
inline constexpr std::string_view kWheel1G = "wheel1G";
inline constexpr std::string_view kWheel1B = "wheel1B";
inline constexpr std::string_view kWheel2R = "wheel2R";
inline constexpr std::string_view kWheel2G = "wheel2G";
inline constexpr std::string_view kWheel2B = "wheel2B";
inline constexpr std::string_view kSmokeR = "smokeR";
inline constexpr std::string_view kSmokeG = "smokeG";
inline constexpr std::string_view kSmokeB = "smokeB";

// Stance, per stance record name (float).
inline std::string StanceKey(std::string_view stanceName, std::string_view setting) {
  return std::string(stanceName) + std::string(setting);
}
inline constexpr std::string_view kFrontCamber = "_FrontCamber";
inline constexpr std::string_view kBackCamber = "_BackCamber";
inline constexpr std::string_view kFrontOffset = "_FrontOffset";
inline constexpr std::string_view kBackOffset = "_BackOffset";
inline constexpr std::string_view kFrontHeight = "_FrontHeight";
inline constexpr std::string_view kBackHeight = "_BackHeight";

// Kept by the consent stand-in in the same store (int: 1 agreed, 2 declined); the game never touches it,
// but an erase removes it and the consent form is asked for again.
inline constexpr std::string_view kAdsConsentAnswer = ads::kConsentAnswerKey;

// Kept by the minimap package in the same store; the game never touches it, but an erase removes it.
inline constexpr std::string_view kMinimapCameraHeight = "MinimapCameraHeight";

}  // namespace hh::prefkeys
