#include "app/autopilot_crane.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_hands.h"
#include "app/autopilot_path.h"
#include "app/autopilot_rig.h"
#include "driving/crane_control.h"
#include "driving/grab_hold.h"
#include "driving/machine_panel_zone.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::app {

namespace {

constexpr float kThere = 0.05f;      // degrees a joint may be off its angle
constexpr float kNear = 0.25f;       // metres the grab may be off its point
constexpr float kOverStakes = 1.6f;  // metres the grab's centre swings above the stakes' height
constexpr float kDropAbove = 0.55f;  // the grab's centre above the load zone's middle when it lets go
constexpr int kMoveFrames = 900;     // a move not done in this long is given up
constexpr int kSettle = 30;          // frames after the jaws let go, for the log to fall
constexpr int kHoldWait = 40;        // frames after the jaws shut for the grab to take the log
constexpr int kPressEvery = 20;      // frames between two presses of the grab button
// Across the trailer from its middle line, a log each, so they lie side by side between the stakes.
constexpr float kAcross[] = {-0.45f, 0.45f, 0, -0.45f, 0.45f};
constexpr float kAlong[] = {0, 1.5f, -1.5f, 3, -3};

// A log lies either way along its axis: the smaller turn to either end.
float AxisTurn(float degrees) {
  degrees = math::DeltaAngle(0, degrees);
  if (degrees > 90) degrees -= 180;
  if (degrees < -90) degrees += 180;
  return degrees;
}

bool Within(float v, float lo, float hi) {
  return v >= lo - 1e-3f && v <= hi + 1e-3f;
}

}  // namespace

float HeadingOf(Vector3 d) {
  return std::atan2(d.x, d.z) * math::kRad2Deg;
}

bool SolveReach(const CraneControl& c, const Transform& grab, Vector3 at, float holdYaw, CraneJoints& out) {
  if (!c.basePlatform || !c.ilKol || !c.ikinciKol || !c.kancaRotate || !c.kancaRotate->parent()) return false;
  const Vector3 axis = c.basePlatform->position();
  const Vector3 pivot = c.ilKol->position(), knuckle = c.ikinciKol->position();
  const Vector3 tip = c.kancaRotate->parent()->position();
  const Vector3 heading = Ground(c.basePlatform->forward());
  const float boom = (knuckle - pivot).magnitude(), jib = (tip - knuckle).magnitude();
  const float hang = tip.y - grab.position().y;
  const float pivotOut = Vector3::Dot(pivot - axis, heading);
  auto elevation = [&](Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    return std::atan2(d.y, Vector3::Dot(d, heading)) * math::kRad2Deg;
  };

  const Vector3 want = at + Vector3{0, hang, 0};  // where the jib's tip must be
  const float slewBy = math::DeltaAngle(HeadingOf(heading), HeadingOf(want - axis));
  const float x = Vector3{want.x - axis.x, 0, want.z - axis.z}.magnitude() - pivotOut, y = want.y - pivot.y;
  const float d = std::hypot(x, y);
  if (d > boom + jib || d < std::fabs(boom - jib) || d < 1e-3f) return false;
  // The knuckle above the line from the pivot to the tip.
  const float inner =
      std::acos(std::clamp((boom * boom + d * d - jib * jib) / (2 * boom * d), -1.0f, 1.0f)) * math::kRad2Deg;
  const float boomUp = std::atan2(y, x) * math::kRad2Deg + inner;
  const float kx = boom * std::cos(boomUp * math::kDeg2Rad), ky = boom * std::sin(boomUp * math::kDeg2Rad);
  const float jibUp = std::atan2(y - ky, x - kx) * math::kRad2Deg;
  const float boomBy = boomUp - elevation(pivot, knuckle), jibBy = jibUp - elevation(knuckle, tip);

  // The boom's angle grows as it leans out and down; the jib's as it rises against the boom.
  out.slew = c.basePlatformArmXRot + slewBy;
  out.boom = c.ilKolXRot - boomBy;
  out.jib = c.ikinciKolXRot + jibBy - boomBy;
  // The grab keeps the base's heading plus its own turn; it holds along its forward axis.
  out.turn = c.kancaRotateXRot + AxisTurn(holdYaw - (HeadingOf(grab.forward()) + slewBy));
  return Within(out.slew, c.basePlatformXRotMin, c.basePlatformXRotMax) &&
         Within(out.boom, c.ilKolXRotMin, c.ilKolXRotMax) &&
         Within(out.jib, c.ikinciKolXRotMin, c.ikinciKolXRotMax) &&
         Within(out.turn, c.kancaRotateRotMin, c.kancaRotateRotMax);
}

