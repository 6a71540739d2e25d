#include "content/mission/driving_hud.h"

#include "content/sound/sound_bank.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_items.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/steering_wheel.h"
#include "shell/sound_manager.h"

namespace hh::content {

namespace {

constexpr Color kPanel{0.08f, 0.09f, 0.1f, 0.55f};
constexpr Color kKey{0.92f, 0.93f, 0.95f, 0.85f};
constexpr Color kPedal{0.25f, 0.75f, 0.3f, 0.9f};
constexpr Color kBrake{0.85f, 0.25f, 0.2f, 0.9f};
constexpr Color kAccent{1.0f, 0.7f, 0.1f, 1};
constexpr Color kCap{0.05f, 0.05f, 0.06f, 0.6f};
constexpr Color kCapText{0.95f, 0.95f, 0.95f, 0.9f};

// Keyboard and gamepad names for each control; the key caps show the keyboard ones.
constexpr const char* kPedalKeys = "W|Up|Pad RT";
constexpr const char* kBrakeKeys = "S|Down|Pad LT";
constexpr const char* kHandbrakeKeys = "Space|Pad B";
constexpr const char* kHornKeys = "H|Pad Y";
constexpr const char* kLeftKeys = "Left|A|Pad Left Stick Left";
constexpr const char* kRightKeys = "Right|D|Pad Left Stick Right";
constexpr const char* kCameraKeys = "C|Pad Back";
constexpr const char* kGearUpKeys = "E|Pad RB";
constexpr const char* kGearDownKeys = "Q|Pad LB";
constexpr const char* kIgnitionKeys = "Z|Pad LS";
constexpr Color kIgnition{0.35f, 0.85f, 0.35f, 1};

// An element anchored at a point of its parent (0..1 each way), its centre offset from there.
ui::RectTransform& Element(World& world, Transform& parent, std::string name, Vector2 anchor, Vector2 offset,
                           Vector2 size) {
  ui::RectTransform& r = ui::CreateUiObject(world, std::move(name), &parent);
  r.SetAnchors(anchor, anchor);
  r.SetAnchoredPosition(offset);
  r.SetSizeDelta(size);
  return r;
}

ui::RectTransform& Stretched(World& world, Transform& parent, std::string name) {
  ui::RectTransform& r = ui::CreateUiObject(world, std::move(name), &parent);
  r.StretchToParent();
  return r;
}

ui::Image& Paint(ui::RectTransform& r, Color color, std::string sprite = {}) {
  ui::Image& image = r.gameObject().AddComponent<ui::Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  return image;
}

ui::Text& Label(World& world, Transform& parent, std::string name, std::string text, int size,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
  ui::Text& t = Stretched(world, parent, std::move(name)).gameObject().AddComponent<ui::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.fontStyle = ui::FontStyle::Bold;
  t.alignment = alignment;
  t.raycastTarget = false;
  return t;
}

// Where a button shows its key cap: tucked into its lower right corner.
void CornerCap(World& world, ui::RectTransform& button, std::string text) {
  const float width = 22.0f + 16.0f * float(text.size());
  KeyCap(world, button.transform(), std::move(text), {1, 0}, {-width / 2 - 6, 25});
}

// A hold button the vehicle polls; the keys make it work at a desk as well.
MobileInputButton& HoldButton(World& world, Transform& parent, std::string name, std::string caption,
                              Vector2 anchor, Vector2 offset, Vector2 size, Color color, std::string keys,
                              std::string sprite = {}) {
  ui::RectTransform& r = Element(world, parent, std::move(name), anchor, offset, size);
  Paint(r, color, std::move(sprite));
  MobileInputButton& b = r.gameObject().AddComponent<MobileInputButton>();
  b.keyboardKey = std::move(keys);
  Label(world, r.transform(), "Label", std::move(caption), 34).color = Color{0.1f, 0.1f, 0.1f, 1};
  return b;
}

void BuildSteering(World& world, Transform& panel, DrivingHud& hud) {
  ui::RectTransform& wheelGroup = Stretched(world, panel, "SteeringWheelGroup");
  ui::RectTransform& wheel =
      Element(world, wheelGroup.transform(), "SteeringWheel", {0, 0}, {230, 230}, {340, 340});
  Paint(wheel, Color{0.15f, 0.15f, 0.17f, 0.85f}, "Circle");
  ui::RectTransform& hub = Element(world, wheel.transform(), "Hub", {0.5f, 0.5f}, {0, 0}, {120, 120});
  Paint(hub, kKey, "Circle").raycastTarget = false;
  ui::RectTransform& mark = Element(world, wheel.transform(), "TopMark", {0.5f, 1}, {0, -25}, {26, 50});
  Paint(mark, kAccent).raycastTarget = false;  // shows how far the wheel is turned
  hud.wheelGroup = &wheelGroup.gameObject();
  hud.wheel = &wheel.gameObject().AddComponent<SteeringWheel>();
  hud.wheel->leftKey = kLeftKeys;
  hud.wheel->rightKey = kRightKeys;
  // A held key turns the wheel to full lock in a third of a second: short taps still steer a little.
  hud.wheel->keyTurnSpeed = 3 * hud.wheel->maximumSteeringAngle;
  hud.wheel->returnToCenterSpeed = 3 * hud.wheel->maximumSteeringAngle;
  KeyCap(world, wheelGroup.transform(), "A / D", {0, 0}, {230, 430});  // beside the wheel: it turns

  ui::RectTransform& buttons = Stretched(world, panel, "SteerButtons");
  hud.buttonGroup = &buttons.gameObject();
  hud.steerLeft = &HoldButton(world, buttons.transform(), "SteerLeft", "<", {0, 0}, {140, 160}, {200, 220},
                              kKey, kLeftKeys);
  hud.steerRight = &HoldButton(world, buttons.transform(), "SteerRight", ">", {0, 0}, {380, 160}, {200, 220},
                               kKey, kRightKeys);
  CornerCap(world, *hud.steerLeft->GetComponent<ui::RectTransform>(), "A");
  CornerCap(world, *hud.steerRight->GetComponent<ui::RectTransform>(), "D");
  buttons.gameObject().SetActive(false);  // the driving input shows the group the player chose
}

void BuildGearLever(World& world, Transform& panel, DrivingHud& hud) {
  ui::RectTransform& lever = Element(world, panel, "GearLever", {1, 0}, {-570, 220}, {110, 330});
  Paint(lever, kPanel);
  // The slider stretches the handle across the lever; it stands out a little either side.
  ui::RectTransform& handle = Element(world, lever.transform(), "Handle", {0.5f, 0.5f}, {0, 0}, {30, 70});
  Paint(handle, kAccent).raycastTarget = false;
  ui::Slider& slider = lever.gameObject().AddComponent<ui::Slider>();
  slider.direction = ui::SliderDirection::BottomToTop;
  slider.handleRect = Ref<ui::RectTransform>(&handle);
  slider.SetWholeNumbers(true);
  slider.SetMinValue(-1);
  slider.SetMaxValue(1);
  slider.SetValueWithoutNotify(0);
  const char* notches[] = {"R", "N", "F"};
  for (int i = 0; i < 3; ++i) {
    ui::RectTransform& r = Element(world, lever.transform(), std::string("Notch") + notches[i], {0, i * 0.5f},
                                   {-45, 0}, {60, 60});
    Label(world, r.transform(), "Label", notches[i], 34);
  }
  ui::KeySlider& keys = lever.gameObject().AddComponent<ui::KeySlider>();
  keys.upKeys = kGearUpKeys;
  keys.downKeys = kGearDownKeys;
  // Above the handle's top notch, which stands half its height over the lever.
  KeyCap(world, lever.transform(), "Q / E", {0.5f, 1}, {0, 62});
  hud.gearLever = &slider;
}

// A round key button: a dark ring (the button's own image) and a green fill over it that sweeps round
// while the starter cranks and stays full while the engine runs.
void BuildIgnition(World& world, Transform& panel, DrivingHud& hud) {
  ui::RectTransform& r = Element(world, panel, "Ignition", {1, 0}, {-170, 640}, {130, 130});
  Paint(r, Color{0.15f, 0.15f, 0.17f, 0.85f}, "Circle");
  ui::RectTransform& fill = Element(world, r.transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {130, 130});
  ui::Image& image = Paint(fill, kIgnition, "Circle");
  image.raycastTarget = false;
  image.type = ui::ImageType::Filled;
  image.fillMethod = ui::FillMethod::Radial360;
  image.fillOrigin = 2;
  image.SetFillAmount(0);
  ui::RectTransform& hub = Element(world, r.transform(), "Hub", {0.5f, 0.5f}, {0, 0}, {96, 96});
  Paint(hub, Color{0.15f, 0.15f, 0.17f, 1}, "Circle").raycastTarget = false;
  Label(world, hub.transform(), "Label", "ENGINE", 22).color = kKey;
  hud.ignitionButton = &r.gameObject().AddComponent<ui::Button>();
  r.gameObject().AddComponent<ui::KeyButton>().keys = kIgnitionKeys;
  KeyCap(world, r.transform(), "Z", {0.5f, 0}, {0, -18});
  hud.ignitionFill = &image;
}

void BuildGauges(World& world, Transform& canvas, DrivingHud& hud) {
  ui::RectTransform& gauges = Stretched(world, canvas, "Gauges");
  ui::RectTransform& fuel = Element(world, gauges.transform(), "FuelGauge", {0, 1}, {260, -70}, {420, 56});
  Paint(fuel, kPanel);
  ui::RectTransform& fill = Element(world, fuel.transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {404, 40});
  ui::Image& fillImage = Paint(fill, kAccent);
  fillImage.raycastTarget = false;
  fillImage.type = ui::ImageType::Filled;
  fillImage.fillMethod = ui::FillMethod::Horizontal;
  hud.fuelFill = &fillImage;
  hud.fuelText = &Label(world, fuel.transform(), "Litres", "", 30);

  ui::RectTransform& speed =
      Element(world, gauges.transform(), "Speedometer", {1, 1}, {-200, -70}, {300, 90});
  Paint(speed, kPanel).raycastTarget = false;
  hud.speedText = &Label(world, speed.transform(), "Value", "0 km/h", 48);
  ui::RectTransform& gear = Element(world, gauges.transform(), "Gear", {1, 1}, {-420, -70}, {110, 90});
  Paint(gear, kPanel).raycastTarget = false;
  hud.gearText = &Label(world, gear.transform(), "Value", "N", 52);
}

// The HUD's clicks, and the mission's ambience switched by the music setting when the scene starts. The
// source has an object of its own: the results screen silences sources by switching their objects off.
SoundManager& AddClickSounds(World& world) {
  GameObject& object = world.CreateObject("SoundManager");
  AudioSource& source = object.AddComponent<AudioSource>();
  source.playOnAwake = false;
  SoundManager& manager = object.AddComponent<SoundManager>();
  manager.audioSource = Ref<AudioSource>(&source);
  manager.buttonClickSound = std::make_shared<const AudioClip>(sound::Make(sound::SoundId::UiClick));
  manager.enviormentSounds = Ref<GameObject>(world.Find("Ambience"));
  return manager;
}

}  // namespace

void KeyCap(World& world, Transform& parent, std::string text, Vector2 anchor, Vector2 offset) {
  const float width = 22.0f + 16.0f * float(text.size());
  ui::RectTransform& r = Element(world, parent, "KeyCap", anchor, offset, {width, 38});
  Paint(r, kCap).raycastTarget = false;
  r.gameObject().AddComponent<ui::Badge>();
  Label(world, r.transform(), "Label", std::move(text), 24).color = kCapText;
}

DrivingHud BuildDrivingHud(World& world) {
  DrivingHud hud;
  hud.canvas = &ui::CreateCanvas(world, "Canvas");
  // The whole 1920 x 1080 layout stays on screens of any shape; a wider or taller one adds room
  // between the corners.
  hud.canvas->screenMatchMode = ui::ScreenMatchMode::Expand;
  Transform& canvas = hud.canvas->transform();
  ui::RectTransform& panel = Stretched(world, canvas, "ControlPanel");
  hud.controlPanel = &panel.gameObject();
  Transform& p = panel.transform();
  BuildSteering(world, p, hud);
  // Bottom right, from the edge inwards: pedal (horn above it), brake (handbrake above it), gear
  // lever, each clear of the next so a thumb finds one without touching another.
  hud.pedal = &HoldButton(world, p, "Pedal", "GAS", {1, 0}, {-160, 190}, {200, 280}, kPedal, kPedalKeys);
  CornerCap(world, *hud.pedal->GetComponent<ui::RectTransform>(), "W");
  hud.brake = &HoldButton(world, p, "Brake", "BRAKE", {1, 0}, {-375, 160}, {150, 220}, kBrake, kBrakeKeys);
  CornerCap(world, *hud.brake->GetComponent<ui::RectTransform>(), "S");
  hud.handbrake = &HoldButton(world, p, "Handbrake", "P", {1, 0}, {-375, 335}, {100, 100}, kBrake,
                              kHandbrakeKeys, "Circle");
  KeyCap(world, hud.handbrake->transform(), "SPACE", {0.5f, 1}, {0, 26});
  hud.horn = &HoldButton(world, p, "Horn", "HORN", {1, 0}, {-160, 420}, {180, 100}, kKey, kHornKeys);
  CornerCap(world, *hud.horn->GetComponent<ui::RectTransform>(), "H");
  BuildGearLever(world, p, hud);
  BuildIgnition(world, p, hud);
  ui::RectTransform& camera = Element(world, p, "CameraButton", {1, 1}, {-120, -200}, {150, 110});
  Paint(camera, kKey);
  Label(world, camera.transform(), "Label", "CAM", 34).color = Color{0.1f, 0.1f, 0.1f, 1};
  hud.cameraButton = &camera.gameObject().AddComponent<ui::Button>();
  camera.gameObject().AddComponent<ui::KeyButton>().keys = kCameraKeys;
  CornerCap(world, camera, "C");
  BuildGauges(world, canvas, hud);
  hud.cameraButton->onClick.AddPersistent(AddClickSounds(world), "ButtonClickManager");
  return hud;
}

}  // namespace hh::content
