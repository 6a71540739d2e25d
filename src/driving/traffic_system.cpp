/*
 * After a delay the truck is looked up, the lanes are rebuilt for the driving side, spawn points
 * are computed from them and a first fill is followed by repeated top-ups. The lanes must be
 * rebuilt before the spawn points, which store positions taken from the lane nodes. The vehicle
 * count ties the parts together: placing a car raises it, a removal callback lowers it, and with a
 * player set a fill stops at the maximum. The firstTime flag selects between the rules of the
 * first fill and those of a top-up. The segment list is scratch, collected afresh by the passes
 * that need it.
 */
#include "driving/traffic_system.h"

#include <algorithm>
#include <cmath>

#include "platform/city/traffic_light.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace hh {

namespace {

const Vector3 kUp{0, 1, 0};

// Shows or hides the child `childName` of every active object named `name`.
void ShowChildren(World& world, std::string_view name, std::string_view childName, bool show) {
  for (const auto& o : world.activeScene().objects()) {
    // The active test is on the parent, not on the child, so a child hidden by an earlier call can
    // be shown again.
    if (o->isTemplate() || o->name() != name || !o->activeInHierarchy()) continue;
    for (Transform* child : o->transform().children())
      if (child->gameObject().name() == childName) child->gameObject().SetActive(show);
  }
}

}  // namespace

HH_BIND(TrafficSystem) {
  b.field("player", &TrafficSystem::player);
  b.field("trafficLightHand", &TrafficSystem::trafficLightHand);
  b.field("IaCars", &TrafficSystem::IaCars);
  b.field("maxVehiclesWithPlayer", &TrafficSystem::maxVehiclesWithPlayer);
  b.field("around", &TrafficSystem::around);
  b.field("nVehicles", &TrafficSystem::nVehicles);
  b.field("firstTime", &TrafficSystem::firstTime);
  b.field("_player", &TrafficSystem::_player);
  // The tables read as their sizes: lanes in the lane table, points in the spawn list.
  b.readonly("wpData", [](const TrafficSystem& t) { return int(t.wpData ? t.wpData->size() : 0); });
  b.readonly("wpDataSpawn", [](const TrafficSystem& t) { return int(t.wpDataSpawn.size()); });
  b.readonly("playerHits", [](const TrafficSystem& t) { return t.playerHits; });
  b.method("LoadLevelGame", &TrafficSystem::LoadLevelGame);
  b.method("LoadCars", &TrafficSystem::LoadCars);
  b.method("DeffineDirection", &TrafficSystem::DeffineDirection);
  b.method("UpdateAllWayPoints", &TrafficSystem::UpdateAllWayPoints);
  b.method("GetWpData", &TrafficSystem::GetWpData);
  b.method("LoadCars2", &TrafficSystem::LoadCars2);
}

// A copy starts with its own empty tables and counts; it keeps the scene's configuration.
TrafficSystem::TrafficSystem(const TrafficSystem& o)
    : Behaviour(o),
      TrafficCarOwner(),
      player(o.player),
      trafficLightHand(o.trafficLightHand),
      IaCars(o.IaCars),
      maxVehiclesWithPlayer(o.maxVehiclesWithPlayer),
      around(o.around) {}

void TrafficSystem::Start() {
  // A player set in the scene is kept here; otherwise the camera serves until the wait ends and
  // the truck takes over.
  if (!player)
    if (GameObject* cam = world().FindWithTag("MainCamera")) player = Ref<Transform>(cam->transform());
  LoadLevelGame(kStartDelay);
}

void TrafficSystem::LoadLevelGame(float waitTime) {
  StartCoroutine(WaitThenLoad(waitTime));
}

// Without a truck when the wait ends there is no traffic.
Routine TrafficSystem::WaitThenLoad(float waitTime) {
  co_await WaitForSeconds{waitTime};
  GameObject* truck = world().FindWithTag("Vehicle");
  if (!truck) co_return;
  // This replaces whatever player was set before, so distances and sight lines are measured from
  // the truck.
  player = Ref<Transform>(truck->transform());
  LoadCars(trafficLightHand);
}

