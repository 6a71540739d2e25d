/*
 * Plays the selected mission through the game's own controls. In each frame BeforeFrame runs the
 * step of the current phase, which reads the world and clicks, taps or holds keys through hands_.
 * For driving, the planner makes a path, traffic_ limits the speed along it, the driver turns both
 * into Controls, and Apply turns those into keys and wheel. ToPhase changes the phase and restarts
 * the clock behind Seconds; Home and Failed are ends where no step runs. gearWait_ is one
 * countdown in frames, shared by the gear lever and the button clicks after the menu.
 */
#include "app/autopilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/autopilot_job.h"
#include "app/autopilot_route.h"
#include "content/mission/mission_route.h"
#include "content/mission/road_network.h"
#include "driving/traffic_system.h"
#include "platform/city/traffic_car.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/finish_canvas.h"
#include "shell/pref_keys.h"
#include "shell/route_guidance.h"

namespace hh::app {

namespace {

constexpr float kMenuSettle = 3;  // seconds: the menu's entry panel is gone by then
constexpr float kMissionSettle = 1.5f;
// A tap in frame N sets the countdown to 3, so the next one can come in frame N+3.
constexpr int kGearEvery = 3;      // frames between two moves of the gear lever
constexpr float kStopped = 0.3f;   // m/s
constexpr float kReplanMoved = 3;  // metres the target may move before the way is planned again
constexpr float kNoseToNose = 4;   // seconds before the truck backs off from a car that waits in front
constexpr float kPassSpeed = 2;    // m/s: at most this fast when it decides to go round a wreck
constexpr float kPassWindow = 30;  // metres beyond the first wreck others are passed with it
constexpr float kCarHalfLength = 2.5f;
constexpr float kPassRampIn = 3;   // metres ahead of the rear axle the swerve may begin at the earliest
constexpr float kPassBeyond = 14;  // metres beyond the load centre the trailer's end needs
constexpr float kPassRampOut = 20;
constexpr int kPassLookEvery = 15;  // frames between two looks for a way round
constexpr const char* kPlayButton = "Canvas/Panels/MainMenu/Column/Play";
constexpr const char* kParkButton = "Canvas/ParkButton";
constexpr const char* kFinishPanel = "Canvas/FinishPanel";
constexpr const char* kGameOverPanel = "Canvas/GameOverPanel";
constexpr const char* kContinueButton = "Canvas/FinishPanel/Card/Continue";

// Missions count from 0 and cards from 1: mission 0 has Card1.
std::string CardPlayButton(int mission) {
  return "Canvas/Panels/SelectLevelsnow/Cards/Card" + std::to_string(mission + 1) + "/Play";
}

// Indexed by the number of the Phase, so the names must stand in the enum's order, one for each
// value.
const char* PhaseName(int phase) {
  static const char* kNames[] = {"in the menu",
                                 "starting",
                                 "driving to the loading place",
                                 "loading the trailer",
                                 "driving to the delivery place",
                                 "parking",
                                 "finished",
                                 "back in the menu",
                                 "stopped"};
  return kNames[phase];
}

}  // namespace

Autopilot::Autopilot(World& world)
    : world_(world), hands_(world), crane_(world, hands_), phaseStart_(world.time.unscaledTime) {
  mission_ = prefkeys::Read(world_.prefs(), prefkeys::kSelectedMission);
  // Being set is enough: an empty value turns the trace on too.
  trace_ = std::getenv("HH_AUTOPILOT_TRACE") != nullptr;
}

Autopilot::~Autopilot() = default;

// Menu and Leaving also move phaseStart_ by hand to time their waits, so this is not always the
// full time since the phase began.
float Autopilot::Seconds() const {
  return float(world_.time.unscaledTime - phaseStart_);
}

bool Autopilot::Shown(const char* path) const {
  const GameObject* o = world_.FindByPath(path);
  return o && o->activeInHierarchy();
}

int Autopilot::Stage() const {
  const GameObject* o = world_.FindByPath("Guidance");
  const RouteGuidance* g = o ? o->GetComponent<RouteGuidance>() : nullptr;
  return g ? int(g->stage) : 0;
}

// Without guidance this is the origin, which looks like any other target. Starting therefore lets
// the driving phases begin only when Stage names a place to go.
Vector3 Autopilot::Target() const {
  const GameObject* o = world_.FindByPath("Guidance");
  const RouteGuidance* g = o ? o->GetComponent<RouteGuidance>() : nullptr;
  return g ? g->target : Vector3{};
}

void Autopilot::Note(const std::string& line) {
  world_.log.Info("autopilot: " + line);
}

// why is a copy because some callers pass doing_ itself. doing_ is replaced even when why is
// empty, so the text of the last phase does not show up in the next.
void Autopilot::ToPhase(Phase p, std::string why) {
  phase_ = p;
  phaseStart_ = world_.time.unscaledTime;
  doing_ = std::move(why);
  Note(std::string(PhaseName(int(p))) + (doing_.empty() ? "" : ": " + doing_));
}

void Autopilot::BeforeFrame() {
  if (gearWait_ > 0) --gearWait_;
  switch (phase_) {
    case Phase::Menu:
      return Menu();
    case Phase::Starting:
      return Starting();
    case Phase::ToLoading:
      return Drive(Target(), Phase::Loading);
    case Phase::Loading:
      return Loading();
    case Phase::ToDelivery:
      return Drive(Target(), Phase::Parking);
    case Phase::Parking:
      return Parking();
    case Phase::Finished:
      return Leaving();
    case Phase::Home:
    case Phase::Failed:
      return;
  }
}

void Autopilot::AfterFrame() {
  hands_.EndFrame();
}

void Autopilot::LetGo() {
  hands_.ReleaseAll();
}

// From the menu: PLAY, then the selected mission's card; the mission scene follows behind the fade.
void Autopilot::Menu() {
  if (rig_.Find(world_)) return ToPhase(Phase::Starting);
  // doing_ also serves as a mark here: once the card is clicked, nothing more is tapped while the
  // mission scene is on its way.
  if (Seconds() < kMenuSettle || doing_ == "mission chosen") return;
  const std::string card = CardPlayButton(mission_);
  // The card comes first, so PLAY is clicked only while the card cannot be reached yet.
  for (const std::string& path : {card, std::string(kPlayButton)}) {
    const GameObject* button = world_.FindByPath(path);
    if (!button || !button->activeInHierarchy() || !ui::IsReachable(world_, *button)) continue;
    hands_.Click(*button);
    if (path == card) {
      doing_ = "mission chosen";
      Note("mission " + std::to_string(mission_) + " chosen from its card");
    }
    phaseStart_ = world_.time.unscaledTime - kMenuSettle + 0.5;  // half a second before the next tap
    return;
  }
}

void Autopilot::Starting() {
  if (!rig_.Find(world_)) return;
  if (Seconds() < kMissionSettle) return;
  if (!rig_.vehicle().engineRunning()) {
    if (Seconds() > kMissionSettle + 4) return ToPhase(Phase::Failed, "the engine does not start");
    if (gearWait_ == 0) hands_.Tap("Z");
    gearWait_ = 60;
    return;
  }
  // Read again because the choice may have changed since the constructor. The balance is kept so
  // that Outcome can work out the pay.
  mission_ = prefkeys::Read(world_.prefs(), prefkeys::kSelectedMission);
  moneyAtStart_ = prefkeys::Read(world_.prefs(), prefkeys::kGameScore);
  // job_ stays null for an ordinary mission. When it is set, it excuses a missing trailer below
  // and makes Loading hand over to Working.
  job_ = content::IsMachineJob(mission_) ? MakeJobRoutine(mission_) : nullptr;
  if (content::IsMachineJob(mission_) && !job_)
    return ToPhase(Phase::Failed, "a machine job, which it does not work yet");
  if (!rig_.trailer() && !job_) return ToPhase(Phase::Failed, "no trailer to load");
  // Drive uses planner_ without a check, so the driving phases must be entered by way of this
  // method.
  planner_ = std::make_unique<RoutePlanner>(world_);
  const int stage = Stage();
  if (stage == int(GuidanceStage::LoadingPlace)) return ToPhase(Phase::ToLoading);
  if (stage == int(GuidanceStage::DeliveryPlace)) return ToPhase(Phase::ToDelivery);
  return ToPhase(Phase::Failed, "no guidance to follow");
}

void Autopilot::Drive(Vector3 target, Phase next) {
  if (Shown(kGameOverPanel)) return ToPhase(Phase::Failed, "out of fuel");
  // The next phase waits until the truck stands, below 0.3 m/s; until then every frame brakes and
  // returns before any planning.
  if (ThereYet(next)) {
    Apply(Controls::Held());
    if (std::fabs(rig_.forwardSpeed()) < kStopped) {
      driver_.Stop();
      ToPhase(next);
    }
    return;
  }
  const bool moved = driver_.following() && Vector3::Distance(target, lastTarget_) > kReplanMoved;
  // Plans when there is no path, when the target has moved more than 3 metres, or when a back-off
  // is over. The count tells that one took place since the last plan, and backingOff() delays the
  // new plan until the truck has finished it, so the way starts from where it then stands.
  if (!driver_.following() || moved || (driver_.backOffs() != plannedBackOffs_ && !driver_.backingOff())) {
    // base_ keeps the plan without any swerve. PassWreck bends base_ and not the path being
    // driven, so one detour is never laid on top of another.
    base_ = planner_->Plan(rig_, target);
    passShift_ = 0;
    driver_.Follow(base_);
    lastTarget_ = target;
    plannedBackOffs_ = driver_.backOffs();
    Note("way planned: " + planner_->note());
  }
  const DrivePath& path = driver_.path();
  const float noseAlong = path.Project(rig_.Nose(), driver_.along(), 30);
  const Caution caution =
      traffic_.Ahead(world_, path, noseAlong, rig_.Nose(), rig_.heading(), rig_.forwardSpeed());
  passWait_ = std::max(0, passWait_ - 1);
  // Looks for a way round only when nearly stopped, below 2 m/s, and then once in 15 frames.
  if (caution.wreck && std::fabs(rig_.forwardSpeed()) < kPassSpeed && passWait_ == 0) {
    passWait_ = kPassLookEvery;
    PassWreck(caution.at, noseAlong);
  }
  // A car that waits in front while the truck waits for it: one of them has to give; the truck does.
  const bool waiting =
      std::string_view(caution.why) == "car in front" && std::fabs(rig_.forwardSpeed()) < kStopped;
  // One frame without waiting sets this back to zero, so only 4 seconds on end make the truck back
  // off.
  noseToNose_ = waiting ? noseToNose_ + world_.time.deltaTime : 0;
  if (noseToNose_ > kNoseToNose) {
    noseToNose_ = 0;
    driver_.BackOff();
  }
  const Controls c = driver_.Step(rig_, caution.speed, world_.time.deltaTime);
  Apply(c);
  char what[96];
  std::snprintf(what, sizeof what, "%.0f m to go%s%s", driver_.remaining(),
                *caution.why ? ", held up by " : "", caution.why);
  doing_ = what;
  if (trace_ && *caution.why) {
    std::snprintf(what, sizeof what, " at (%.1f, %.1f) facing (%.1f, %.1f) %.1f m/s", caution.at.x,
                  caution.at.z, caution.heading.x, caution.heading.z, caution.carSpeed);
    doing_ += what;
  }
  Trace(c);
}

// A wrecked car stands in the way for good: round it, through the other lane when that is free, as
// far to the side as leaves the wreck out of the way ahead, and back.
void Autopilot::PassWreck(Vector3 wreck, float noseAlong) {
  // From here on places are metres along base_, the rear axle's included.
  const float at = base_.Project(wreck, noseAlong, 60);
  const float rear = driver_.along();
  // With the rear axle at 100 and the wreck at 120, this is max(103, 117.5) = 117.5; with the
  // wreck at 104 it is max(103, 101.5) = 103. So from - rear below is at least 3.
  const float from = std::max(rear + kPassRampIn, at - kCarHalfLength);
  float shift = 0, last = at;
  // Fills in shift and last, the latter replacing the first wreck's place so that one detour can
  // take in others up to 30 metres on. Without a way round the truck keeps its path, and Drive
  // asks again later.
  if (!traffic_.PassShift(base_, at - kCarHalfLength - 1, at + kPassWindow, shift, last)) return;
  if (std::fabs(shift - passShift_) < 0.05f) return;  // that way is taken already
  // With last at 120 and loadBehind() at 6 this is 120 + 2.5 + 6 + 14 = 142.5, and the check for
  // free road below runs on to 162.5, over the way back as well.
  const float to = last + kCarHalfLength + rig_.loadBehind() + kPassBeyond;
  DrivePath pass = base_.Swerved(from, to, shift, from - rear, kPassRampOut);
  if (!traffic_.ClearToPass(pass, rear, to + kPassRampOut)) return;
  char line[96];
  std::snprintf(line, sizeof line, "round a wreck at (%.0f, %.0f), %.1f m to the %s", wreck.x, wreck.z,
                std::fabs(shift), shift < 0 ? "left" : "right");
  Note(line);
  // Set only once the detour is known to be free; set earlier, a refused one would count as taken
  // and not be tried again.
  passShift_ = shift;
  driver_.Reroute(std::move(pass));
}

// The stop is where the way ends; at the delivery place as soon as the trailer stands in the finish
// zone (the PARK button is up), wherever the way would have ended.
bool Autopilot::ThereYet(Phase next) const {
  // This applies only on the way to parking; a drive to the loading place ends by arrival alone.
  if (next == Phase::Parking && Stage() == int(GuidanceStage::FinishZone)) return true;
  return driver_.following() && driver_.arrived();
}

void Autopilot::Trace(const Controls& c) {
  if (!trace_) return;
  // Runs before the line that skips 29 of 30 frames, so a hit is noted in the frame where it is
  // seen.
  TraceHit();
  if ((++traceFrames_ % 30) != 0) return;
  if (c.pedal && std::fabs(rig_.forwardSpeed()) < kStopped) {
    // Stuck: what stands at the nose.
    std::vector<Collider*> met;
    if (const auto* physics = world_.GetSystem<Physics>())
      physics->OverlapSphere(rig_.Nose() + Vector3{0, 1, 0}, 2.0f, met, ~0, false);
    int road = -1;
    const content::RoadNetwork& map = content::RoadNetwork::Of(world_);
    const float off = map.DistanceToRoad({rig_.Nose().x, rig_.Nose().z}, &road);
    std::string what = "trace " + std::to_string(off) + " m off road " +
                       (road >= 0 ? map.roads()[size_t(road)].def->name : std::string("-")) +
                       ", at the nose:";
    for (const Collider* m : met) what += " " + world_.PathOf(m->gameObject());
    Note(what);
  }
  const Vector3 p = rig_.RearAxle();
  int hits = 0;
  if (const TrafficSystem* traffic = world_.FindObjectOfType<TrafficSystem>()) hits = traffic->playerHits;
  char t[240];
  std::snprintf(
      t, sizeof t,
      "trace t=%.1f rear (%.1f, %.1f) v %.1f steer %.2f pedal %d brake %d/%d gear %d along %.1f/%.1f hitch "
      "%.0f bumps %d %s",
      world_.time.unscaledTime, p.x, p.z, rig_.forwardSpeed(), c.steer, c.pedal, c.brake, c.footBrake, c.gear,
      driver_.along(), driver_.path().length(), rig_.HitchAngle(), hits, doing_.c_str());
  Note(t);
}

// A traffic hit as it happens: where the rig stands and the car nearest to it.
void Autopilot::TraceHit() {
  const TrafficSystem* traffic = world_.FindObjectOfType<TrafficSystem>();
  // Compares the running count with the last one seen, so several hits within one frame give a
  // single line.
  if (!traffic || traffic->playerHits == hitsSeen_) return;
  hitsSeen_ = traffic->playerHits;
  std::vector<TrafficCar*> cars;
  world_.FindObjectsOfType(cars);
  const TrafficCar* near = nullptr;
  float best = 1e9f;
  const Vector3 load = rig_.LoadCentre();
  for (const TrafficCar* car : cars) {
    const Vector3 at = car->transform().position();
    // Measured to the truck or the load, whichever is nearer, since a car that struck the trailer
    // can be far from the cab.
    const float d = std::min(Vector3::Distance(at, rig_.position()), Vector3::Distance(at, load));
    if (d < best) best = d, near = car;
  }
  char t[200];
  const Vector3 p = rig_.RearAxle();
  std::snprintf(t, sizeof t, "trace hit %d: rear (%.1f, %.1f) v %.1f hitch %.0f along %.1f", hitsSeen_, p.x,
                p.z, rig_.forwardSpeed(), rig_.HitchAngle(), driver_.along());
  std::string line = t;
  if (near) {
    const Vector3 at = near->transform().position(), f = Ground(near->transform().forward());
    std::snprintf(t, sizeof t, ", car at (%.1f, %.1f) facing (%.1f, %.1f) %.1f m/s%s, %.1f m off", at.x, at.z,
                  f.x, f.z, near->speed(), near->crashed() ? " crashed" : "", best);
    line += t;
  }
  Note(line);
}

// At a machine job's place: the job's routine works it until its counter moves the guidance on.
void Autopilot::Working() {
  // jobHoldsOn_ comes from the previous step: a routine that asked to hold on keeps working even
  // though the guidance has moved on.
  if (Stage() != int(GuidanceStage::LoadingPlace) && !jobHoldsOn_) {
    hands_.LetGoOfLevers();
    Apply(JobStep::Stopped());
    // The guidance may already stand at the finish zone, in which case there is no way left to
    // drive.
    return ToPhase(Stage() == int(GuidanceStage::FinishZone) ? Phase::Parking : Phase::ToDelivery);
  }
  const JobScene scene{world_, rig_, mission_, Target(), world_.time.deltaTime};
  const JobStep step = job_->Work(scene, hands_);
  jobHoldsOn_ = step.holdOn;
  Apply(step.drive);
  doing_ = job_->doing();
  if (trace_ && (++traceFrames_ % 30) == 0)
    Note("trace t=" + std::to_string(world_.time.unscaledTime) + " " + doing_);
  if (step.gaveUp) ToPhase(Phase::Failed, doing_);
}

// At the crane's lever panel until four logs lie in the trailer, the handbrake on.
void Autopilot::Loading() {
  if (job_) return Working();
  Apply(Controls::Held());
  // The guidance stage ends the loading, not the crane's own count, which is used only for the
  // text in doing_.
  if (Stage() == int(GuidanceStage::DeliveryPlace)) {
    hands_.LetGoOfLevers();
    return ToPhase(Phase::ToDelivery);
  }
  if (!crane_.Find(rig_)) {
    // The panel has 2 seconds to show before the run is given up.
    if (Seconds() > 2) ToPhase(Phase::Failed, "no crane's lever panel shows at the loading place");
    return;
  }
  crane_.Step(rig_);
  doing_ = crane_.doing() + " (" + std::to_string(crane_.loaded()) + " loaded)";
  if (trace_ && (++traceFrames_ % 30) == 0)
    Note("trace t=" + std::to_string(world_.time.unscaledTime) + " " + doing_);
  if (crane_.failed()) ToPhase(Phase::Failed, doing_);
}

void Autopilot::Parking() {
  Apply(Controls::Held());
  if (Shown(kFinishPanel)) {
    hands_.ReleaseAll();
    ToPhase(Phase::Finished);
    // Comes after ToPhase because Outcome chooses its text by phase_. The line is kept now, since
    // the result screen's texts are read from this scene, which Leaving goes on to leave.
    result_ = Outcome();
    return;
  }
  const GameObject* park = world_.FindByPath(kParkButton);
  if (park && park->activeInHierarchy()) {
    // Waits half a second after the stop, then clicks at most once in 30 frames while the button
    // stays up.
    if (Seconds() > 0.5f && gearWait_ == 0) {
      hands_.Click(*park);
      gearWait_ = 30;
    }
    return;
  }
  if (Seconds() > 3) ToPhase(Phase::Failed, "stopped at the delivery place but the PARK button is not shown");
}

// CONTINUE on the result screen, then the menu's first seconds.
void Autopilot::Leaving() {
  if (!backToMenu_) return;
  if (world_.activeScene().buildIndex() == 0) {
    if (Seconds() > kMenuSettle) ToPhase(Phase::Home);
    return;
  }
  // Restarted in every frame outside the menu, so the 3 seconds above count from the arrival there
  // and not from the result screen.
  phaseStart_ = world_.time.unscaledTime;
  const GameObject* next = world_.FindByPath(kContinueButton);
  if (next && next->activeInHierarchy() && gearWait_ == 0) {
    hands_.Click(*next);
    gearWait_ = 60;
  }
}

void Autopilot::Apply(const Controls& c) {
  // Without a lever the wanted gear counts as engaged, so nothing is tapped and the throttle is
  // free.
  int lever = c.gear;
  if (const ui::Slider* gear = rig_.gearLever()) lever = int(std::lround(gear->value()));
  // With the lever at 1 and gear -1 wanted, Q is tapped with pauses until the slider reads -1.
  if (lever != c.gear && gearWait_ == 0) {
    hands_.Tap(c.gear > lever ? "E" : "Q");
    gearWait_ = kGearEvery;
  }
  // No throttle until the lever has arrived, or the truck would pull in the wrong gear on its way
  // there.
  hands_.Hold("W", c.pedal && lever == c.gear);
  hands_.Hold("Space", c.brake);
  // The throttle wins when both pedals are asked for.
  hands_.Hold("S", c.footBrake && !c.pedal);
  SteeringWheel* wheel = rig_.wheel();
  if (wheel && wheel->isActiveAndEnabled()) {
    // c.steer is a share of the full lock: 0.5 with a maximum of 180 degrees turns the wheel to
    // 90.
    hands_.Steer(*wheel, c.steer * wheel->maximumSteeringAngle);
  } else {
    // The steer buttons: held while the wheels should turn further that way.
    hands_.Hold("A", c.steer < -0.15f);
    // Between -0.15 and 0.15 neither key is held, which keeps small corrections from tapping left
    // and right in turn.
    hands_.Hold("D", c.steer > 0.15f);
  }
}

std::string Autopilot::Outcome() const {
  // Once the mission is finished the stored line is given, however the world has changed since.
  if (!result_.empty()) return result_;
  int hits = 0;
  if (const TrafficSystem* t = world_.FindObjectOfType<TrafficSystem>()) hits = t->playerHits;
  char line[256];
  if (phase_ == Phase::Finished) {
    const FınıshCanvas* results = world_.FindObjectOfType<FınıshCanvas>(true);
    const std::string time = results && results->secondTimeText ? results->secondTimeText->text : "?";
    const std::string fuel = results && results->fuelText ? results->fuelText->text : "?";
    // The change in the balance since Starting, so anything else earned or spent in between is
    // part of it.
    const int pay = prefkeys::Read(world_.prefs(), prefkeys::kGameScore) - moneyAtStart_;
    std::snprintf(line, sizeof line,
                  "autopilot: mission %d finished in %s, fuel used %s, pay %d, traffic hits %d", mission_,
                  time.c_str(), fuel.c_str(), pay, hits);
    return line;
  }
  const std::string doing = doing_.empty() ? "" : " (" + doing_ + ")";
  std::snprintf(line, sizeof line, "autopilot: mission %d not finished: %s%s, traffic hits %d", mission_,
                PhaseName(int(phase_)), doing.c_str(), hits);
  return line;
}

}  // namespace hh::app
