#include "content/menu/menu_scene.h"

#include "content/menu/clip_when_ready.h"

#include "content/menu/menu_build.h"
#include "content/menu/menu_services.h"
#include "content/sound/sound_bank.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/screen_effect.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/navigation.h"
#include "shell/format_seconds_script.h"
#include "shell/loading.h"
#include "shell/sound_manager.h"

namespace hh::content {

namespace menu {

void MenuBuild::OnClick(ui::Button& button, std::string operation, Arg arg) {
  ui::Button* target = &button;
  Wire([target, operation = std::move(operation), arg = std::move(arg)](MainMenu& m) {
    target->onClick.AddPersistent(m, operation, arg);
  });
}

namespace {

void BuildLight(World& world) {
  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  Light& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.intensity = 1.1f;
  light.shadows = LightShadows::Soft;
}

// The menu camera carries the menu itself: the turntable turns this transform around the trucks.
void BuildMenuCamera(MenuBuild& b) {
  GameObject& cameraObject = b.world.CreateObject("MenuCamera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 2.8f, -11});
  cameraObject.transform().LookAt(Vector3{0, 1.4f, 0});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color(0.04f, 0.05f, 0.07f, 1);
  cameraObject.AddComponent<AudioListener>();
  cameraObject.AddComponent<FormatSecondsScript>();

  GameObject& musicObject = b.world.CreateObject("MenuMusic", &cameraObject.transform());
  AudioSource& music = musicObject.AddComponent<AudioSource>();
  music.loop = true;
  music.volume = 0.6f;
  ClipWhenReady& arrival = musicObject.AddComponent<ClipWhenReady>();
  arrival.source = Ref<AudioSource>(&music);
  arrival.pending = b.assets.music;
  b.draft.menuMusic = Ref<AudioSource>(&music);

  // Blur behind messages, bloom for the light strips: both start off.
  ScreenEffect& blur = cameraObject.AddComponent<ScreenEffect>();
  blur.kind = ScreenEffectKind::Blur;
  blur.strength = 2.5f;  // the truck behind the message goes soft, not just a little hazy
  blur.SetEnabled(false);
  ScreenEffect& bloom = cameraObject.AddComponent<ScreenEffect>();
  bloom.kind = ScreenEffectKind::Bloom;
  bloom.SetEnabled(false);

  MainMenu& menu = cameraObject.AddComponent<MainMenu>(b.draft);
  for (auto& wire : b.wires) wire(menu);
  SwitchCameraPosition& garageCamera = cameraObject.AddComponent<SwitchCameraPosition>(b.cameraDraft);
  garageCamera.mainMenu = Ref<Behaviour>(&menu);
  for (auto& wire : b.cameraWires) wire(cameraObject);
}

// Every button of the menu clicks through the sound manager, which follows the music setting.
void BuildClickSounds(World& world) {
  GameObject& object = world.CreateObject("SoundManager");
  AudioSource& source = object.AddComponent<AudioSource>();
  source.playOnAwake = false;
  SoundManager& manager = object.AddComponent<SoundManager>();
  manager.audioSource = Ref<AudioSource>(&source);
  manager.buttonClickSound = std::make_shared<const AudioClip>(sound::Make(sound::SoundId::UiClick));
  std::vector<ui::Button*> buttons;
  world.FindObjectsOfType(buttons, true);
  for (ui::Button* button : buttons) button->onClick.AddPersistent(manager, "ButtonClickManager");
}

}  // namespace

}  // namespace menu

void BuildMenuScene(World& world) {
  menu::MenuBuild b{world, menu::MenuAssetsOf(world), nullptr, nullptr, {}, {}, {}, {}, {}};
  menu::BuildLight(world);
  menu::BuildTurntable(b);
  menu::BuildGarageRoom(b);
  menu::BuildGarageViews(b);
  ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  // The whole 1920 x 1080 layout stays on screens of any shape; the bars keep to the edges.
  canvas.screenMatchMode = ui::ScreenMatchMode::Expand;
  canvas.gameObject().AddComponent<ui::Navigation>();  // arrows, D-pad or stick; Enter / A; Esc / B
  b.canvas = &canvas.transform();
  menu::BuildTopBar(b);
  b.panels = &ui::CreateUiObject(world, "Panels", b.canvas).transform();
  ui::RectTransform::Of(b.panels->gameObject()).StretchToParent();
  menu::BuildMainPanel(b);
  menu::BuildGaragePanel(b);
  menu::BuildCustomizePanel(b);
  menu::BuildTuningPanel(b);
  menu::BuildPaintShop(b);
  menu::BuildStancePanel(b);
  menu::BuildSettingsPanel(b);
  menu::BuildLevelsPanel(b);
  menu::BuildEnoughMoneyPanel(b);
  menu::BuildFuelShop(b);
  menu::BuildServices(b);
  menu::BuildOverlays(b);
  menu::BuildMenuCamera(b);
  menu::BuildClickSounds(world);
  // Pop-ins start from clicks, inside the UI's event handling, where no system may be added.
  TweenSystem::Of(world);
}

}  // namespace hh::content
