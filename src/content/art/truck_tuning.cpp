// Where each truck takes its parts, and the body parts themselves: three of each category, built
// around a truck's anchors so one design fits every truck.
#include "content/art/truck_tuning.h"

#include "content/art/mesh_builder.h"
#include "content/art/truck_tuning_parts.h"

namespace hh::art {

// Measured from the truck builders: bumper faces, frame ends, the free run between the axles, the
// hood (or the flat front under the windscreen), the roof and the edge a deflector or wing sits on.
TuningAnchors TuningAnchorsOf(TruckStyle style) {
  // Values are positional, so they must follow the field order of TuningAnchors. The first is the
  // cab width. The two numbers after the rear point bound the free run between the wheels: for the
  // long nose the tyres end at 1.92 and -0.77, and 1.75 and -0.6 leave 0.17 at each end. The flag
  // is true for trucks without a hood, which also have 0 just before it.
  switch (style) {
    case TruckStyle::LongNose:
      return {2.3f,
              {0, 0.75f, 3.745f},
              {0, 0.8f, -3.4f},
              1.75f,
              -0.6f,
              1.05f,
              0.35f,
              1.38f,
              {0, 2.1f, 2.3f},
              1.8f,
              false,
              {0, 3.05f, 0.75f},
              {0, 3.6f, -1.5f}};
    case TruckStyle::CabOver:
      return {2.45f,
              {0, 0.75f, 3.15f},
              {0, 0.75f, -3.0f},
              1.55f,
              -0.55f,
              1.0f,
              0.35f,
              1.3f,
              {0, 1.75f, 3.06f},
              0.0f,
              true,
              {0, 3.4f, 2.88f},
              {0, 3.88f, 1.25f}};
    case TruckStyle::Dump:
      // The last two points avoid the tipping body's canopy: it reaches z 3.1 over the cab, so the
      // roof point lies ahead of it at 3.55 and the other just past its front edge.
      return {2.45f,
              {0, 0.8f, 4.17f},
              {0, 0.8f, -3.95f},
              2.2f,
              -0.6f,
              1.05f,
              0.4f,
              1.32f,
              {0, 1.75f, 3.91f},
              0.0f,
              true,
              {0, 3.1f, 3.55f},
              {0, 3.2f, 3.12f}};
    case TruckStyle::Logging:
      return {2.3f,
              {0, 0.75f, 4.97f},
              {0, 0.8f, -4.7f},
              2.9f,
              -1.2f,
              1.05f,
              0.35f,
              1.36f,
              {0, 2.06f, 3.5f},
              1.9f,
              false,
              {0, 3.0f, 1.95f},
              {0, 3.02f, 1.0f}};
    case TruckStyle::Offroad8x8:
      return {
          2.5f, {0, 1.15f, 5.0f}, {0, 1.05f, -4.9f}, 1.1f, -0.9f, 1.45f, 0.75f, 1.32f, {0, 1.9f, 4.77f}, 0.0f,
          true, {0, 3.1f, 3.7f},  {0, 3.36f, -4.5f}};
  }
  // Ends after one step, because LongNose has its own case above.
  return TuningAnchorsOf(TruckStyle::LongNose);
}

namespace {

using Builder = void (*)(MeshBuilder&, const TuningSlots&, const TuningAnchors&);

// Plain pointers let the table below be constexpr. Raising kTuningBodyCategories without adding a
// row would leave null entries that BuildTuningKit would then call.
struct Design {
  const char* name;
  Builder build;
};

// Three designs per body category, in category order.
constexpr Design kDesigns[kTuningBodyCategories][3] = {
    {{"BULL BAR", AddBullBar}, {"STEEL PUSHER", AddSteelPusher}, {"LAMP BUMPER", AddLampBumper}},
    {{"STEP BAR", AddStepBar}, {"UNDERRIDE GUARD", AddUnderrideGuard}, {"TAIL LIGHT BAR", AddTailLightBar}},
    {{"FAIRING", AddSideFairing}, {"CHROME STEPS", AddChromeSteps}, {"ROCK SLIDERS", AddRockSliders}},
    {{"BUG DEFLECTOR", AddBugDeflector}, {"AIR SCOOP", AddAirScoop}, {"CHROME TRIM", AddChromeTrim}},
    {{"LIGHT BAR", AddRoofLightBar}, {"AIR HORNS", AddAirHorns}, {"BEACON RACK", AddBeaconRack}},
    {{"DEFLECTOR", AddDeflector}, {"EXTENDERS", AddExtenders}, {"WING", AddWing}},
};

// Entry i is built as wheel option i + 1, so the order must match the numbering in
// BuildWheelOption.
constexpr const char* kWheelDesigns[] = {"CHROME SPOKES", "DEEP DISH", "SPIKED LUGS"};

}  // namespace

// Expects a finished truck of the same style: the wheel mesh and name are read from the model,
// while the anchors come from `style` alone. The slots are requested on that truck, so the kit's
// meshes use its slot numbers and belong with it.
TuningKit BuildTuningKit(TruckStyle style, Model& truck) {
  const TuningSlots s{truck.Slot("body"), truck.Slot("chrome"),     truck.Slot("metal"),
                      truck.Slot("trim"), truck.Slot("lights"),     truck.Slot("tyre"),
                      truck.Slot("rim"),  truck.Slot("wheelTone1"), truck.Slot("wheelTone2")};
  const TuningAnchors anchors = TuningAnchorsOf(style);
  TuningKit kit;
  for (int c = 0; c < kTuningBodyCategories; ++c) {
    // Stock is entry 0 with an empty mesh, since the truck's body already has its standard parts.
    // Each category ends with four entries, stock and three designs.
    kit.body[size_t(c)].push_back({"STOCK", {}});
    for (const Design& d : kDesigns[c]) {
      MeshBuilder b(truck.name + "_" + d.name);
      d.build(b, s, anchors);
      kit.body[size_t(c)].push_back({d.name, b.Build()});
    }
  }
  const WheelLook stock = StockWheelLook(truck);
  // Unlike the body categories, a wheel option replaces the mesh, so stock carries the truck's
  // real wheel and not an empty one.
  kit.wheels.push_back({"STOCK", truck.wheel});
  for (int i = 0; i < 3; ++i) kit.wheels.push_back({kWheelDesigns[i], BuildWheelOption(stock, s, i + 1)});
  return kit;
}

}  // namespace hh::art