void TrafficSystem::LoadCars(int right_Hand) {
  // Zero is taken as not configured, and nothing is touched before this return.
  if (maxVehiclesWithPlayer == 0) {
    log().Error("You need to set the maximum number of vehicles in the Traffic System");
    return;
  }
  std::vector<RoadSegment*> all;
  world().FindObjectsOfType(all);
  for (RoadSegment* s : all)
    if (s->transform().childCount() == 0) world().Destroy(s->gameObject());
  // The lanes are rebuilt once, by DeffineDirection below, after the driving side set their widths:
  // a pass here would be thrown away by that one.
  if (!player)
    if (GameObject* cam = world().FindWithTag("MainCamera")) player = Ref<Transform>(cam->transform());
  if (!player)
    log().Error(
        "You have not set the player in the Traffic System Inspector.\nUnable to set Player automatically "
        "because no object found with tag MainCamera");
  // Cars already in the container count towards the maximum, and they also make the first
  // LoadCars2 call below return without placing any more.
  if (GameObject* container = world().Find("CarContainer")) {
    nVehicles = container->transform().childCount();
  } else {
    world().CreateObject("CarContainer");
    nVehicles = 0;
  }
  trafficLightHand = right_Hand;
  DeffineDirection(right_Hand);
  ComputeSpawnPoints();
  // Without this, a second LoadCars would leave two repeating top-ups running.
  CancelInvoke("LoadCars2");
  LoadCars2();
  // The game is always in play here; without a player a single unlimited fill is all there is.
  if (player) InvokeRepeating("LoadCars2", kTopUpEvery, kTopUpEvery);
}

void TrafficSystem::ComputeSpawnPoints() {
  wpDataSpawn.clear();
  CollectSegments();
  for (RoadSegment* f : segments_) {
    if (f->blocked || f->waypointCount() < 2) continue;
    for (int side = 0; side < 2; ++side) {
      // A one-way segment without a double line gets points on one side only: side 1 when the hand
      // is 0, side 0 otherwise.
      if (f->oneway && !f->doubleLine && side != (trafficLightHand == 0 ? 1 : 0)) continue;
      for (int k = 1; k < f->waypointCount(); ++k) {
        const float d = Vector3::Distance(f->NodePosition(side, k - 1), f->NodePosition(side, k));
        // The point belongs to the node at the start of the gap: a 50 m gap gets one 25 m past
        // node k - 1, and a gap of exactly 20 m gets none.
        if (d > kMinSpawnGap) PlaceSpawnPoint(*f, side, k - 1, d * 0.5f);
      }
    }
  }
}

void TrafficSystem::DeffineDirection(int hand_Right) {
  trafficLightHand = hand_Right;
  std::vector<TrafficLightSwitcher*> switchers;
  world().FindObjectsOfType(switchers);
  // With the older lights and no switchers, the lanes are still rebuilt, but widths and markings
  // stay as they are.
  if (switchers.empty() && world().Find("Traffic-Light-T")) {
    log().Warning(
        "It is not compatible with the previous traffic system.\nTo use the new system you need to generate "
        "the city again");
    UpdateAllWayPoints();
    return;
  }
  for (TrafficLightSwitcher* s : switchers) s->SetSide(trafficLightHand);
  CollectSegments();
  for (RoadSegment* s : segments_) {
    s->rightHand = trafficLightHand;
    // The sign puts the lanes on one side or the other: a width of 4 gives 4 for hand 0 and -4 for
    // hands 1 and 2. Taking the absolute value first makes repeated calls give the same result.
    s->widthInUse = trafficLightHand == 0 ? std::abs(s->laneWidth) : -std::abs(s->laneWidth);
  }
  ShowMarkings();
  UpdateAllWayPoints();
}

void TrafficSystem::ShowMarkings() {
  ShowChildren(world(), "Road-Mark", "RoadMark", trafficLightHand == 0);
  ShowChildren(world(), "Road-Mark-Rev", "RoadMarkRev", trafficLightHand != 0);
}

// Segments with no child objects are being destroyed and take no part.
void TrafficSystem::CollectSegments() {
  segments_.clear();
  world().FindObjectsOfType(segments_);
  std::erase_if(segments_, [](RoadSegment* s) { return s->transform().childCount() == 0; });
}

// The order of the passes matters. All waypoints are reset before the table reads their counts and
// first nodes, the table is handed out before any linking, and the first linking pass covers every
// eligible segment before the second begins.
void TrafficSystem::UpdateAllWayPoints() {
  CollectSegments();
  for (RoadSegment* s : segments_) s->ResetWaypoints();
  GetWpData();
  for (RoadSegment* s : segments_)
    if (s->transform().childCount() > 1) s->wpData = wpData;
  for (RoadSegment* s : segments_)
    if (s->transform().childCount() > 1) s->LinkLanes(true);
  for (RoadSegment* s : segments_)
    if (s->transform().childCount() > 1) s->LinkLanes(false);
}

