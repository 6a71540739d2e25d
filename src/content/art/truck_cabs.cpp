// The two cab families; the off-road truck shapes its own.
#include "content/art/truck_kit.h"

namespace hh::art {

// Heights hang off cab.yBottom and hoodTop, and the grille's height is hoodTop - hoodBottom -
// 0.35, so hoodTop must stay more than 0.25 above the cab floor.
void AddConventionalFront(MeshBuilder& b, const TruckSlots& s, const CabBox& cab, float hoodFront,
                          float hoodTop, float frontAxleZ) {
  const float hw = cab.width * 0.5f;
  const float cabLen = cab.zFront - cab.zBack;
  b.SetMaterial(s.body);
  b.AddBox({cab.width, cab.yTop - cab.yBottom, cabLen},
           Xform::At({0, (cab.yTop + cab.yBottom) * 0.5f, (cab.zFront + cab.zBack) * 0.5f}), 0.1f);
  // The hood slopes down toward the grille.
  const float hoodBottom = cab.yBottom - 0.1f;
  // Profile points are (z, y), counter-clockwise with z to the right and y up, like the other
  // extrusions of the trucks. The hood starts 0.05 inside the cab so no gap shows at the joint.
  const Vector2 hood[] = {{cab.zFront - 0.05f, hoodBottom},
                          {hoodFront, hoodBottom},
                          {hoodFront, hoodTop - 0.2f},
                          {hoodFront - 0.35f, hoodTop},
                          {cab.zFront - 0.05f, hoodTop + 0.1f}};
  b.AddExtrusion(hood, 1.5f);
  for (float side : {-1.0f, 1.0f}) {
    const Vector2 fender[] = {{frontAxleZ - 0.8f, hoodBottom + 0.1f},
                              {hoodFront - 0.05f, hoodBottom + 0.1f},
                              {hoodFront - 0.05f, hoodBottom + 0.35f},
                              {frontAxleZ - 0.3f, hoodBottom + 0.5f},
                              {frontAxleZ - 0.8f, hoodBottom + 0.4f}};
    // For a 2.3 m cab the fender centre is at x 0.95 and it spans 0.725 to 1.175: it overlaps the
    // 1.5 m wide hood and stands slightly proud of the cab side.
    b.AddExtrusion(fender, 0.45f, Xform::At({side * (hw - 0.2f), 0, 0}));
  }
  b.SetMaterial(s.chrome);
  b.AddBox({1.3f, hoodTop - hoodBottom - 0.35f, 0.06f},
           Xform::At({0, (hoodTop + hoodBottom) * 0.5f - 0.05f, hoodFront + 0.02f}));
  b.SetMaterial(s.trim);
  for (int i = 0; i < 5; ++i) {
    b.AddBox({1.15f, 0.04f, 0.03f}, Xform::At({0, hoodBottom + 0.25f + 0.15f * i, hoodFront + 0.06f}));
  }
  AddLampPair(b, s, hw - 0.2f, hoodBottom + 0.25f, hoodFront - 0.02f, {0.3f, 0.14f});
  AddCabWindows(b, s, cab.zFront, hw, cab.yTop - 0.95f, cab.yTop - 0.18f, cabLen * 0.6f);
}

void AddFlatFrontCab(MeshBuilder& b, const TruckSlots& s, const CabBox& cab) {
  const float hw = cab.width * 0.5f;
  const float cabLen = cab.zFront - cab.zBack;
  b.SetMaterial(s.body);
  b.AddBox({cab.width, cab.yTop - cab.yBottom, cabLen},
           Xform::At({0, (cab.yTop + cab.yBottom) * 0.5f, (cab.zFront + cab.zBack) * 0.5f}), 0.14f);
  // The sill sits at 52% of the cab height: a floor at 0.95 and roof at 3.4 give 2.22. The
  // grille's top edge is a fixed 0.925 above the floor, so a much lower cab would push it into the
  // windscreen.
  const float sill = cab.yBottom + (cab.yTop - cab.yBottom) * 0.52f;
  AddCabWindows(b, s, cab.zFront, hw, sill, cab.yTop - 0.2f, cabLen * 0.45f);
  // AddCabWindows leaves the glass slot selected, so trim has to be chosen again before the
  // grille, visor and steps.
  b.SetMaterial(s.trim);
  b.AddBox({cab.width * 0.75f, 0.55f, 0.05f}, Xform::At({0, cab.yBottom + 0.65f, cab.zFront + 0.01f}));
  b.AddBox({cab.width * 0.9f, 0.08f, 0.3f},
           Xform::At({0, cab.yTop - 0.1f, cab.zFront + 0.12f}));  // sun visor
  for (float side : {-1.0f, 1.0f}) {
    for (int step = 0; step < 2; ++step) {
      b.AddBox({0.12f, 0.05f, 0.45f},
               Xform::At({side * (hw - 0.02f), cab.yBottom - 0.15f - 0.3f * step, cab.zFront - 0.5f}));
    }
  }
  AddLampPair(b, s, hw - 0.3f, cab.yBottom + 0.2f, cab.zFront + 0.02f, {0.35f, 0.16f});
}

}  // namespace hh::art
