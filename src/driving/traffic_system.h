#pragma once
// The scene's road traffic: 5 s into the scene it takes the truck tagged "Vehicle" as the player,
// prepares the road segments for the driving side (lane widths, lane links, markings, lights),
// puts spawn points halfway along every node gap longer than 20 m, fills the roads round the truck
// and then tops them up every 5 s, only where the truck cannot see. The first fill too places cars
// only out of the truck's sight and reach, so no car appears before the player's eyes or on the truck.
// The cars drive and remove themselves; each removal frees a slot.
#include <memory>
#include <vector>

#include "platform/city/road_segment.h"
#include "platform/city/traffic_car.h"
#include "platform/city/wp_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace hh {

class Collider;

struct WpDataSpawn {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  float locateZ = 0;  // metres along the lane from `node`
  int side = 0;
  int node = 0;
  Ref<RoadSegment> wayScript;
};

class TrafficSystem : public Behaviour, public TrafficCarOwner {
  HH_CLASS(TrafficSystem, Behaviour)

 public:
  static constexpr float kStartDelay = 5;
  static constexpr float kTopUpEvery = 5;
  static constexpr float kMinSpawnGap = 20;     // node gaps longer than this get a spawn point
  static constexpr float kHiddenFrom = 80;      // top-ups never place a car nearer than this
  static constexpr float kOutOfReach = 40;      // no fill places a car nearer: past the truck and trailer
  static constexpr float kCarFootprint = 1.1f;  // radius kept clear where a car is placed

  Ref<Transform> player;
  int trafficLightHand = 0;  // 0 right-hand, 1 left-hand, 2 left-hand with the alternative lights
  std::vector<Ref<GameObject>> IaCars;
  int maxVehiclesWithPlayer = 10;
  float around = 200;
  int nVehicles = 0;
  bool firstTime = true;
  bool _player = false;
  std::shared_ptr<WpData> wpData = std::make_shared<WpData>();
  std::vector<WpDataSpawn> wpDataSpawn;
  int playerHits = 0;  // collisions begun between a traffic car and the player's truck or trailer

  TrafficSystem() = default;
  TrafficSystem(const TrafficSystem& o);

  void Start() override;
  void LoadLevelGame(float waitTime);
  void LoadCars(int right_Hand);
  void DeffineDirection(int hand_Right);
  void UpdateAllWayPoints();
  void GetWpData();
  void PlaceSpawnPoint(RoadSegment& f, int side, int node, float locate);
  void LoadCars2();
  bool InTheFieldOfVision(Vector3 source, Vector3 target) const;

  void OnTrafficCarRemoved(TrafficCar& car) override;
  void OnTrafficCarHit(TrafficCar& car, const Collision& collision) override;
  // The player's object or a part of it, or the trailer (tagged "Trailer") or a part of that.
  bool IsPlayerRig(const Transform& t) const override;
  // Ours, on top of the cars' own removal: a car that has given up (a wreck, or one standing for good)
  // leaves only beyond reach of the truck and out of its sight (InTheFieldOfVision's two lines, and the
  // camera's line), so no car vanishes before the player's eyes; the next top-up refills its slot.
  bool MayClear(const TrafficCar& car) override;

 private:
  Routine WaitThenLoad(float waitTime);
  void CollectSegments();
  void ComputeSpawnPoints();
  void ShowMarkings();
  bool SpawnAllowed(const WpDataSpawn& p) const;
  void PlaceCar(const WpDataSpawn& p, Transform* container);
  void LinkCar(TrafficCar& car);
  bool Linecast(Vector3 from, Vector3 to) const;
  // A line from `from` to `to` that meets nothing but `car` and the player's rig.
  bool ClearLineTo(Vector3 from, Vector3 to, const TrafficCar& car) const;
  bool SpotTaken(Vector3 at) const;

  std::vector<RoadSegment*> segments_;  // scratch of the set-up passes
  mutable std::vector<Collider*> overlap_;
  mutable std::vector<RaycastHit> lineHits_;
  std::vector<GameObject*> cameras_;
};

}  // namespace hh
