// Stand-in menu: a title, a status line and one widget of each kind, every one bound to DemoMenu by
// operation name the way the real menu's panels are.
#include "content/demo_scenes.h"
#include "content/demo_widgets.h"
#include "platform/core/format.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace hh::content {

namespace {
// Awake reads these keys and the setters write them, so renaming one abandons the value already
// stored under it.
constexpr const char* kVolumeKey = "demo.volume";
constexpr const char* kMusicKey = "demo.music";
constexpr const char* kNameKey = "demo.playerName";
}  // namespace

// BuildDemoMenu hooks the widgets up by these strings, so a renamed method must keep its string
// here or change it in both places.
HH_BIND(DemoMenu) {
  b.field("status", &DemoMenu::status);
  b.field("volumeLabel", &DemoMenu::volumeLabel);
  b.field("volume", &DemoMenu::volume);
  b.field("music", &DemoMenu::music);
  b.field("playerName", &DemoMenu::playerName);
  b.field("plays", &DemoMenu::plays);
  b.method("Play", &DemoMenu::Play);
  b.method("SetVolume", &DemoMenu::SetVolume);
  b.method("SetMusic", &DemoMenu::SetMusic);
  b.method("SetPlayerName", &DemoMenu::SetPlayerName);
  b.method("Greeting", &DemoMenu::Greeting);
  b.method("Quit", &DemoMenu::Quit);
}

// Each field is passed as its own fallback, so with nothing stored the defaults stay: volume 0.5,
// music on and an empty name. Music is stored as 1 or 0.
void DemoMenu::Awake() {
  volume = prefs().GetFloat(kVolumeKey, volume);
  music = prefs().GetInt(kMusicKey, music ? 1 : 0) != 0;
  playerName = prefs().GetString(kNameKey, playerName);
}

// Fills the two labels that BuildDemoMenu creates empty, so it has to run after Awake has loaded
// the values and the refs are set. A volume of 0.5 shows as "Volume 50%".
void DemoMenu::Start() {
  if (ui::Text* label = volumeLabel.get()) label->text = "Volume " + FormatFixed(volume * 100, 0) + "%";
  Show(Greeting());
}

void DemoMenu::OnApplicationQuit() {
  log().Info("menu: application quit");
}

// The play count lives in this component only and is not written to the preferences.
void DemoMenu::Play() {
  ++plays;
  Show("Loading the mission");
  world().LoadScene("Mission");
}

// Stores each change at once and updates only the volume label. It does not go through Show, so
// dragging the slider adds no log lines from here.
void DemoMenu::SetVolume(float v) {
  volume = v;
  prefs().SetFloat(kVolumeKey, v);
  if (ui::Text* label = volumeLabel.get()) label->text = "Volume " + FormatFixed(v * 100, 0) + "%";
}

void DemoMenu::SetMusic(bool on) {
  music = on;
  prefs().SetInt(kMusicKey, on ? 1 : 0);
  Show(on ? "Music on" : "Music off");
}

// The argument is moved from, so the lines after it must read playerName. An empty name is stored
// as well and brings back the general greeting.
void DemoMenu::SetPlayerName(std::string name) {
  playerName = std::move(name);
  prefs().SetString(kNameKey, playerName);
  Show(Greeting());
}

std::string DemoMenu::Greeting() const {
  return playerName.empty() ? std::string("Welcome, driver") : "Welcome, " + playerName;
}

void DemoMenu::Quit() {
  world().app.Quit();
}

// The line is logged even when the status label is not set.
void DemoMenu::Show(const std::string& line) {
  if (ui::Text* t = status.get()) t->text = line;
  log().Info("menu: " + line);
}

// Creates the menu component first, because the widgets below copy its fields and bind to it. They
// show stored values only if Awake has run by the time the fields are read; otherwise they start
// from the defaults.
void BuildDemoMenu(World& world) {
  DemoMenu& menu = world.CreateObject("Menu").AddComponent<DemoMenu>();
  ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  Transform& root = canvas.transform();
  MakeLabel(world, root, "Title", "HeavyHaul", {{0, 400}, {800, 120}});
  menu.status = Ref<ui::Text>(&MakeLabel(world, root, "Status", "", {{0, 280}, {1200, 80}}));

  MakeButton(world, root, "Play", "Play", {{0, 120}, {400, 100}}).onClick.AddPersistent(menu, "Play");

  ui::Slider& volume = MakeSlider(world, root, "Volume", {{0, -20}, {600, 40}});
  // Set without notifying and before the listener is added, so building the scene does not call
  // SetVolume and write the preference back. The toggle and the name field follow the same order.
  volume.SetValueWithoutNotify(menu.volume);
  // The dynamic form hands the slider's new value to SetVolume, whereas Play and Quit take no
  // argument.
  volume.onValueChanged.AddPersistentDynamic(menu, "SetVolume");
  menu.volumeLabel = Ref<ui::Text>(&MakeLabel(world, root, "VolumeLabel", "", {{450, -20}, {240, 60}}));

  ui::Toggle& music = MakeToggle(world, root, "Music", {{0, -120}, {60, 60}});
  music.SetIsOnWithoutNotify(menu.music);
  music.onValueChanged.AddPersistentDynamic(menu, "SetMusic");
  MakeLabel(world, root, "MusicLabel", "Music", {{150, -120}, {200, 60}});

  ui::InputField& name = MakeInputField(world, root, "Name", {{0, -240}, {600, 80}});
  name.SetTextWithoutNotify(menu.playerName);
  // Bound to the end of editing, so the name is saved and greeted once per edit and not at each
  // keystroke.
  name.onEndEdit.AddPersistentDynamic(menu, "SetPlayerName");

  MakeButton(world, root, "Quit", "Quit", {{0, -380}, {300, 90}}).onClick.AddPersistent(menu, "Quit");
}

}  // namespace hh::content
