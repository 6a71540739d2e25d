#pragma once
// The part builders of the tuning kit (engine-free art, like the rest of this folder). Each adds one
// design to a builder, placed from the truck's anchors.
#include "content/art/mesh_builder.h"
#include "content/art/model.h"
#include "content/art/truck_tuning.h"

namespace hh::art {

struct TuningSlots {
  int body, chrome, metal, trim, lights, tyre, rim, tone1, tone2;
};

void AddBullBar(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddSteelPusher(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddLampBumper(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddStepBar(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddUnderrideGuard(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddTailLightBar(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddSideFairing(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddChromeSteps(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddRockSliders(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddBugDeflector(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddAirScoop(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddChromeTrim(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddRoofLightBar(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddAirHorns(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddBeaconRack(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddDeflector(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddExtenders(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);
void AddWing(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a);

// The stock wheel's measures, read from its mesh.
struct WheelLook {
  float radius, width, rimRadius;
  int segments;
  MeshData stock;
};
WheelLook StockWheelLook(const Model& truck);
// The stock wheel with design 1 (spokes), 2 (deep dish) or 3 (spiked lugs) on its rim.
MeshData BuildWheelOption(const WheelLook& look, const TuningSlots& s, int design);

}  // namespace hh::art
