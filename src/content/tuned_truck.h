#pragma once
// A truck model for show (garage turntable, showroom): its body, every tuning option as an object
// switched on or off, and the wheels in four corner groups the stance panel moves. Layout:
//   Name/Body                  body mesh, moving parts and exhaust smoke (ride height moves it)
//   Name/Tuning/FrontBumper0.. one object per option and category (option 0 is the stock truck)
//   Name/WheelFrame/WheelFL..  corner groups; their frame is turned so a group's local Y runs along
//                              the truck, so turning a group about local Y tilts its wheels (camber)
//   Name/WheelFrame/WheelFL/Wheels0..  one object per wheel option, holding that corner's wheels
#include <array>
#include <map>
#include <string>
#include <vector>

#include "content/art/truck_tuning.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace hh {
class GameObject;
class Transform;
class World;
}  // namespace hh

namespace hh::content {

// Meshes of one truck style with its tuning kit, made once and shared by every model of the style.
struct TunedTruckMeshes {
  MeshPtr body;
  struct Part {
    std::string name;
    Vector3 position;
    Quaternion rotation;
    MeshPtr mesh;
  };
  std::vector<Part> parts;  // moving parts at rest (the dump body)
  std::vector<std::string> materialSlots;
  std::vector<Vector3> exhausts;  // stack tips
  struct Wheel {
    std::string name;  // "wheel0L", ...
    Vector3 position;
    Quaternion rotation;
    bool front = false;  // on a steered axle
    bool left = false;
  };
  std::vector<Wheel> wheels;
  std::array<std::vector<std::string>, art::kTuningBodyCategories> optionNames;
  std::array<std::vector<MeshPtr>, art::kTuningBodyCategories> options;  // null for stock
  std::vector<std::string> wheelOptionNames;
  std::vector<MeshPtr> wheelOptions;
};

TunedTruckMeshes MakeTunedTruckMeshes(art::TruckStyle style);

// Corner groups in the order the stance records name them.
enum class Corner { FL, FR, RL, RR };
inline constexpr std::array<const char*, 4> kCornerNames = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

struct TunedTruck {
  GameObject* root = nullptr;
  Transform* body = nullptr;
  Transform* tuning = nullptr;
  std::array<std::vector<GameObject*>, art::kTuningBodyCategories> options;
  std::array<Transform*, 4> corners{};                   // by Corner
  std::array<std::vector<GameObject*>, 4> wheelOptions;  // by Corner, then option
};

// Materials by slot name: the truck's own paint, glass, neon, rings, wheel tones and smoke, and the
// materials every truck shares for the other slots (chrome, tyres, lights, ...).
struct TunedTruckLook {
  MaterialPtr paint, glass, neon, rings, tone1, tone2, smoke, soot;
  const std::map<std::string, MaterialPtr>* shared = nullptr;
  MaterialPtr ForSlot(const std::string& slot) const;
};

TunedTruck BuildTunedTruck(World& world, Transform* parent, std::string name, const TunedTruckMeshes& meshes,
                           const TunedTruckLook& look);

// The rotation of the corner groups' frame (see the layout above).
Quaternion WheelFrameRotation();

}  // namespace hh::content
