#pragma once
// Drives the rig along a path as a driver would with one pedal, a handbrake and the wheel: steering by
// pure pursuit (the truck's rear axle towards a point ahead on the path), speed by what the bends and
// the path's end ahead allow, slower still for what stands in the way. A truck that pushes against
// something and does not move backs off a little and tries again.
#include <string>

#include "app/autopilot_path.h"

namespace hh::app {

class Rig;

// What the hands should do this frame.
struct Controls {
  float steer = 0;         // wheel value, -1 full left .. +1 full right
  bool pedal = false;      // the one pedal: drive in the lever's direction
  bool brake = false;      // the handbrake
  bool footBrake = false;  // the foot brake (the trailer's brakes with it)
  int gear = 1;            // the lever: +1 forward, -1 reverse

  // Standing still: both brakes on, no pedal.
  static Controls Held() {
    Controls c;
    c.brake = c.footBrake = true;
    return c;
  }
};

class Driver {
 public:
  struct Limits {
    float cruise = 11;     // m/s
    float lateral = 1.6f;  // m/s² in bends
    float braking = 1.6f;  // m/s² planned (the brakes can do more)
  };

  // A new path to follow from its start; forgets the last one.
  void Follow(DrivePath path, Limits limits);
  void Follow(DrivePath path) { Follow(std::move(path), Limits{}); }
  void Stop();
  // Another path that runs where this one did up to here (a way round something): followed on from
  // the same place, without starting over.
  void Reroute(DrivePath path);

  // One frame: the controls for the rig to follow the path, no faster than `speedCap` (m/s).
  Controls Step(const Rig& rig, float speedCap, float dt);

  bool following() const { return !path_.empty(); }
  bool arrived() const { return arrived_; }
  const DrivePath& path() const { return path_; }
  float along() const { return along_; }  // of the rear axle
  float remaining() const { return path_.length() - along_; }
  // Times it backed off after pushing without moving; the caller may plan again after one.
  int backOffs() const { return backOffs_; }
  // Reverses for a moment (a car waits nose to nose with the truck); the autopilot plans again after.
  void BackOff();
  bool backingOff() const { return backingOff_ > 0; }

 private:
  float Steering(const Rig& rig) const;
  Controls Pedals(const Rig& rig, float want, float dt);

  DrivePath path_;
  Limits limits_;
  float along_ = 0;
  bool arrived_ = false;
  bool driving_ = false;  // pedal latch, for a little hysteresis
  float pushing_ = 0;     // seconds with the pedal down and no movement
  float backingOff_ = 0;  // seconds of reversing left
  int backOffs_ = 0;
};

}  // namespace hh::app
