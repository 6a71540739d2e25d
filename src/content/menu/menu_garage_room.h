#pragma once
// The showroom's meshes, made once per run with the other menu assets.
#include "platform/render/mesh.h"

namespace hh {
class World;
}

namespace hh::content::menu {

struct MenuAssets;

MeshPtr MakeGarageRoomMesh();       // floor, wall ring with light strips, trims
MeshPtr MakeGarageSpotlightMesh();  // the pool of light on the turntable
// The room and its light as objects (the menu's and the showroom's).
void BuildGarageRoom(World& world, const MenuAssets& assets);

}  // namespace hh::content::menu
