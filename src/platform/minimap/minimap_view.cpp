/*
 * Keeps a pool of disc icons matched to the map items and places them in the map camera's view.
 * UpdateItems does the wide work: it finds the items, pairs shown_[i] with slots_[i], fits the
 * zoom and then runs LateUpdate so the icons are right at once. LateUpdate itself only follows the
 * HUD frame and shows, hides and moves the icons of items already read. Slots are added as needed
 * and kept, and those beyond the current items are switched off.
 */
#include "platform/minimap/minimap_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace hh {

HH_BIND(MinimapView) {
  b.field("mapCamera", &MinimapView::mapCamera);
  b.field("frame", &MinimapView::frame);
  b.field("centre", &MinimapView::centre);
  b.field("planeHeight", &MinimapView::planeHeight);
  b.field("iconLift", &MinimapView::iconLift);
  b.field("layer", &MinimapView::layer);
  b.field("iconSize", &MinimapView::iconSize);
  b.field("edgeMargin", &MinimapView::edgeMargin);
  b.field("fitZoom", &MinimapView::fitZoom);
  b.field("fitMargin", &MinimapView::fitMargin);
  b.field("minZoom", &MinimapView::minZoom);
  b.field("maxZoom", &MinimapView::maxZoom);
  b.readonly("shownCount", [](const MinimapView& v) { return v.shownCount(); });
  b.method("UpdateItems", &MinimapView::UpdateItems);
}