bool CraneWork::Find(const Rig& rig) {
  std::vector<MachinePanelZone*> zones;
  world_.FindObjectsOfType(zones);
  const Vector3 near = rig.LoadCentre();
  float best = 1e9f;
  for (const MachinePanelZone* z : zones) {
    if (!z->panel || !z->panel->activeInHierarchy()) continue;
    CraneControl* crane = z->gameObject().GetComponentInParent<CraneControl>();
    if (!crane) continue;
    const float d = Vector3::Distance(crane->transform().position(), near);
    if (d >= best) continue;
    std::vector<GrabHold*> grabs;
    crane->gameObject().GetComponentsInChildren(grabs);
    if (grabs.empty()) continue;
    best = d;
    crane_ = Ref<CraneControl>(crane);
    grab_ = Ref<GrabHold>(grabs.front());
    panel_ = Ref<GameObject>(z->panel.get());
  }
  return bool(crane_);
}

int CraneWork::loaded() const {
  return counter_ ? counter_->count : 0;
}

void CraneWork::To(Stage s, std::string what) {
  step_ = s;
  frames_ = 0;
  doing_ = std::move(what);
}

float CraneWork::TrailerYaw(const Rig& rig) const {
  const Transform* zone = rig.loadZone();
  return zone ? HeadingOf(zone->forward()) : HeadingOf(rig.heading());
}

float CraneWork::TravelHeight(const Rig& rig) const {
  const Transform* zone = rig.loadZone();
  const float trailerTop = zone ? zone->TransformPoint({0, 0.8f, 0}).y + 1.4f : rig.position().y + 2;
  return std::max(trailerTop, logAt_.y) + kOverStakes;
}

Vector3 CraneWork::DropPoint(const Rig& rig) const {
  const Transform* zone = rig.loadZone();
  if (!zone) return rig.RearAxle();
  const size_t i = size_t(placed_) % std::size(kAcross);
  const Vector3 centre = zone->position() + Vector3{0, kDropAbove, 0};
  const Vector3 along = Ground(zone->forward()), across{along.z, 0, -along.x};
  // The first of the spots along the middle line the crane reaches.
  const float yaw = TrailerYaw(rig);
  CraneJoints j;
  for (float s : kAlong) {
    const Vector3 p = centre + along * s + across * kAcross[i];
    if (SolveReach(*crane_, grab_->transform(), p, yaw, j) &&
        SolveReach(*crane_, grab_->transform(), {p.x, TravelHeight(rig), p.z}, yaw, j))
      return p;
  }
  return centre;
}

GameObject* CraneWork::ChooseLog(const Rig& rig) {
  std::vector<GameObject*> logs;
  world_.FindGameObjectsWithTag("wood", logs);
  const Vector3 from = grab_->transform().position();
  GameObject* best = nullptr;
  float nearest = 1e9f;
  for (GameObject* log : logs) {
    const LogProperties* props = log->GetComponent<LogProperties>();
    if (!props || !props->isenabled) continue;  // in a trailer already
    if (std::any_of(tried_.begin(), tried_.end(), [&](const Ref<GameObject>& t) { return t.get() == log; }))
      continue;
    const Vector3 at = log->transform().position();
    CraneJoints j;
    const float yaw = HeadingOf(log->transform().forward());
    if (!SolveReach(*crane_, grab_->transform(), at, yaw, j) ||
        !SolveReach(*crane_, grab_->transform(), {at.x, TravelHeight(rig), at.z}, yaw, j))
      continue;
    const float d = Vector3::Distance(at, from);
    if (d < nearest) {
      nearest = d;
      best = log;
    }
  }
  return best;
}

bool CraneWork::Levers(const CraneJoints& want) {
  CraneControl& c = *crane_;
  struct Lever {
    ui::Slider* slider;
    float angle, target, rate;
  };
  const Lever levers[] = {
      {c.basePlatformSlider.get(), c.basePlatformArmXRot, want.slew, c.basePlatformTurnRate},
      {c.ilKolSlider.get(), c.ilKolXRot, want.boom, c.grayderyukarıPlatformTurnRate},
      {c.ikinciKolSlider.get(), c.ikinciKolXRot, want.jib, c.ikinciKolTurnRate},
      {c.kancaRotateKolSlider.get(), c.kancaRotateXRot, want.turn, c.grayderyukarıPlatformTurnRate},
  };
  bool there = true;
  for (const Lever& l : levers) {
    if (!l.slider || l.rate <= 0) continue;
    const float left = l.target - l.angle;
    const bool close = std::fabs(left) < kThere;
    there = there && close;
    // Full deflection far off, easing off near the angle so the last frame lands on it.
    hands_.Lever(*l.slider, close ? 0 : std::clamp(left / l.rate, -1.0f, 1.0f));
  }
  return there;
}

