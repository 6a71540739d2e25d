#include "content/mission/mission_minimap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/art/image_ops.h"
#include "content/art/mesh_builder.h"
#include "content/mission/driving_hud.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/road_network.h"
#include "platform/core/world.h"
#include "platform/minimap/minimap_view.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_items.h"
#include "shell/ai_control.h"
#include "shell/mini_map.h"

namespace hh::content {

HH_BIND(MinimapArrow) {
  b.field("target", &MinimapArrow::target);
  b.field("mapPlane", &MinimapArrow::mapPlane);
  b.field("mapCamera", &MinimapArrow::mapCamera);
  b.field("sizeAtZoom", &MinimapArrow::sizeAtZoom);
}

void MinimapArrow::LateUpdate() {
  const Transform* t = target.get();
  const Transform* plane = mapPlane.get();
  if (!t || !plane) return;
  const Vector3 p = t->position();
  transform().SetPosition({p.x, plane->position().y + kLift, p.z});
  transform().SetEulerAngles({0, t->eulerAngles().y, 0});
  if (const Camera* c = mapCamera.get(); c && sizeAtZoom > 0) {
    const float scale = c->orthographicSize / sizeAtZoom;
    transform().SetLocalScale({scale, 1, scale});
  }
}

namespace {

namespace L = mission_layout;

constexpr float kMapDepth = -400;            // far under the terrain, out of every other camera's sight
constexpr float kMapSize = L::kTerrainSize;  // the whole world
constexpr int kMapPixels = 1024;             // about two metres a pixel
constexpr float kMapRoadWidth = 12;          // a little wider than the road, to read at this size
constexpr float kViewHalfHeight = 75;  // metres shown above and below the truck until the items fit the zoom
constexpr float kLeastZoom = 60;       // the closest the fitted zoom goes
// The most the fitted zoom shows, beyond which places are pinned to the edge.
constexpr float kMostZoom = 400;

// The square under the fuel gauge, in viewport units of a 1920 x 1080 layout (y from the bottom): where
// the map starts, until its frame on the HUD places it for the screen's shape.
constexpr Rect kViewport{50.0f / 1920, 1 - 410.0f / 1080, 300.0f / 1920, 300.0f / 1080};
constexpr Vector2 kFrameCentre{200, -260};  // from the HUD's top left corner, in canvas units
constexpr float kFrameSide = 300;

constexpr Color kGrass{0.27f, 0.45f, 0.22f, 1};
constexpr Color kHills{0.2f, 0.34f, 0.18f, 1};
constexpr Color kWater{0.2f, 0.4f, 0.62f, 1};
constexpr Color kRoad{0.86f, 0.86f, 0.8f, 1};
constexpr Color kTrack{0.68f, 0.6f, 0.45f, 1};
constexpr Color kPad{0.55f, 0.55f, 0.53f, 1};
constexpr Color kFuel{0.2f, 0.55f, 1.0f, 1};
constexpr Color kArrow{1.0f, 0.55f, 0.05f, 1};
constexpr Color kBackground{0.1f, 0.12f, 0.1f, 1};

// The ground by its height: water, low grass, darker hills.
Color GroundColour(const GroundGrid& ground, float x, float z) {
  const float h = ground.HeightAt(x, z);
  if (h < L::kWaterLevel - 0.2f) return kWater;
  return Color::Lerp(kGrass, kHills, std::clamp((h - 12) / 40, 0.0f, 1.0f));
}

struct MapPainter {
  ImageData& image;
  int Pixel(float metres) const { return int(std::floor((metres / kMapSize + 0.5f) * float(kMapPixels))); }
  // Every pixel whose centre lies within `radius` of the segment a-b.
  void Stroke(Vector2 a, Vector2 b, float radius, Color colour) const {
    const int x0 = std::max(0, Pixel(std::min(a.x, b.x) - radius)),
              x1 = std::min(kMapPixels - 1, Pixel(std::max(a.x, b.x) + radius));
    const int y0 = std::max(0, Pixel(std::min(a.y, b.y) - radius)),
              y1 = std::min(kMapPixels - 1, Pixel(std::max(a.y, b.y) + radius));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Vector2 p{((float(x) + 0.5f) / float(kMapPixels) - 0.5f) * kMapSize,
                        ((float(y) + 0.5f) / float(kMapPixels) - 0.5f) * kMapSize};
        if (SegmentDistance(p, a, b) <= radius) art::PutPixel(image, x, y, colour);
      }
  }
};

// The mission's places are not painted in: each mission marks its own, as items of the map.
TexturePtr MapTexture(World& world) {
  const GroundGrid& ground = GroundGrid::Of(world);
  const RoadNetwork& network = RoadNetwork::Of(world);
  auto texture = std::make_shared<Texture>();
  texture->name = "minimap";
  texture->repeat = false;
  texture->image = art::NewImage(kMapPixels, kMapPixels);
  art::FillImage(texture->image, [&](float u, float v) {
    return GroundColour(ground, (u - 0.5f) * kMapSize, (v - 0.5f) * kMapSize);
  });
  const MapPainter paint{texture->image};
  for (const L::PlaceDef& place : L::Places()) {
    const PlaceFrame f = FrameOf(network, place);
    const Vector3 a = f.mouth, b = f.At({0, 0, f.size.y});
    paint.Stroke({a.x, a.z}, {b.x, b.z}, f.size.x * 0.5f,
                 place.kind == L::PlaceKind::FuelStation ? kFuel : kPad);
  }
  for (const NetworkRoad& road : network.roads()) {
    const bool paved = road.def->surface == L::Surface::Paved;
    const float radius = (paved ? kMapRoadWidth : kMapRoadWidth * 0.7f) * 0.5f;
    for (size_t i = 0; i + 1 < road.centre.size(); ++i)
      paint.Stroke({road.centre[i].x, road.centre[i].z}, {road.centre[i + 1].x, road.centre[i + 1].z}, radius,
                   paved ? kRoad : kTrack);
  }
  return texture;
}

// The map is the same for every mission and every restart: painted once for the world (a million
// pixels of ground heights and roads were nearly half of a mission's build).
struct MapTextureCache {
  TexturePtr texture;
};

TexturePtr MapTextureOf(World& world) {
  MapTextureCache& cache = world.Statics<MapTextureCache>();
  if (!cache.texture) cache.texture = MapTexture(world);
  return cache.texture;
}

MaterialPtr Unlit(Color colour, TexturePtr texture = nullptr) {
  MaterialPtr m = MakeMaterial(std::string(shaders::kUnlit));
  m->SetColor(colour);
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

GameObject& Drawn(World& world, const char* name, Transform& parent, MeshData mesh, MaterialPtr material) {
  GameObject& o = world.CreateObject(name, &parent);
  o.SetLayer(kMinimapLayer);
  o.AddComponent<MeshFilter>().sharedMesh = MakeMesh(std::move(mesh));
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.SetSharedMaterial(std::move(material));
  r.shadowCastingMode = ShadowCasting::Off;
  r.receiveShadows = false;
  return o;
}

MeshData PlaneMesh() {
  art::MeshBuilder b("MinimapPlane");
  b.AddPlaneGrid({kMapSize, kMapSize}, 1, 1);
  return b.Build();
}

MeshData ArrowMesh() {
  art::MeshBuilder b("MinimapArrow");
  const std::array<Vector3, 4> points = {Vector3{0, 0, 7}, Vector3{4.5f, 0, -5}, Vector3{0, 0, -2.5f},
                                         Vector3{-4.5f, 0, -5}};
  b.AddPolygon(points, Vector3::up());
  return b.Build();
}

Camera& MapCamera(World& world, Transform& parent) {
  GameObject& o = world.CreateObject("MiniMapCamera", &parent);
  Camera& c = o.AddComponent<Camera>();
  c.orthographic = true;
  c.orthographicSize = kViewHalfHeight;
  c.nearClipPlane = 1;
  c.farClipPlane = MiniMap::kHeightAbovePlane * 2;
  c.depth = 10;
  c.rect = kViewport;
  c.clearFlags = CameraClearFlags::SolidColor;
  c.backgroundColor = kBackground;
  c.cullingMask = 1 << kMinimapLayer;
  o.transform().SetPosition({0, kMapDepth + MiniMap::kHeightAbovePlane, 0});
  o.transform().SetEulerAngles({90, 0, 0});
  return c;
}

// The map lies under the world, but no other camera should spend a draw call on it.
void HideFromOtherCameras(World& world, const Camera& mine) {
  std::vector<Camera*> cameras;
  world.FindObjectsOfType(cameras, true);
  for (Camera* c : cameras)
    if (c != &mine) c->cullingMask &= ~(1 << kMinimapLayer);
}

// The map's place on the HUD. A badge to the layout: no control may lie over the map.
ui::RectTransform* MapFrame(World& world, const DrivingHud& hud) {
  if (!hud.canvas) return nullptr;
  GameObject* gauges = world.FindByPath(world.PathOf(hud.canvas->gameObject()) + "/Gauges");
  Transform& parent = gauges ? gauges->transform() : hud.canvas->transform();
  ui::RectTransform& r = ui::CreateUiObject(world, "Minimap", &parent);
  r.SetAnchors({0, 1}, {0, 1});
  r.SetAnchoredPosition(kFrameCentre);
  r.SetSizeDelta({kFrameSide, kFrameSide});
  r.gameObject().AddComponent<ui::Badge>();
  return &r;
}

}  // namespace

MinimapView& BuildMissionMinimap(World& world, const DrivingHud& hud) {
  GameObject& root = world.CreateObject("Minimap");
  GameObject& plane =
      Drawn(world, "MapPlane", root.transform(), PlaneMesh(), Unlit(Color::white(), MapTextureOf(world)));
  plane.transform().SetPosition({0, kMapDepth, 0});
  Camera& camera = MapCamera(world, root.transform());
  HideFromOtherCameras(world, camera);

  MiniMap& follower = root.AddComponent<MiniMap>();
  follower.mapPlane = Ref<Transform>(&plane.transform());
  follower.miniMapCamera = Ref<Transform>(&camera.transform());

  GameObject* truck = world.FindWithTag("Vehicle");
  AIControl::statics(world).CurrentVehicle = Ref<GameObject>(truck);
  MinimapView& items = world.CreateObject("Items", &root.transform()).AddComponent<MinimapView>();
  items.mapCamera = Ref<Camera>(&camera);
  items.frame = Ref<ui::RectTransform>(MapFrame(world, hud));
  items.centre = Ref<Transform>(truck ? &truck->transform() : nullptr);
  items.planeHeight = kMapDepth;
  items.layer = kMinimapLayer;
  items.minZoom = kLeastZoom;
  items.maxZoom = kMostZoom;
  if (!truck) return items;
  GameObject& arrow = Drawn(world, "TruckArrow", root.transform(), ArrowMesh(), Unlit(kArrow));
  MinimapArrow& marker = arrow.AddComponent<MinimapArrow>();
  marker.target = Ref<Transform>(&truck->transform());
  marker.mapPlane = Ref<Transform>(&plane.transform());
  marker.mapCamera = Ref<Camera>(&camera);
  marker.sizeAtZoom = kViewHalfHeight;
  return items;
}

}  // namespace hh::content
