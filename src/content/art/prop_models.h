#pragma once
// World props. Ground at y = 0.
#include <cstdint>

#include "content/art/model.h"

namespace hh::art {

// Two posts and a striped bar; part "bar" pivots on the left post (x = -width / 2) and reaches
// along +X, so turning it about Y swings the gate open.
Model BuildSwingGate(float width = 6.0f);

// Canopy on four columns over two pumps, and a kiosk. Attachments "refuelZone", "pump0", "pump1".
Model BuildFuelStation();

enum class MarkerKind { Ring, Arrow };
// Flat glowing ring lying on the ground, or an arrow pointing down from above; slot "glow".
Model BuildMissionMarker(MarkerKind kind, float size = 4.0f);

Model BuildPineTree(uint32_t seed);
Model BuildBroadleafTree(uint32_t seed);
Model BuildRock(uint32_t seed, float size = 1.5f);

Model BuildHouse(uint32_t seed);
Model BuildWarehouse();
Model BuildSawmillShed();

}  // namespace hh::art
