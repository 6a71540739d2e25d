/*
 * Works out each frame where the player should go. Start looks up the mission's zones and colours
 * its markers; Update then derives the stage from the trailer, log counter and markers, turns it
 * into a position and distance, and has the minimap re-read its items when the stage changes.
 * Nothing but the refresh depends on the previous stage, so guidance can also step back.
 */
#include "shell/route_guidance.h"

#include "platform/core/world.h"
#include "shell/ai_control.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(RouteGuidance) {
  b.field("openNextLoc", &RouteGuidance::openNextLoc);
  b.field("logCounter", &RouteGuidance::logCounter);
  b.field("vehicle", &RouteGuidance::vehicle);
  b.field("blMinimap", &RouteGuidance::blMinimap);
  b.field("loadingColor", &RouteGuidance::loadingColor);
  b.field("deliveryColor", &RouteGuidance::deliveryColor);
  b.readonly("stage", [](const RouteGuidance& g) { return g.stage; });
  b.readonly("target", [](const RouteGuidance& g) { return g.target; });
  b.readonly("distance", [](const RouteGuidance& g) { return g.distance; });
}

namespace {

bool Shown(const Ref<GameObject>& object) {
  const GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

}  // namespace

void RouteGuidance::Start() {
  FindMissionZones();
  if (const OpenNextLocation* route = openNextLoc.get()) {
    if (const NextPosition* e = route->CurrentEntry()) {
      MarkOnMinimap(e->previousPos, loadingColor);
      MarkOnMinimap(e->nextPos, deliveryColor);
    }
  }
}

// The zones of the chosen mission, under its root in the mission set-up (still inactive before the
// set-up's first run).
void RouteGuidance::FindMissionZones() {
  const AIControl* setUp = AIControl::statics(world()).manage.get();
  const int mission = prefkeys::Read(prefs(), prefkeys::kSelectedMission);
  // Leaving early keeps both zone references empty, and the stage then rests on the markers alone.
  if (!setUp || mission < 0 || mission >= int(setUp->Missions.size())) return;
  const GameObject* root = setUp->Missions[size_t(mission)].get();
  if (!root) return;
  finish_ = Ref<Finish>(root->GetComponentInChildren<Finish>(true));
  loadingZone_ = Ref<LocationNextMisInfo>(root->GetComponentInChildren<LocationNextMisInfo>(true));
}

// The markers are shared by the missions: their colour says what they are in this one.
void RouteGuidance::MarkOnMinimap(const Ref<GameObject>& marker, Color colour) {
  GameObject* o = marker.get();
  if (!o) return;
  MinimapItem* item = o->GetComponent<MinimapItem>();
  // Added only when absent, so a marker that already has an item is recoloured rather than given a
  // second one.
  if (!item) item = &o->AddComponent<MinimapItem>();
  item->color = colour;
}

GuidanceStage RouteGuidance::StageNow(const NextPosition* e) const {
  // A trailer standing in the finish zone outranks the log count and the markers.
  if (const Finish* zone = finish_.get(); zone && zone->HoldsTrailer()) return GuidanceStage::FinishZone;
  const LogAttechmentNextMisInfo* counter = logCounter.get();
  // Without the trailer nothing counts logs: the markers alone tell the stage.
  const bool loaded =
      counter && counter->isActiveAndEnabled() ? counter->isDOne : !(e && Shown(e->previousPos));
  // Loading is a stage only if there is somewhere to load: with neither a marker nor a zone,
  // guidance goes on to delivery even while the counter says not done. With no counter and no
  // entry, loaded is true, so the loading zone is passed over too.
  if (!loaded && ((e && e->previousPos) || loadingZone_)) return GuidanceStage::LoadingPlace;
  if (e && e->nextPos) return GuidanceStage::DeliveryPlace;
  return finish_ ? GuidanceStage::FinishZone : GuidanceStage::None;
}

Vector3 RouteGuidance::TargetOf(GuidanceStage s, const NextPosition* e) const {
  switch (s) {
    case GuidanceStage::LoadingPlace:
      // The marker is preferred; the zone stands in only when the mission has no loading marker.
      if (e && e->previousPos) return e->previousPos->transform().position();
      return loadingZone_ ? loadingZone_->transform().position() : Vector3{};
    case GuidanceStage::DeliveryPlace:
      return e && e->nextPos ? e->nextPos->transform().position() : Vector3{};
    case GuidanceStage::FinishZone:
      return finish_ ? finish_->transform().position() : Vector3{};
    case GuidanceStage::None:
      break;
  }
  return {};
}

void RouteGuidance::Update() {
  const OpenNextLocation* route = openNextLoc.get();
  const NextPosition* e = route ? route->CurrentEntry() : nullptr;
  const GuidanceStage now = StageNow(e);
  // Compared before stage is overwritten, or the change would be lost. refreshed_ starts false, so
  // the first frame refreshes the map even if the stage is still None.
  if (now != stage) refreshed_ = false;
  stage = now;
  target = TargetOf(now, e);
  if (const Transform* from = vehicle.get()) {
    const Vector3 p = from->position();
    // hasTarget reads stage, so stage must already be this frame's. Without a target the distance
    // is 0; without a vehicle it keeps its last value.
    distance = hasTarget() ? Vector3::GroundDistance(target, p) : 0;
  }
  // Run after every first run of the frame, so the markers stand as the route has set them.
  if (!refreshed_) {
    if (MinimapView* map = blMinimap.get()) map->UpdateItems();
    refreshed_ = true;
  }
}

}  // namespace hh
