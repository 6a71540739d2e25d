#include "shell/guidance_arrow.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "shell/distance_text.h"

namespace hh {

HH_BIND(GuidanceArrow) {
  b.field("guidance", &GuidanceArrow::guidance);
  b.field("pointer", &GuidanceArrow::pointer);
  b.field("distanceText", &GuidanceArrow::distanceText);
  b.field("stageText", &GuidanceArrow::stageText);
  b.field("face", &GuidanceArrow::face);
  b.field("loadingWord", &GuidanceArrow::loadingWord);
  b.field("deliveryWord", &GuidanceArrow::deliveryWord);
  b.readonly("bearing", [](const GuidanceArrow& a) { return a.bearing; });
  b.readonly("aim", [](const GuidanceArrow& a) { return a.aim; });
}

namespace {

// What the player does at the target.
const char* StageWord(GuidanceStage stage, const std::string& loading, const std::string& delivery) {
  switch (stage) {
    case GuidanceStage::LoadingPlace:
      return loading.c_str();
    case GuidanceStage::DeliveryPlace:
      return delivery.c_str();
    case GuidanceStage::FinishZone:
      return "PARK";
    case GuidanceStage::None:
      break;
  }
  return "";
}

}  // namespace

Vector3 GuidanceArrow::AimAlong(const std::vector<Vector3>& path, size_t first, size_t last, Vector3 from,
                                Vector3 target) {
  if (last >= path.size() || first >= last) return target;
  size_t nearest = first;
  float best = Vector3::GroundDistance(path[first], from);
  for (size_t i = first + 1; i <= last; ++i) {
    const float d = Vector3::GroundDistance(path[i], from);
    if (d < best) best = d, nearest = i;
  }
  if (best > kOffRoad) return target;
  float ahead = 0;
  for (size_t i = nearest; i < last; ++i) {
    ahead += Vector3::GroundDistance(path[i], path[i + 1]);
    if (ahead >= kLookAhead) return path[i + 1];
  }
  return target;  // the rest of the way is short: straight on to the place
}

float GuidanceArrow::BearingOf(Vector3 from, Vector3 to, Vector3 viewForward, Vector3 viewUp) {
  Vector3 ahead{viewForward.x, 0, viewForward.z};
  // A view looking down (the top view) has its screen's up on the ground instead.
  if (ahead.sqrMagnitude() < 0.09f) ahead = {viewUp.x, 0, viewUp.z};
  ahead = ahead.normalized();
  const Vector3 right{ahead.z, 0, -ahead.x};
  const Vector3 way{to.x - from.x, 0, to.z - from.z};
  if (way.sqrMagnitude() < math::kZeroSqr || ahead.sqrMagnitude() < math::kZeroSqr) return 0;
  return std::atan2(Vector3::Dot(way, right), Vector3::Dot(way, ahead)) * math::kRad2Deg;
}

void GuidanceArrow::LateUpdate() {
  const RouteGuidance* g = guidance.get();
  const bool has = g && g->hasTarget() && g->vehicle;
  if (GameObject* f = face.get(); f && f->activeSelf() != has) f->SetActive(has);
  if (!has) return;
  const Camera* view = MainCamera(world());
  const Transform& from = *g->vehicle;
  const Vector3 forward = view ? view->transform().forward() : from.forward();
  const Vector3 up = view ? view->transform().up() : from.up();
  const bool loading = g->stage == GuidanceStage::LoadingPlace;
  const size_t end = roadPath.empty() ? 0 : roadPath.size() - 1;
  aim = AimAlong(roadPath, loading ? 0 : loadingIndex, loading ? loadingIndex : end, from.position(),
                 g->target);
  bearing = BearingOf(from.position(), aim, forward, up);
  // The UI turns counter-clockwise for a positive angle about its z axis.
  if (ui::RectTransform* p = pointer.get()) p->transform().SetLocalEulerAngles({0, 0, -bearing});
  ShowTexts(*g);
}

// Texts change only when what they show does, so a steady frame builds no strings.
// The stage's word wears the colour its place has on the minimap.
void GuidanceArrow::ShowTexts(const RouteGuidance& g) {
  const int whole = int(std::lround(g.distance));
  if (whole != shownMetres_) {
    shownMetres_ = whole;
    if (ui::Text* t = distanceText.get()) t->text = DistanceText(g.distance);
  }
  if (g.stage != shownStage_) {
    shownStage_ = g.stage;
    if (ui::Text* t = stageText.get()) {
      t->text = StageWord(g.stage, loadingWord, deliveryWord);
      t->color = g.stage == GuidanceStage::LoadingPlace    ? g.loadingColor
                 : g.stage == GuidanceStage::DeliveryPlace ? g.deliveryColor
                                                           : Color::white();
    }
  }
}

}  // namespace hh
