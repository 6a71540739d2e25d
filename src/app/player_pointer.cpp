// Pointer commands act like one finger per command: the touch goes down at the element's screen centre
// and the UI event system sees it in the next frame, exactly as a real touch would arrive.
#include <algorithm>

#include "app/scenario_player.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace hh::app {

// Finds the target's centre once and hands it to the gesture, which queues touches and steps
// frames so that the event system sees them.
ScenarioPlayer::Outcome ScenarioPlayer::Pointer(const ScriptCommand& c) {
  GameObject* target = Target(c);
  if (!target) return Outcome::Fail;
  if (!world_.GetSystem<ui::EventSystem>()) return Fail(c, "no UI event system to take pointer input");
  // Layout is brought up to date first, or the centre could be read from where the element stood
  // before the latest changes.
  ui::UpdateLayout(world_);
  Vector2 at = ui::EventSystem::ScreenCenterOf(*target);
  switch (c.kind) {
    case CommandKind::Click:
      WarnIfCovered(c, *target, at);
      return Click(c, at);
    case CommandKind::Press:
      WarnIfCovered(c, *target, at);
      return Press(c, at);
    // No cover check here: the finger is already down, and lifting it does not depend on what lies
    // on top now.
    case CommandKind::Release:
      return Release(c, at);
    default:
      WarnIfCovered(c, *target, at);
      return Drag(c, at);
  }
}

// Down and up fall in separate frames, so a click takes two. The finger is not entered in
// fingers_, as it is gone when the command ends.
ScenarioPlayer::Outcome ScenarioPlayer::Click(const ScriptCommand&, Vector2 at) {
  int finger = FreeFinger();
  world_.input.QueueTouchDown(finger, at);
  if (Step(1) == Outcome::Stop) return Outcome::Stop;
  world_.input.QueueTouchUp(finger, at);
  return Step(1);
}

// Leaves the finger down over later commands, remembered under the path as the script wrote it;
// Release must name the same path.
ScenarioPlayer::Outcome ScenarioPlayer::Press(const ScriptCommand& c, Vector2 at) {
  int finger = FreeFinger();
  fingers_.push_back({finger, c.path});
  world_.input.QueueTouchDown(finger, at);
  return Step(1);
}

ScenarioPlayer::Outcome ScenarioPlayer::Release(const ScriptCommand& c, Vector2 at) {
  // The first match is taken, so two presses on one path are released oldest first.
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.path == c.path; });
  if (it == fingers_.end()) return Fail(c, "no finger is pressed on " + c.path);
  world_.input.QueueTouchUp(it->id, at);
  fingers_.erase(it);
  return Step(1);
}

// Takes one frame for the touch down, kDragSteps for the moves and one for the lift.
ScenarioPlayer::Outcome ScenarioPlayer::Drag(const ScriptCommand& c, Vector2 at) {
  int finger = FreeFinger();
  const Vector2 total{c.numbers.x, c.numbers.y};
  world_.input.QueueTouchDown(finger, at);
  if (Step(1) == Outcome::Stop) return Outcome::Stop;
  for (int i = 1; i <= kDragSteps; ++i) {
    // Each position is worked out from the start, not added to the last, so rounding does not
    // build up: with a total of 200, half the steps give 100 and the last gives exactly 200.
    world_.input.QueueTouchMove(finger, at + total * (float(i) / float(kDragSteps)));
    if (Step(1) == Outcome::Stop) return Outcome::Stop;
  }
  world_.input.QueueTouchUp(finger, at + total);
  return Step(1);
}

// The lowest id not held by a Press: with 0 and 2 down it gives 1, with none down 0.
int ScenarioPlayer::FreeFinger() const {
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  return id;
}

// A finger lands on whatever is on top; say so when that is not the element the script named.
void ScenarioPlayer::WarnIfCovered(const ScriptCommand& c, const GameObject& target, Vector2 at) {
  const auto* events = world_.GetSystem<ui::EventSystem>();
  GameObject* hit = events->Raycast(at);
  // A hit on a child, such as a label on a button, or on a parent of the target counts as reaching
  // it.
  if (hit &&
      (hit->transform().IsChildOf(target.transform()) || target.transform().IsChildOf(hit->transform())))
    return;
  // Only a warning: the touch is still sent and lands on whatever is there.
  std::string what = hit ? c.path + " is covered by " + world_.PathOf(*hit) : "no UI element under " + c.path;
  world_.log.Warning(ErrorLine(c.line, what + " at " + ToString(at)));
}

}  // namespace hh::app
