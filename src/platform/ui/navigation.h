#pragma once
// Keyboard and gamepad use of the widgets on screen. A direction key moves the focus to the nearest
// widget that way, submit presses the focused one (a button clicks, a toggle flips; a focused slider
// takes the keys along its own axis as steps), cancel presses the back button of the top-most panel.
// Only what a finger could reach now takes part (screen_items.h): a panel's cover keeps the widgets
// under it out. While a text field takes typing, navigation leaves every key to it. The focus shows as a
// frame from the first direction or submit key on; a touch hides it. Key lists are SDL names split by '|'
// (key_alternatives.h); each press acts once.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/screen_items.h"

namespace hh::ui {

class RectTransform;

// On a widget: what navigation makes of it.
class Navigable : public Behaviour {
  HH_CLASS(Navigable, Behaviour)

 public:
  bool back = false;   // cancel presses it while it is the top-most back shown
  bool first = false;  // takes the focus when its panel comes up
};

enum class NavDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

class Navigation : public Behaviour {
  HH_CLASS(Navigation, Behaviour)

 public:
  Navigation() = default;
  // A copy starts with no focus and makes its own frame.
  Navigation(const Navigation& o);

  std::string upKeys = "Up|Pad Up|Pad Left Stick Up";
  std::string downKeys = "Down|Pad Down|Pad Left Stick Down";
  std::string leftKeys = "Left|Pad Left|Pad Left Stick Left";
  std::string rightKeys = "Right|Pad Right|Pad Left Stick Right";
  std::string submitKeys = "Return|Pad A";
  std::string cancelKeys = "Escape|Pad B";
  // Only while a panel's cover is up: without one the keys belong to the game (driving).
  bool onlyOverCover = false;
  Color frameColor{1, 0.85f, 0.15f, 1};
  float frameWidth = 5;  // pixels

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // What a key does, for bindings and scripts. Move and Submit first bring the focus up if it is not.
  void Move(int direction);  // NavDirection
  void Submit();
  void Cancel();
  GameObject* focused() const { return focus_.get(); }
  bool shown() const { return engaged_ && focus_; }

 private:
  // Reads what is on screen; false when navigation has nothing to act on now.
  bool Refresh();
  // True when the press moved, stepped or pressed something (not when it only showed the focus).
  bool MoveFocus(NavDirection d);
  bool SubmitFocus();
  bool CancelPressed(bool byKey);
  void KeepFocus();
  void Remember(GameObject* lost);
  void ForgetHistory();
  GameObject* FirstWidget() const;
  GameObject* Toward(NavDirection d) const;
  bool StepSlider(NavDirection d);
  bool Offered(const GameObject* o) const;
  const Rect* RectOf(const GameObject* o) const;
  void Focus(GameObject* o);
  void BuildFrame();
  void ShowFrame();

  std::vector<ScreenItem> items_;
  std::vector<size_t> widgets_;  // indices into items_ of the selectables offered
  Ref<GameObject> focus_;
  // The widgets focused before panels took the focus away, the latest last: closing a panel gives the
  // focus back to where it was before that panel opened, panel over panel.
  static constexpr size_t kHistory = 8;
  Ref<GameObject> history_[kHistory];
  size_t historySize_ = 0;
  bool engaged_ = false;
  Ref<GameObject> frame_;
  Ref<RectTransform> edges_[4];
};

}  // namespace hh::ui
