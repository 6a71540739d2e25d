/*
 * Turns a wanted grab position into four joint angles and works the lever sliders until the crane
 * stands at them. Solve does the geometry from the parts' present pose, MoveGrabTo turns the angle
 * still to go into slider deflections frame by frame, and Jaws presses the grab key and waits.
 * PickUp and PutDown chain these into whole jobs and give up at the first step that fails. Time
 * passes through the play callback, and frames_ has to count each frame played that way.
 */
#include "content/crane_operator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "driving/crane_control.h"
#include "driving/grab_hold.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"

namespace hh::test {

namespace {

// Above the ground the crane stands on:
constexpr float kTravelHeight = 5.4f;  // the grab's centre while swinging: a log clears stakes and cab
constexpr float kDropHeight = 2.5f;    // between the stakes, a little over the bunks
constexpr float kCloseEnough = 0.02f;  // degrees

// Result lies in [-180, 180): 190 gives -170, -190 gives 170 and 180 itself gives -180. fmod keeps
// the sign of its input, hence the extra 360 for negative remainders.
float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360;
  return degrees - 180;
}

// An axis either way along: the turn within a quarter either side.
float AxisTurn(float degrees) {
  // A log looks the same from both ends, so a turn of 170 becomes -10 and the rotator never swings
  // more than 90 degrees.
  degrees = Wrap180(degrees);
  if (degrees > 90) degrees -= 180;
  if (degrees < -90) degrees += 180;
  return degrees;
}

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

}  // namespace

// x goes first so that zero falls on +Z. Height is ignored, so callers need not flatten the
// direction.
float YawOf(Vector3 d) {
  return std::atan2(d.x, d.z) * math::kRad2Deg;
}

// The parts are looked up once, so the crane has to be in the world before the operator is made.
CraneOperator::CraneOperator(World& world, Play play, std::string cranePath)
    : world_(world), play_(std::move(play)), path_(std::move(cranePath)) {
  GameObject* crane = world_.FindByPath(path_);
  GameObject* grab = world_.FindByPath(path_ + "/turret/boom/jib/link/rotator/GrabZone");
  crane_ = crane ? crane->GetComponent<CraneControl>() : nullptr;
  grab_ = grab ? grab->GetComponent<GrabHold>() : nullptr;
}

float CraneOperator::ground() const {
  return crane_->transform().position().y;
}

Transform& CraneOperator::grabPoint() const {
  return grab_->transform();
}

// The arm as two links in the slewing plane: boom from its pivot to the knuckle, jib from the knuckle
// to the grab's hanger, the grab hanging plumb under it. Angles are measured off the parts as they
// stand, so the answer is the change from here.
bool CraneOperator::Solve(Vector3 grab, float holdYaw, Joints& out) const {
  const CraneControl& c = *crane_;
  const Transform& base = *c.basePlatform;
  const Vector3 axis = base.position();
  const Vector3 pivot = c.ilKol->position(), knuckle = c.ikinciKol->position();
  const Vector3 tip = c.kancaRotate->parent()->position();
  const Vector3 heading = Flat(base.forward()).normalized();
  auto elevation = [&](Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    return std::atan2(d.y, Vector3::Dot(d, heading)) * math::kRad2Deg;
  };
  const float boomLength = (knuckle - pivot).magnitude(), jibLength = (tip - knuckle).magnitude();
  // The two links are solved for the hanger, not the grab, so the target is raised by the height
  // the grab hangs below it.
  const float hang = tip.y - grabPoint().position().y;
  const float pivotOut = Vector3::Dot(pivot - axis, heading);

  const Vector3 target = grab + Vector3{0, hang, 0};
  const float slewBy = Wrap180(YawOf(target - axis) - YawOf(heading));
  // The boom's pivot stands off the slewing axis, so that offset comes off the reach before the
  // triangle is solved.
  const float x = Flat(target - axis).magnitude() - pivotOut, y = target.y - pivot.y;
  const float d = std::hypot(x, y);
  // The links and d form a triangle: past their sum the arm is too short, under their difference
  // it cannot fold enough. `out` is left untouched here, unlike when a joint limit fails below.
  if (d > boomLength + jibLength || d < std::fabs(boomLength - jibLength)) return false;
  // Law of cosines for the angle at the boom's pivot. Rounding at full stretch can push the cosine
  // just past 1, where acos would give NaN, so it is clamped.
  const float inner = std::acos(std::clamp(
      (boomLength * boomLength + d * d - jibLength * jibLength) / (2 * boomLength * d), -1.0f, 1.0f));
  const float beta = (std::atan2(y, x) + inner) * math::kRad2Deg;  // the knuckle above the line
  const float bx = boomLength * std::cos(beta * math::kDeg2Rad),
              by = boomLength * std::sin(beta * math::kDeg2Rad);
  const float gamma = std::atan2(y - by, x - bx) * math::kRad2Deg;
  const float dBeta = beta - elevation(pivot, knuckle), dGamma = gamma - elevation(knuckle, tip);

  out.slew = c.basePlatformArmXRot + slewBy;
  // The boom's angle falls as it rises, and the jib's is measured against the boom. Raising the
  // boom 10 degrees while the jib keeps its slope in the world changes boom by -10 and jib by -10.
  out.boom = c.ilKolXRot - dBeta;
  out.jib = c.ikinciKolXRot + dGamma - dBeta;
  // The jaws hold along the grab's forward axis, which turns with the base.
  const float holding = YawOf(grabPoint().forward()) + slewBy;
  out.turn = c.kancaRotateXRot + AxisTurn(holdYaw - holding);
  // The small slack keeps a joint resting on its limit from being refused over float rounding.
  auto within = [](float v, float lo, float hi) { return v >= lo - 1e-3f && v <= hi + 1e-3f; };
  return within(out.slew, c.basePlatformXRotMin, c.basePlatformXRotMax) &&
         within(out.boom, c.ilKolXRotMin, c.ilKolXRotMax) &&
         within(out.jib, c.ikinciKolXRotMin, c.ikinciKolXRotMax) &&
         within(out.turn, c.kancaRotateRotMin, c.kancaRotateRotMax);
}

