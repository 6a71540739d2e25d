#pragma once
// The HUD's guidance arrow: turns its pointer towards the current target as the player's view sees
// it (up is straight ahead on the screen), so it points the way to a target far out of sight, and
// shows what waits there and how far it is.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/route_guidance.h"

namespace hh {

class GuidanceArrow : public Behaviour {
  HH_CLASS(GuidanceArrow, Behaviour)

 public:
  Ref<RouteGuidance> guidance;
  Ref<ui::RectTransform> pointer;  // drawn pointing up; turned about its centre
  Ref<ui::Text> distanceText;
  Ref<ui::Text> stageText;
  Ref<GameObject> face;              // the arrow and texts, hidden while there is no target
  std::string loadingWord = "LOAD";  // what is done at the loading place ("LEVEL" for a grader's job)

  float bearing = 0;  // degrees, clockwise from straight ahead on the screen, as last drawn

  void LateUpdate() override;

  // The bearing of `to` seen from `from` for a view facing `viewForward` (its up when it looks
  // straight down): degrees in (-180, 180], clockwise from ahead.
  static float BearingOf(Vector3 from, Vector3 to, Vector3 viewForward, Vector3 viewUp);

 private:
  void ShowTexts(const RouteGuidance& g);

  GuidanceStage shownStage_ = GuidanceStage::None;
  int shownMetres_ = -1;
};

}  // namespace hh
