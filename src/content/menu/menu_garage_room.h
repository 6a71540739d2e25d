#pragma once
// The showroom's meshes, made once per run with the other menu assets.
#include "platform/render/mesh.h"

namespace hh::content::menu {

MeshPtr MakeGarageRoomMesh();       // floor, wall ring with light strips, trims
MeshPtr MakeGarageSpotlightMesh();  // the pool of light on the turntable

}  // namespace hh::content::menu