void CraneOperator::Frame() {
  play_("frames 1\n");
  ++frames_;
}

bool CraneOperator::MoveGrabTo(Vector3 grab, float holdYaw, int maxFrames) {
  // Zeroed because Solve may return before filling it, and the log line prints it either way.
  Joints want{};
  const bool solved = Solve(grab, holdYaw, want);
  char line[256];
  std::snprintf(line, sizeof line,
                "to (%.2f, %.2f, %.2f) yaw %.1f: slew %.1f boom %.1f jib %.1f turn %.1f%s\n", grab.x, grab.y,
                grab.z, holdYaw, want.slew, want.boom, want.jib, want.turn, solved ? "" : " out of reach");
  log_ += line;
  if (!solved) return false;
  CraneControl& c = *crane_;
  struct Lever {
    ui::Slider* slider;
    const float* angle;
    float target, rate;
  };
  // `angle` points at the crane's live value, so each pass of the loop sees what the last frame
  // did.
  const Lever levers[] = {
      {c.basePlatformSlider.get(), &c.basePlatformArmXRot, want.slew, c.basePlatformTurnRate},
      {c.ilKolSlider.get(), &c.ilKolXRot, want.boom, c.grayderyukarıPlatformTurnRate},
      {c.ikinciKolSlider.get(), &c.ikinciKolXRot, want.jib, c.ikinciKolTurnRate},
      {c.kancaRotateKolSlider.get(), &c.kancaRotateXRot, want.turn, c.grayderyukarıPlatformTurnRate},
  };
  bool there = false;
  // All four levers work at once, and arrival needs every joint within kCloseEnough in the same
  // pass. A lever stays at full deflection until less than one `rate` is left: half a rate to go
  // gives 0.5.
  for (int f = 0; f < maxFrames && !there; ++f) {
    there = true;
    for (const Lever& l : levers) {
      const float left = l.target - *l.angle;
      there = there && std::fabs(left) < kCloseEnough;
      l.slider->SetValue(std::clamp(left / l.rate, -1.0f, 1.0f));  // a finger's part deflection near the end
    }
    if (!there) Frame();
  }
  for (const Lever& l : levers) l.slider->SetValue(0);
  c.ResetSliders();  // the release
  Frame();
  const Vector3 at = grabPoint().position();
  std::snprintf(line, sizeof line, "  reached (%.2f, %.2f, %.2f)%s\n", at.x, at.y, at.z,
                there ? "" : " (not in time)");
  log_ += line;
  return there;
}

bool CraneOperator::Jaws(bool open) {
  // The hook's "closed" command shuts the jaws.
  if (grab_->shut() == !open && crane_->kancakapalı == !open) return true;
  log_ += open ? "open jaws\n" : "shut jaws\n";
  play_("key down N\nframes 1\nkey up N\n");
  // The script above plays one frame without going through Frame, so it is counted here.
  ++frames_;
  for (int f = 0; f < 120; ++f) {
    const float jaw = crane_->kancaRot1;
    // kKanca1Min is the open end of the jaw's travel and kKanca1Max the shut end; 120 frames
    // without reaching it counts as failure.
    if (open ? jaw <= CraneControl::kKanca1Min : jaw >= CraneControl::kKanca1Max) return true;
    Frame();
  }
  return false;
}

bool CraneOperator::OpenJaws() {
  return Jaws(true);
}
bool CraneOperator::ShutJaws() {
  return Jaws(false);
}

bool CraneOperator::PickUp(const GameObject& log) {
  const Vector3 at = log.transform().position();
  const float along = YawOf(log.transform().forward());
  const float travel = ground() + kTravelHeight;
  // The jaws open up at travel height, before the grab comes down round the log.
  if (!MoveGrabTo({at.x, travel, at.z}, along) || !OpenJaws()) return false;
  if (!MoveGrabTo(at + Vector3{0, 0.05f, 0}, along) || !ShutJaws()) return false;
  // The hold may come some frames after the jaws shut, so it gets up to 30 before the lift is
  // judged.
  for (int f = 0; f < 30 && !grab_->holding(); ++f) Frame();
  return grab_->holding() && MoveGrabTo({at.x, travel, at.z}, along);
}

// The load zone's middle line, from its centre outwards, at the first point the crane reaches.
bool CraneOperator::PutDown(const Transform& loadZone) {
  const Vector3 centre = loadZone.position(), along = Flat(loadZone.forward()).normalized();
  const float yaw = YawOf(along);
  const float travel = ground() + kTravelHeight, drop = ground() + kDropHeight;
  // Tries the centre, then half-metre steps to alternating sides. Both heights must be solvable
  // before anything moves; if 0 and 0.5 fail and -0.5 passes, the log goes there, and a move that
  // then fails is not retried elsewhere.
  for (float s : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -1.5f, 2.0f, -2.0f, 2.5f, -2.5f}) {
    const Vector3 over = centre + along * s;
    Joints j{};
    if (!Solve({over.x, travel, over.z}, yaw, j) || !Solve({over.x, drop, over.z}, yaw, j)) continue;
    return MoveGrabTo({over.x, travel, over.z}, yaw) && MoveGrabTo({over.x, drop, over.z}, yaw) &&
           OpenJaws() && MoveGrabTo({over.x, travel, over.z}, yaw);
  }
  return false;
}

}  // namespace hh::test
