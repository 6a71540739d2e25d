#pragma once
// One truck of the menu garage, in display order; the list index is the truck index of every per-truck
// saved key.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "shell/record_field.h"

namespace hh {

// What the three truck bars show (display values only).
struct VehiclePower {
  float speed = 80;
  float braking = 1000;
  float nitro = 10;
};

struct VehicleSetting {
  std::string name = "Vehicle 1";
  int price = 20000;
  Ref<GameObject> vehicle;  // the model on the turntable; only the truck on show is active
  MaterialPtr ringMat;      // wheel rings, coloured by the player
  MaterialPtr smokeMat;     // exhaust smoke, coloured by the player
  VehiclePower vehiclePower;
  bool Bought = false;
};

template <>
struct RecordMembers<VehiclePower> {
  static constexpr auto kMembers =
      std::make_tuple(RecordMember<VehiclePower, float>{"speed", &VehiclePower::speed},
                      RecordMember<VehiclePower, float>{"braking", &VehiclePower::braking},
                      RecordMember<VehiclePower, float>{"nitro", &VehiclePower::nitro});
};

template <>
struct RecordMembers<VehicleSetting> {
  using V = VehicleSetting;
  static constexpr auto kMembers = std::make_tuple(
      RecordMember<V, std::string>{"name", &V::name}, RecordMember<V, int>{"price", &V::price},
      RecordMember<V, Ref<GameObject>>{"vehicle", &V::vehicle},
      RecordMember<V, MaterialPtr>{"ringMat", &V::ringMat},
      RecordMember<V, MaterialPtr>{"smokeMat", &V::smokeMat},
      RecordMember<V, VehiclePower>{"vehiclePower", &V::vehiclePower},
      RecordMember<V, bool>{"Bought", &V::Bought});
};

}  // namespace hh
