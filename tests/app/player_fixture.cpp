/*
 * Builds the world that the player tests act on. The constructor registers a two-scene build list
 * and loads the first scene, whose builder creates the probe and the widgets, stores pointers to
 * them in the fixture, and hooks up listeners that record what each widget reports. Tests then
 * compare those records with what a script did.
 */
#include <gtest/gtest.h>

#include "app/player_fixture.h"
#include "platform/ui/ui.h"

namespace hh::app::test {

HH_BIND(Probe) {
  b.field("count", &Probe::count);
  b.field("speed", &Probe::speed);
  b.field("label", &Probe::label);
  b.field("target", &Probe::target);
  // Computed on each read and without a setter: a count of 4 reads as 8.
  b.readonly("doubled", [](const Probe& p) { return p.count * 2; });
  b.method("Bump", &Probe::Bump);
  b.method("Add", &Probe::Add);
  b.method("Label", &Probe::Label);
  b.method("Quit", &Probe::Quit);
}

namespace {

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

template <class W>
W& Widget(World& w, Transform& parent, const char* name, Vector2 at, Vector2 size) {
  ui::RectTransform& r = ui::CreateUiObject(w, name, &parent);
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  r.gameObject().AddComponent<ui::Image>();
  return r.gameObject().AddComponent<W>();
}

ui::Text& Label(World& w, Transform& parent, const char* name, const char* text) {
  ui::Text& t = ui::CreateUiObject(w, name, &parent).gameObject().AddComponent<ui::Text>();
  t.text = text;
  // Keeps the text out of pointer hits, so a press on the middle of Go reaches the button and not
  // its label.
  t.raycastTarget = false;
  return t;
}

}  // namespace

PlayerTest::PlayerTest() : world(Quiet()) {
  world.AddSystem<ui::EventSystem>(world);
  // The list must be set before scene 0 is loaded from it. Build runs in the constructor's body,
  // after the members' default initialisers, so the pointers it stores are not reset to null.
  world.SetBuildList({{"Garage", [this](World& w) { Build(w); }}, {"Road", [](World&) {}}});
  world.LoadSceneNow(0);
}

void PlayerTest::Build(World& w) {
  GameObject& p = w.CreateObject("Probe");
  p.SetTag("Player");
  probe = &p.AddComponent<Probe>();
  w.CreateObject("Wheel", &p.transform());
  // Shares its name and parent with the active one above, which gives lookups by name a duplicate
  // and an inactive object to deal with.
  w.CreateObject("Wheel", &p.transform()).SetActive(false);

  Transform& canvas = ui::CreateCanvas(w, "Canvas").transform();
  go = &Widget<ui::Button>(w, canvas, "Go", {0, 200}, {300, 120});
  Label(w, go->transform(), "Label", "Go");
  go->onClick.AddListener([this] { ++clicks; });
  lever = &Widget<ui::Slider>(w, canvas, "Lever", {0, -200}, {400, 40});
  lever->onValueChanged.AddListener([this](float v) { leverValues.push_back(v); });
  lights = &Widget<ui::Toggle>(w, canvas, "Lights", {-600, 0}, {60, 60});
  lights->onValueChanged.AddListener([this](bool on) { lightValues.push_back(on); });
  name = &Widget<ui::InputField>(w, canvas, "Name", {600, 0}, {300, 60});
  name->onEndEdit.AddListener([this](std::string s) { editsEnded.push_back(std::move(s)); });
  Label(w, canvas, "Info", "two\nlines");
  Label(w, canvas, "Hidden", "not shown").gameObject().SetActive(false);
}

// A closing newline adds no empty entry: "a\nb\n" gives two lines, and empty output gives none.
std::vector<std::string> PlayerTest::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

}  // namespace hh::app::test
