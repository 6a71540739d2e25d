// The log crane's lever panel on the screens players have: wide, long phone and 4:3. It lies on the
// screen, clear of every other control of the HUD and of their key caps (other machines' panels
// take the same spot, each at its own place), and inside it no two controls overlap and no key cap
// lies over a control but its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/loader_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/steering_wheel.h"

namespace hh::test {
namespace {

struct Screen {
  const char* name;
  int width, height;
};

struct Widget {
  std::string path;
  ui::Rect rect;  // screen pixels
  const GameObject* object;
};

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  constexpr float kTouch = 0.5f;  // edges that meet do not overlap
  return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
         b.y + kTouch < a.y + a.height;
}

class CranePanelLayout : public MissionLoader, public ::testing::WithParamInterface<Screen> {
 protected:
  Widget Of(const GameObject& o) {
    return {world.PathOf(o), o.GetComponent<ui::RectTransform>()->ScreenRect(), &o};
  }
  // Under the HUD's controls, hidden ones too (the steering buttons stand in for the wheel by choice).
  std::vector<Widget> Controls(const GameObject& under) {
    std::vector<Widget> found;
    std::vector<ui::Selectable*> selectables;
    std::vector<MobileInputButton*> buttons;
    std::vector<SteeringWheel*> wheels;
    world.FindObjectsOfType(selectables, true);
    world.FindObjectsOfType(buttons, true);
    world.FindObjectsOfType(wheels, true);
    auto add = [&](const Component* c) {
      if (c->transform().IsChildOf(under.transform())) found.push_back(Of(c->gameObject()));
    };
    for (const auto* c : selectables) add(c);
    for (const auto* c : buttons) add(c);
    for (const auto* c : wheels) add(c);
    return found;
  }
  std::vector<Widget> KeyCaps(const GameObject& under) {
    std::vector<Widget> found;
    std::vector<ui::RectTransform*> rects;
    world.FindObjectsOfType(rects, true);
    for (const ui::RectTransform* r : rects)
      if (r->gameObject().name() == "KeyCap" && r->transform().IsChildOf(under.transform()))
        found.push_back(Of(r->gameObject()));
    return found;
  }
};

TEST_P(CranePanelLayout, ClearOfTheOtherControlsAndItsCapsClearOfItsOwn) {
  world.app.screenWidth = GetParam().width;
  world.app.screenHeight = GetParam().height;
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  ASSERT_TRUE(PanelShown());
  const GameObject& hud = *world.FindByPath("Canvas/ControlPanel");
  const GameObject& panel = *world.FindByPath(kPanel);
  const ui::Rect screen{0, 0, float(GetParam().width), float(GetParam().height)};

  // Every machine's panel takes the same spot: only one shows at a time, at its own place.
  auto onAMachinePanel = [](const Widget& w) { return w.path.starts_with(std::string(kPanel)); };
  std::vector<Widget> others, ours = Controls(panel);
  for (const Widget& w : Controls(hud))
    if (!onAMachinePanel(w)) others.push_back(w);
  for (const Widget& w : KeyCaps(hud))
    if (!onAMachinePanel(w)) others.push_back(w);
  ASSERT_GE(ours.size(), 7u) << "four levers and three buttons";
  ASSERT_GE(others.size(), 8u);

  const Widget whole = Of(panel);
  std::vector<Widget> caps = KeyCaps(panel);
  ASSERT_GE(caps.size(), 9u);
  for (const Widget* w : {&whole}) {
    EXPECT_GE(w->rect.x, screen.x);
    EXPECT_GE(w->rect.y, screen.y);
    EXPECT_LE(w->rect.x + w->rect.width, screen.width);
    EXPECT_LE(w->rect.y + w->rect.height, screen.height);
  }
  for (const Widget& o : others)
    EXPECT_FALSE(Overlap(whole.rect, o.rect)) << "the panel lies over " << o.path;

  for (size_t i = 0; i < ours.size(); ++i) {
    EXPECT_TRUE(Overlap(ours[i].rect, whole.rect)) << ours[i].path << " lies off its panel";
    for (size_t j = i + 1; j < ours.size(); ++j)
      EXPECT_FALSE(Overlap(ours[i].rect, ours[j].rect)) << ours[i].path << " and " << ours[j].path;
  }
  for (size_t i = 0; i < caps.size(); ++i) {
    const Transform* owner = caps[i].object->transform().parent();
    for (const Widget& w : ours) {
      if (&w.object->transform() == owner) continue;
      EXPECT_FALSE(Overlap(caps[i].rect, w.rect)) << caps[i].path << " covers " << w.path;
    }
    for (size_t j = i + 1; j < caps.size(); ++j)
      EXPECT_FALSE(Overlap(caps[i].rect, caps[j].rect)) << caps[i].path << " and " << caps[j].path;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CranePanelLayout,
                         ::testing::Values(Screen{"Wide16x9", 1920, 1080}, Screen{"Phone19x9", 2340, 1080},
                                           Screen{"Tablet4x3", 1600, 1200}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hh::test