namespace {

constexpr int kDiscSides = 24;
constexpr Color kRimColour{0.05f, 0.05f, 0.05f, 1};

// A flat disc of radius 1 facing up, wound to face a camera looking down.
MeshData Disc() {
  MeshData d;
  d.name = "MinimapIcon";
  d.vertices.push_back({{0, 0, 0}, Vector3::up(), {0.5f, 0.5f}});
  for (int i = 0; i < kDiscSides; ++i) {
    const float a = 2 * math::kPi * float(i) / kDiscSides;
    d.vertices.push_back({{std::sin(a), 0, std::cos(a)},
                          Vector3::up(),
                          {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
  }
  for (uint32_t i = 0; i < kDiscSides; ++i) {
    // A fan round vertex 0, with the rim at 1 to 24. The remainder closes the circle: i = 23 gives
    // {0, 24, 1}.
    d.indices.insert(d.indices.end(), {0, 1 + i, 1 + (i + 1) % kDiscSides});
  }
  d.submeshes.push_back({0, uint32_t(d.indices.size()), 0});
  return d;
}

GameObject& DiscObject(World& world, std::string name, Transform& parent, int layer, const MeshPtr& mesh,
                       MaterialPtr material) {
  GameObject& o = world.CreateObject(std::move(name), &parent);
  o.SetLayer(layer);
  o.AddComponent<MeshFilter>().sharedMesh = mesh;
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.SetSharedMaterial(std::move(material));
  r.shadowCastingMode = ShadowCasting::Off;
  r.receiveShadows = false;
  return o;
}

MaterialPtr Flat(Color colour) {
  // Each call makes its own material, so recolouring one icon leaves the others alone.
  MaterialPtr m = MakeMaterial(std::string(shaders::kUnlit));
  m->SetColor(colour);
  return m;
}

}  // namespace

void MinimapView::Start() {
  UpdateItems();
}

// Callers ask for indices in rising order, so a missing slot is the next one and can be appended.
// The reference holds only until a later call grows the vector.
MinimapView::Slot& MinimapView::SlotFor(size_t i) {
  if (i < slots_.size()) return slots_[i];
  if (!disc_) disc_ = MakeMesh(Disc());
  World& w = world();
  Slot slot;
  slot.fill = Flat(Color::white());
  GameObject& icon = DiscObject(w, "Icon" + std::to_string(i), transform(), layer, disc_, slot.fill);
  // The rim lies under the fill, a little wider, so a yellow icon still reads on a pale road.
  GameObject& rim = DiscObject(w, "Rim", icon.transform(), layer, disc_, Flat(kRimColour));
  // As a child the rim moves, scales and hides with its icon. Place keeps the icon's y scale at 1,
  // so zooming does not stretch this offset.
  rim.transform().SetLocalPosition({0, -0.05f, 0});
  rim.transform().SetLocalScale({kRim, 1, kRim});
  slot.object = Ref<GameObject>(&icon);
  slots_.push_back(std::move(slot));
  return slots_.back();
}

void MinimapView::UpdateItems() {
  std::vector<MinimapItem*> items;
  world().FindObjectsOfType(items);
  shown_.clear();
  for (MinimapItem* item : items) {
    if (!item->enabled()) continue;
    // The count so far is the next free index, so skipped items leave no gap between shown_ and
    // slots_.
    Slot& slot = SlotFor(shown_.size());
    slot.fill->SetColor(item->color);
    shown_.push_back({Ref<MinimapItem>(item), false});
  }
  // LateUpdate walks only shown_, so leftovers of a longer read must be hidden here: with five
  // slots and three items, slots 3 and 4 go off.
  for (size_t i = shown_.size(); i < slots_.size(); ++i)
    if (GameObject* o = slots_[i].object.get()) o->SetActive(false);
  Camera* camera = mapCamera.get();
  if (!camera) return;
  // The frame comes before the zoom, because FitZoom reads the camera's aspect.
  FollowFrame(*camera);
  if (fitZoom && !shown_.empty()) FitZoom(*camera);
  LateUpdate();
}

void MinimapView::FollowFrame(Camera& camera) const {
  const ui::RectTransform* f = frame.get();
  const float w = float(world().app.screenWidth), h = float(world().app.screenHeight);
  if (!f || w <= 0 || h <= 0) return;
  const ui::Rect r = f->ScreenRect();
  // Screen pixels become fractions of the screen: a frame at x 960, 480 wide, on a 1920 screen
  // gives x 0.5 and width 0.25.
  const Rect viewport{r.x / w, r.y / h, r.width / w, r.height / h};
  const Rect& now = camera.rect;
  if (now.x != viewport.x || now.y != viewport.y || now.width != viewport.width ||
      now.height != viewport.height)
    camera.rect = viewport;
}

Vector3 MinimapView::CentrePosition() const {
  // The centre object comes first, then the camera, then this object's own position.
  if (const Transform* c = centre.get()) return c->position();
  const Camera* camera = mapCamera.get();
  return camera ? camera->transform().position() : transform().position();
}

// Every item should lie inside the view whichever way the map is turned: inside the circle that fits
// in the view, short of the margin.
void MinimapView::FitZoom(Camera& camera) const {
  const Vector3 c = CentrePosition();
  float farthest = 0;
  for (const Shown& s : shown_) {
    if (!s.item) continue;
    const Vector3 p = s.item->transform().position();
    farthest = std::max(farthest, Vector3::GroundDistance(p, c));
  }
  // The usable radius in parts of the half height, where a view narrower than it is high is
  // limited by its width. A square view with margin 0.07 gives 0.86.
  const float inner = std::min(1.0f, camera.aspect()) * (1 - 2 * edgeMargin);
  // An item 100 away gives 100 * 1.2 / 0.86, about 140. One 200 away would need 279 and is held at
  // 260, so it may end up pinned. With all items at the centre minZoom applies, and the floor of
  // 0.1 prevents division by zero for large margins.
  camera.orthographicSize = std::clamp(farthest * fitMargin / std::max(inner, 0.1f), minZoom, maxZoom);
}

void MinimapView::LateUpdate() {
  Camera* camera = mapCamera.get();
  if (!camera) return;
  FollowFrame(*camera);
  for (size_t i = 0; i < shown_.size() && i < slots_.size(); ++i) {
    GameObject* icon = slots_[i].object.get();
    if (!icon) continue;
    const MinimapItem* item = shown_[i].item.get();
    // An item hidden since it was read leaves the map at once; one shown later waits for a read.
    const bool visible = item && item->isActiveAndEnabled();
    if (icon->activeSelf() != visible) icon->SetActive(visible);
    if (visible) Place(shown_[i], *icon, *camera);
  }
}

void MinimapView::Place(Shown& shown, GameObject& icon, const Camera& camera) const {
  const MinimapItem& item = *shown.item;
  const float height = planeHeight + iconLift;
  Vector3 at = item.transform().position();
  // The item's own height is dropped, so icons share one plane whatever the terrain.
  at.y = height;
  Vector3 v = camera.WorldToViewportPoint(at);
  const float dx = v.x - 0.5f, dy = v.y - 0.5f;
  const float room = 0.5f - edgeMargin;
  // One factor shrinks both offsets, which keeps the direction from the view's centre. With room
  // 0.43, an offset of (0.86, 0.2) gets the factor 0.5 and becomes (0.43, 0.1).
  float shrink = 1;
  if (std::fabs(dx) > room) shrink = std::min(shrink, room / std::fabs(dx));
  if (std::fabs(dy) > room) shrink = std::min(shrink, room / std::fabs(dy));
  // Pinning starts at the margin, before the item has left the view. An item that does not pin
  // keeps its true place.
  shown.pinned = shrink < 1 && item.pinToEdge;
  if (shown.pinned) {
    v.x = 0.5f + dx * shrink;
    v.y = 0.5f + dy * shrink;
    // v.z still holds the depth from the projection above, which the way back needs.
    at = camera.ViewportToWorldPoint(v);
    at.y = height;
  }
  // Growing with the zoom keeps the size on screen constant: at half height 100 and iconSize 0.08
  // the radius is 8.
  const float radius = camera.orthographicSize * iconSize * item.size;
  icon.transform().SetPosition(at);
  icon.transform().SetLocalScale({radius, 1, radius});
}

// Null for an index out of range, and also for an item that has since gone.
const MinimapItem* MinimapView::ShownItem(int i) const {
  return i >= 0 && i < shownCount() ? shown_[size_t(i)].item.get() : nullptr;
}

Vector3 MinimapView::IconPosition(int i) const {
  if (i < 0 || size_t(i) >= shown_.size() || size_t(i) >= slots_.size()) return {};
  const GameObject* icon = slots_[size_t(i)].object.get();
  return icon ? icon->transform().position() : Vector3{};
}

// Tells the state of the last Place, which is not refreshed while the icon is hidden.
bool MinimapView::IconPinned(int i) const {
  return i >= 0 && i < shownCount() && shown_[size_t(i)].pinned;
}

}  // namespace hh
