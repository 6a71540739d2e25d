#pragma once
// What the road ahead allows: a driver looks down the way they will go for cars in it (or about to
// cross it) and for lights that are not green, and slows so as to stop short of them.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hh {
class TrafficCar;
class TrafficLight;
class World;
}  // namespace hh

namespace hh::app {

class DrivePath;

struct Caution {
  float speed = 1e9f;    // m/s the rig may go at most
  const char* why = "";  // "car ahead", "car crossing", "red light"; empty when nothing holds it back
  Vector3 at;            // where what holds it back stands, a car's heading and speed (-1 wrecked): the trace
  Vector3 heading;
  float carSpeed = 0;
  bool wreck = false;  // what holds it back is a wrecked car: it will not move on, go round it
};

class TrafficWatch {
 public:
  // `noseAlong`: metres along the path of the truck's nose; `heading` the truck's (unit, on the
  // ground); `speed` its speed now.
  Caution Ahead(World& world, const DrivePath& path, float noseAlong, Vector3 nose, Vector3 heading,
                float speed);

  // No car coming the other way along `pass` between `from` and `to` metres (nor soon to be there): the
  // way round a wreck through the oncoming lane is free.
  bool ClearToPass(const DrivePath& pass, float from, float to) const;
  // How far sideways (metres to the right, negative to the left) the way must move between `from` and
  // `to` metres along it to leave every wreck there out of the truck's way: the smallest shift that
  // does, within what the road gives; false when none does. `last`: the farthest such wreck, along.
  bool PassShift(const DrivePath& path, float from, float to, float& shift, float& last) const;

 private:
  void Look(World& world);
  Caution Cars(const DrivePath& path, float noseAlong, Vector3 nose) const;
  // Cars right in front of the bumper, wherever the path runs (a wide turn, a car across the lane).
  Caution InFront(Vector3 nose, Vector3 heading) const;
  // Cars coming along a lane the path is about to enter: wait before it for a gap.
  Caution Joining(const DrivePath& path, float noseAlong, float speed) const;
  Caution Lights(const DrivePath& path, float noseAlong, Vector3 nose, float speed) const;
  // The scene's cars and lights, looked for again every few frames (cars come and go).
  std::vector<Ref<TrafficCar>> cars_;
  std::vector<Ref<TrafficLight>> lights_;
  std::vector<TrafficCar*> foundCars_;  // kept between looks so a look allocates nothing
  std::vector<TrafficLight*> foundLights_;
  int sinceLook_ = 1 << 20;
  // Wrecked, or standing still so long it will not move on.
  bool StandsForGood(const TrafficCar& car) const;
  struct Still {
    const TrafficCar* car;
    float seconds;
  };
  std::vector<Still> still_, stillWas_;
};

}  // namespace hh::app