bool CraneWork::MoveTo(Vector3 at, float holdYaw) {
  CraneJoints want;
  if (!SolveReach(*crane_, grab_->transform(), at, holdYaw, want)) return false;
  return Levers(want) && Vector3::Distance(grab_->transform().position(), at) < kNear;
}

// Presses GRAB until the jaws are commanded the wanted way, then waits for them to get there.
bool CraneWork::Jaws(bool shut) {
  CraneControl& c = *crane_;
  Levers({c.basePlatformArmXRot, c.ilKolXRot, c.ikinciKolXRot, c.kancaRotateXRot});  // levers at rest
  if (c.kancakapalı != shut) {
    if (waitJaws_ <= 0) {
      if (const Transform* button = panel_ ? panel_->transform().Find("Grab") : nullptr)
        hands_.Click(button->gameObject());
      waitJaws_ = kPressEvery;
    }
    return false;
  }
  return shut ? c.kancaRot1 >= CraneControl::kKanca1Max - 0.5f
              : c.kancaRot1 <= CraneControl::kKanca1Min + 0.5f;
}

void CraneWork::Step(const Rig& rig) {
  if (!crane_ || !grab_) return To(Stage::GaveUp, "no crane");
  if (!counter_ && rig.loadZone())
    counter_ =
        Ref<LogAttechmentNextMisInfo>(rig.loadZone()->gameObject().GetComponent<LogAttechmentNextMisInfo>());
  ++frames_;
  --waitJaws_;
  const float travel = TravelHeight(rig);
  const float trailerYaw = TrailerYaw(rig);
  if (frames_ > kMoveFrames && step_ != Stage::Done && step_ != Stage::GaveUp) {
    if (log_) tried_.push_back(log_);
    log_ = nullptr;
    To(Stage::Up, "a move did not get there; trying another log");
  }
  switch (step_) {
    case Stage::Choose: {
      if (loaded() >= kLoad) {
        hands_.LetGoOfLevers();
        return To(Stage::Done, "four logs in the trailer");
      }
      GameObject* log = ChooseLog(rig);
      if (!log) {
        hands_.LetGoOfLevers();
        return To(Stage::GaveUp, "no loose log within the crane's reach");
      }
      log_ = Ref<GameObject>(log);
      logAt_ = log->transform().position();
      logYaw_ = HeadingOf(log->transform().forward());
      return To(Stage::OverLog, "swinging over a log");
    }
    case Stage::OverLog:
      if (!log_) return To(Stage::Choose, "the log is gone");
      logAt_ = log_->transform().position();
      if (MoveTo({logAt_.x, travel, logAt_.z}, logYaw_)) To(Stage::Open, "opening the jaws");
      return;
    case Stage::Open:
      if (Jaws(false)) To(Stage::Down, "down round the log");
      return;
    case Stage::Down:
      if (!log_) return To(Stage::Up, "the log is gone");
      logAt_ = log_->transform().position();
      if (MoveTo(logAt_, logYaw_)) To(Stage::Shut, "grabbing");
      return;
    case Stage::Shut:
      if (!Jaws(true)) return;
      if (grab_->heldCount() > 0) return To(Stage::Lift, "lifting the log");
      if (frames_ > kHoldWait) {
        if (log_) tried_.push_back(log_);
        To(Stage::Release, "missed the log");
      }
      return;
    case Stage::Lift:
      if (MoveTo({logAt_.x, travel, logAt_.z}, logYaw_)) To(Stage::OverTrailer, "swinging over the trailer");
      return;
    case Stage::OverTrailer: {
      if (grab_->heldCount() == 0) return To(Stage::Release, "dropped the log on the way");
      const Vector3 drop = DropPoint(rig);
      if (MoveTo({drop.x, travel, drop.z}, trailerYaw)) {
        dropAt_ = drop;
        To(Stage::Lower, "lowering the log between the stakes");
      }
      return;
    }
    case Stage::Lower:
      if (MoveTo(dropAt_, trailerYaw)) To(Stage::Release, "letting go");
      return;
    case Stage::Release:
      if (!Jaws(false) || frames_ < kSettle) return;
      if (log_ && log_->GetComponent<LogProperties>() && !log_->GetComponent<LogProperties>()->isenabled)
        ++placed_;
      log_ = nullptr;
      return To(Stage::Up, "up again");
    case Stage::Up: {
      const Vector3 g = grab_->transform().position();
      if (MoveTo({g.x, travel, g.z}, HeadingOf(grab_->transform().forward())) || frames_ > 240)
        To(Stage::Choose, "choosing a log");
      return;
    }
    case Stage::Done:
    case Stage::GaveUp:
      return;
  }
}

}  // namespace hh::app
