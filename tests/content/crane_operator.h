#pragma once
// Works a log crane the way a player at its lever panel does: it reads what the player sees (where
// the grab, the logs and the trailer are, the joint angles) and moves the lever sliders and presses
// the grab key, a frame at a time. It never moves a part or a log itself.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace hh {
class CraneControl;
class GameObject;
class GrabHold;
class Transform;
class World;
}  // namespace hh

namespace hh::test {

class CraneOperator {
 public:
  using Play = std::function<int(std::string_view)>;  // a scenario script, e.g. "key down N"

  CraneOperator(World& world, Play play, std::string cranePath = "Machines/LogCrane");

  // Joint angles that put the grab's centre at `grab` with what it holds lying at world heading
  // `holdYaw` (degrees, either way along); false when no setting within the limits does.
  struct Joints {
    float slew, boom, jib, turn;
  };
  bool Solve(Vector3 grab, float holdYaw, Joints& out) const;
  // Holds the levers towards the solution, then lets go; false when out of reach or not there in time.
  bool MoveGrabTo(Vector3 grab, float holdYaw, int maxFrames = 900);
  // Presses the grab key and waits for the jaws to stand fully open or shut.
  bool OpenJaws();
  bool ShutJaws();
  // From the jaws' open stance above `log`, down round it, shut, and up: true when they hold it.
  bool PickUp(const GameObject& log);
  // Over the trailer's load zone, as near its middle as the crane reaches, down between the stakes
  // and open. True when the jaws let go over it.
  bool PutDown(const Transform& loadZone);

  CraneControl& crane() const { return *crane_; }
  GrabHold& grab() const { return *grab_; }
  float ground() const;  // height of the ground the crane stands on
  Transform& grabPoint() const;
  int frames() const { return frames_; }           // frames played so far
  const std::string& log() const { return log_; }  // what each move aimed at and reached

 private:
  void Frame();
  bool Jaws(bool open);

  World& world_;
  Play play_;
  std::string path_;
  CraneControl* crane_ = nullptr;
  GrabHold* grab_ = nullptr;
  int frames_ = 0;
  std::string log_;
};

// Heading of a horizontal direction in degrees, 0 along +Z and 90 along +X (the engine's yaw).
float YawOf(Vector3 direction);

}  // namespace hh::test