void TrafficSystem::GetWpData() {
  CollectSegments();
  WpData& t = *wpData;
  // Each segment owns two slots, indexed by 2 * i + side, so segment 3 has 6 and 7. A lane skipped
  // below leaves its slot unfilled, which keeps the indexing regular.
  t.Reset(segments_.size() * 2);
  for (size_t i = 0; i < segments_.size(); ++i) {
    RoadSegment& s = *segments_[i];
    if (s.waypointCount() < 2) continue;
    const bool oneWayDouble = s.oneway && s.doubleLine;
    for (int side = 0; side < 2; ++side) {
      if (side == 0 && s.oneway && !s.doubleLine) continue;
      const size_t e = 2 * i + size_t(side);
      t.tsActive[e] = true;
      t.tf01[e] = s.NodePosition(side, 0);
      t.tsParent[e] = Ref<RoadSegment>(s);
      t.tsSide[e] = side;
      t.tsOneway[e] = s.oneway;
      t.tsOnewayDoubleLine[e] = oneWayDouble;
    }
  }
}

// Position and rotation are copied at this moment, so the points have to be computed again
// whenever the lanes are rebuilt.
void TrafficSystem::PlaceSpawnPoint(RoadSegment& f, int side, int node, float locate) {
  WpDataSpawn p;
  p.locateZ = locate;
  p.position = f.PointAlong(side, node, locate);
  p.rotation = f.HeadingAt(side, node);
  p.side = side;
  p.node = node;
  p.wayScript = Ref<RoadSegment>(f);
  wpDataSpawn.push_back(p);
}

void TrafficSystem::LoadCars2() {
  // Cars that were there beforehand stand in for the first fill; adding to them starts with the
  // next call.
  if (firstTime && nVehicles > 0) {
    firstTime = false;
    return;
  }
  const bool hasPlayer = bool(player);
  if (!firstTime && !hasPlayer) return;
  // Cars that came before a player was known have no link to this system yet. They are linked
  // once, because _player is set just below.
  if (!firstTime && !_player) {
    std::vector<TrafficCar*> cars;
    world().FindObjectsOfType(cars);
    for (TrafficCar* car : cars) LinkCar(*car);
  }
  _player = hasPlayer;
  GameObject* container = world().Find("CarContainer");
  if (hasPlayer && nVehicles >= maxVehiclesWithPlayer) return;
  if (IaCars.empty()) {
    log().Error("TrafficSystem: no car templates in IaCars");
    return;
  }
  // About half the fills walk the list from its end, so when the maximum cuts a fill short it is
  // not the same points that gain each time.
  const bool backwards = random().Range(1, 20) < 10;
  const int n = int(wpDataSpawn.size());
  for (int i = 0; i < n; ++i) {
    if (hasPlayer && nVehicles >= maxVehiclesWithPlayer) break;
    const WpDataSpawn& p = wpDataSpawn[size_t(backwards ? n - 1 - i : i)];
    if (SpawnAllowed(p)) PlaceCar(p, container ? &container->transform() : nullptr);
  }
  // If the first fill places nothing, firstTime stays set and the next call tries again under the
  // first fill's distance rule.
  if (nVehicles < 1) {
    std::vector<RoadSegment*> any;
    world().FindObjectsOfType(any);
    if (any.empty()) log().Info("Need to generate the city again to use the updated traffic system");
    return;
  }
  firstTime = false;
}

// The distance, sight and lane rules of a fill. Two are ours on top of the top-ups' own: the first
// fill also keeps out of the truck's sight and reach (kOutOfReach), and a spot a car (or the truck)
// already stands on is never used, so no car is ever placed inside another body.
bool TrafficSystem::SpawnAllowed(const WpDataSpawn& p) const {
  const RoadSegment* f = p.wayScript.get();
  if (!f) return false;
  if (const Transform* pl = player.get()) {
    const Vector3 from = pl->position();
    const float d = Vector3::Distance(from, p.position);
    // With the default range of 200, the first fill accepts spots 40 to 200 m away and a top-up 80
    // to 200 m.
    if (d > around || d < (firstTime ? kOutOfReach : kHiddenFrom)) return false;
    if (InTheFieldOfVision(from, p.position)) return false;
  }
  // A top-up also checks the whole gap between the two nodes, one metre up, so anything standing
  // along it rules the point out.
  if (!firstTime &&
      Linecast(f->NodePosition(p.side, p.node + 1) + kUp, f->NodePosition(p.side, p.node) + kUp))
    return false;
  return !SpotTaken(p.position);
}

