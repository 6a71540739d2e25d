#pragma once
// Where the mission sends the player now, read from the route's own state rather than kept apart
// from it: the loading place until the fourth log is in the trailer (the markers show it), then the
// delivery place, and the finish zone while the trailer stands in it (or when the mission has no
// delivery marker). It gives the minimap the mission's markers in their colours and has the map
// re-read them whenever the target moves on. The HUD arrow and the autopilot read `target`.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/minimap/minimap_view.h"
#include "shell/finish.h"
#include "shell/location_next_mis_info.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/open_next_location.h"

namespace hh {

enum class GuidanceStage { None = 0, LoadingPlace = 1, DeliveryPlace = 2, FinishZone = 3 };

class RouteGuidance : public Behaviour {
  HH_CLASS(RouteGuidance, Behaviour)

 public:
  Ref<OpenNextLocation> openNextLoc;         // the markers of every mission
  Ref<LogAttechmentNextMisInfo> logCounter;  // on the trailer; absent or off without one
  Ref<Transform> vehicle;                    // distances are measured from it
  Ref<MinimapView> blMinimap;
  Color loadingColor{1.0f, 0.8f, 0.1f, 1};
  Color deliveryColor{0.9f, 0.25f, 0.2f, 1};

  // Read-only by name: the current target and how far it is (metres, on the ground).
  GuidanceStage stage = GuidanceStage::None;
  Vector3 target;
  float distance = 0;

  void Start() override;
  void Update() override;

  bool hasTarget() const { return stage != GuidanceStage::None; }

 private:
  void FindMissionZones();
  void MarkOnMinimap(const Ref<GameObject>& marker, Color colour);
  GuidanceStage StageNow(const NextPosition* e) const;
  Vector3 TargetOf(GuidanceStage s, const NextPosition* e) const;

  Ref<Finish> finish_;
  Ref<LocationNextMisInfo> loadingZone_;
  bool refreshed_ = false;  // the minimap has read the items of the current stage
};

}  // namespace hh
