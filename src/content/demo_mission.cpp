// Stand-in mission screen: a caption, a clock and the way back to the menu.
#include "content/demo_scenes.h"
#include "content/demo_widgets.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace hh::content {

// The button in BuildDemoMission finds Back through this string, so the two must match.
HH_BIND(DemoMission) {
  b.field("elapsed", &DemoMission::elapsed);
  b.method("Back", &DemoMission::Back);
}

// Adds up frame times in seconds, starting from 0 for each new mission component.
void DemoMission::Update() {
  elapsed += time().deltaTime;
}

void DemoMission::OnApplicationQuit() {
  log().Info("mission: application quit");
}

void DemoMission::Back() {
  world().LoadScene("Menu");
}

// The mission component is made before the button, whose click listener needs it as a target.
void BuildDemoMission(World& world) {
  DemoMission& mission = world.CreateObject("Mission").AddComponent<DemoMission>();
  ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  MakeLabel(world, canvas.transform(), "Caption", "Mission", {{0, 300}, {800, 100}});
  MakeButton(world, canvas.transform(), "Back", "Back", {{0, -300}, {300, 90}})
      .onClick.AddPersistent(mission, "Back");
}

}  // namespace hh::content