void TrafficSystem::PlaceCar(const WpDataSpawn& p, Transform* container) {
  const GameObject* source = IaCars[size_t(random().Range(0, int(IaCars.size())))].get();
  // An empty template slot uses up this spawn point without adding to the count.
  if (!source) return;
  GameObject& car = world().Instantiate(*source, p.position + kUp * 0.1f, p.rotation);
  car.transform().SetParent(container, true);
  // Relies on SpawnAllowed having turned down points whose segment is gone.
  const RoadSegment& f = *p.wayScript.get();
  if (TrafficCar* driver = car.GetComponentInChildren<TrafficCar>()) {
    // On a one-way segment with a double line the sides swap when the hand is not 0, so a point on
    // side 0 gives a car on side 1.
    driver->side = f.oneway && f.doubleLine && f.rightHand != 0 ? 1 - p.side : p.side;
    driver->road = p.wayScript;
    // The car stands between p.node and the node after it, so the latter is the one to head for.
    driver->nextNode = p.node + 1;
    if (player) LinkCar(*driver);
  }
  ++nVehicles;
}

// The range, player and owner are filled in before the removal check is started.
void TrafficSystem::LinkCar(TrafficCar& car) {
  car.around = around;
  car.player = player;
  car.owner = Ref<Behaviour>(this);
  car.StartRemovalCheck();
}

void TrafficSystem::OnTrafficCarRemoved(TrafficCar&) {
  // Held at zero so that a removal that was never counted cannot push the total below it.
  nVehicles = std::max(0, nVehicles - 1);
}

void TrafficSystem::OnTrafficCarHit(TrafficCar&, const Collision& collision) {
  if (collision.transform && IsPlayerRig(*collision.transform)) ++playerHits;
}

bool TrafficSystem::IsPlayerRig(const Transform& t) const {
  if (const Transform* p = player.get(); p && t.IsChildOf(*p)) return true;
  // Climbs through the parents, so a hit on a nested part of the trailer counts as well.
  for (const Transform* a = &t; a; a = a->parent())
    if (a->gameObject().CompareTag("Trailer")) return true;
  return false;
}

bool TrafficSystem::MayClear(const TrafficCar& car) {
  const Transform* p = player.get();
  // Without a player there is nothing to measure sight from, so no car is cleared.
  if (!p) return false;
  const Vector3 eye = p->position();
  const Vector3 at = car.transform().position();
  if (Vector3::Distance(eye, at) < kOutOfReach) return false;
  // One open line at either height is enough to keep the car; both must be blocked.
  for (float height : {4.0f, 1.0f})
    if (ClearLineTo(eye + kUp * height, at + kUp * height, car)) return false;
  cameras_.clear();
  world().FindGameObjectsWithTag("MainCamera", cameras_);
  // Inactive cameras are passed over, since nothing is seen through them.
  for (const GameObject* camera : cameras_)
    if (camera->activeInHierarchy() && ClearLineTo(camera->transform().position(), at + kUp, car))
      return false;
  return true;
}

bool TrafficSystem::ClearLineTo(Vector3 from, Vector3 to, const TrafficCar& car) const {
  const Physics* physics = PhysicsOf(world());
  if (!physics) return true;
  const Vector3 line = to - from;
  const float length = line.magnitude();
  // Too short to divide by, so points this close count as having a clear line.
  if (length < 1e-3f) return true;
  physics->RaycastAll(from, line / length, lineHits_, length, ~0, false);
  // All hits are examined, not just the nearest, because the car or the player's rig may lie in
  // front of a wall that does block the view.
  for (const RaycastHit& hit : lineHits_)
    if (hit.transform && !hit.transform->IsChildOf(car.transform()) && !IsPlayerRig(*hit.transform))
      return false;
  return true;
}

// One open line, at 4 m or at 1 m, means visible: behind a 2 m wall on level ground the low line
// is blocked but the high one passes, so the target counts as seen.
bool TrafficSystem::InTheFieldOfVision(Vector3 source, Vector3 target) const {
  if (!Linecast(source + kUp * 4, target + kUp * 4)) return true;
  return !Linecast(source + kUp, target + kUp);
}

bool TrafficSystem::Linecast(Vector3 from, Vector3 to) const {
  const Physics* physics = PhysicsOf(world());
  // Without physics no line is ever blocked, so with a player set every spot counts as seen and no
  // car is placed.
  return physics && physics->Linecast(from, to);
}

bool TrafficSystem::SpotTaken(Vector3 at) const {
  const Physics* physics = PhysicsOf(world());
  if (!physics) return false;
  // With a radius of 1.1 the centre sits 1.3 m up, leaving the sphere's lowest point 0.2 m above
  // the spot so that a flat road surface does not count as an occupant.
  const Vector3 centre = at + kUp * (kCarFootprint + 0.2f);
  return physics->OverlapSphere(centre, kCarFootprint, overlap_, ~0, false) > 0;
}

}  // namespace hh
