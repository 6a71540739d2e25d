#pragma once
// The HUD's guidance arrow: turns its pointer towards the current target as the player's view sees
// it (up is straight ahead on the screen), so it points the way to a target far out of sight, and
// shows what waits there and how far it is.
#include <cstddef>
#include <string>
#include <vector>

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
  // What is done at the delivery place: a machine whose work is done there only parks.
  std::string deliveryWord = "DELIVER";

  // The mission's drive along the roads, in order, and the index where its loading leg ends. The
  // pointer follows the road ahead rather than the straight line over hills and forest; without a
  // path it points straight at the target.
  std::vector<Vector3> roadPath;
  size_t loadingIndex = 0;

  float bearing = 0;  // degrees, clockwise from straight ahead on the screen, as last drawn
  Vector3 aim;        // the point the pointer turned to: on the road ahead, or the target itself

  void LateUpdate() override;

  // The bearing of `to` seen from `from` for a view facing `viewForward` (its up when it looks
  // straight down): degrees in (-180, 180], clockwise from ahead.
  static float BearingOf(Vector3 from, Vector3 to, Vector3 viewForward, Vector3 viewUp);
  // Where to point a vehicle at `from` heading for `target` along `path[first..last]`: the road a
  // look-ahead further on from the point nearest the vehicle; the target itself when the vehicle is
  // far off that stretch of road or the rest of it is short.
  static Vector3 AimAlong(const std::vector<Vector3>& path, size_t first, size_t last, Vector3 from,
                          Vector3 target);
  static constexpr float kOffRoad = 60;    // metres from the road beyond which the road is left alone
  static constexpr float kLookAhead = 35;  // metres along the road the pointer leads by

 private:
  void ShowTexts(const RouteGuidance& g);

  GuidanceStage shownStage_ = GuidanceStage::None;
  int shownMetres_ = -1;
};

}  // namespace hh
