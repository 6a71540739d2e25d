// Frame cost of the GL renderer on the off-screen driver (Mesa llvmpipe, 1280x720): a mission-like
// scene (terrain 512 m with 2000 instanced trees, 20 trucks, 50 props, rain, exhaust smoke, a neon
// projector, a HUD of ~40 widgets) and a menu-like one (one truck on show, a full menu canvas).
// Counters: median frame time and its frame rate, draw calls, triangles, heap allocations per frame.
// HH_BENCH_SHOTS=DIR writes the last frame of each scene there as a PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "content/art/model.h"
#include "content/art/prop_models.h"
#include "content/art/terrain.h"
#include "content/art/textures.h"
#include "content/art/truck_models.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"
#include "platform/ui/ui.h"
#include "platform/window/gl_window.h"
#include "platform/window/screenshot.h"

namespace {

using namespace hh;

// Surfaces such as grass and bark keep the default repeat so they can tile. The smoke, rain and
// neon images pass false, so that their edges do not wrap round to the opposite side.
TexturePtr Tex(std::string name, ImageData image, bool repeat = true) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->image = std::move(image);
  t->repeat = repeat;
  return t;
}

MaterialPtr Mat(Color c, float gloss = 0.3f, float metal = 0, std::string shader = "Standard") {
  MaterialPtr m = MakeMaterial(std::move(shader));
  m->SetColor(c);
  m->SetFloat("_Glossiness", gloss);
  m->SetFloat("_Metallic", metal);
  return m;
}

// Shared materials by slot name; "body" comes from the caller (paint differs per truck).
class Palette {
 public:
  Palette() {
    slots_["glass"] = Mat({0.15f, 0.22f, 0.28f, 0.55f}, 0.95f, 0, "Glass");
    slots_["chrome"] = Mat({0.85f, 0.86f, 0.88f}, 0.9f, 1);
    slots_["metal"] = Mat({0.35f, 0.36f, 0.38f}, 0.4f, 0.6f);
    slots_["tyre"] = Mat({0.08f, 0.08f, 0.09f}, 0.1f);
    slots_["rim"] = Mat({0.75f, 0.75f, 0.78f}, 0.7f, 0.8f);
    MaterialPtr lights = Mat({1, 0.95f, 0.8f}, 0.9f);
    // Emission gives the lamps a glow of their own that does not depend on the sun.
    lights->SetColor("_EmissionColor", {0.6f, 0.55f, 0.4f, 1});
    slots_["lights"] = lights;
    slots_["trim"] = Mat({0.12f, 0.12f, 0.13f}, 0.2f);
    slots_["neon"] = Mat({0.2f, 0.9f, 1}, 0.5f, 0, "Unlit");
    MaterialPtr bark = Mat({0.55f, 0.45f, 0.35f}, 0.05f);
    bark->SetMainTexture(Tex("bark", art::MakeBark()));
    slots_["bark"] = bark;
    slots_["leaves"] = Mat({0.22f, 0.42f, 0.16f}, 0.1f);
    slots_["rock"] = Mat({0.5f, 0.49f, 0.47f}, 0.15f);
    slots_["glow"] = Mat({1, 0.8f, 0.2f}, 0, 0, "Unlit");
  }
  // Finds the material of a slot. An unknown name gets a plain grey one, which is stored, so later
  // calls with that name return the same material instead of making another.
  MaterialPtr For(const std::string& slot) {
    auto it = slots_.find(slot);
    if (it != slots_.end()) return it->second;
    return slots_[slot] = Mat({0.6f, 0.6f, 0.6f});
  }
  // Returns one material for each slot, in the order of materialSlots, as the renderer takes them
  // by position. "body" uses the caller's paint; with a null body, as trees and props pass, it
  // falls through to For("body") and its shared grey.
  std::vector<MaterialPtr> Slots(const art::Model& m, const MaterialPtr& body) {
    std::vector<MaterialPtr> out;
    for (const std::string& s : m.materialSlots) out.push_back(s == "body" && body ? body : For(s));
    return out;
  }

 private:
  std::map<std::string, MaterialPtr> slots_;
};

// A model's meshes made once and shared by every copy.
struct ModelMeshes {
  // Kept after the meshes are made, because Spawn still needs its name, rest poses, wheel
  // attachments and slot names.
  art::Model model;
  MeshPtr body, wheel, frontWheel;
  std::map<std::string, MeshPtr> parts;
  // m is moved from in the initialiser, so the body reads model from there on. The wheel meshes
  // stay null when the model has no indices for them, and Spawn checks frontWheel for that.
  explicit ModelMeshes(art::Model m) : model(std::move(m)) {
    body = MakeMesh(model.body);
    if (!model.wheel.indices.empty()) wheel = MakeMesh(model.wheel);
    if (!model.frontWheel.indices.empty()) frontWheel = MakeMesh(model.frontWheel);
    for (const art::ModelPart& p : model.parts) parts[p.name] = MakeMesh(p.mesh);
  }
};

// Position and rotation are relative to the parent. The mesh pointer is shared, so twenty copies
// of a truck still refer to one set of geometry.
void AddRenderer(World& w, Transform& parent, const std::string& name, const MeshPtr& mesh,
                 const std::vector<MaterialPtr>& mats, Vector3 pos, Quaternion rot) {
  GameObject& o = w.CreateObject(name, &parent);
  o.transform().SetLocalPosition(pos);
  o.transform().SetLocalRotation(rot);
  o.AddComponent<MeshFilter>().sharedMesh = mesh;
  o.AddComponent<MeshRenderer>().sharedMaterials = mats;
}

// Puts one copy of a model into the world. Only the root gets the world position and yaw; the
// body, parts and wheels hang below it with local poses, so moving the root moves the whole model.
GameObject& Spawn(World& w, const ModelMeshes& mm, const std::vector<MaterialPtr>& mats, Vector3 pos,
                  float yaw) {
  GameObject& root = w.CreateObject(mm.model.name);
  root.transform().SetPosition(pos);
  root.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
  AddRenderer(w, root.transform(), "body", mm.body, mats, {}, Quaternion::identity());
  for (const auto& [name, mesh] : mm.parts) {
    // Parts are modelled round their own origin, so each needs its rest pose to sit in the right
    // place on the body.
    const art::Pose pose = mm.model.RestPose(name);
    AddRenderer(w, root.transform(), name, mesh, mats, pose.position, pose.rotation);
  }
  for (const std::string& wheel : art::WheelNames(mm.model)) {
    const art::Attachment& a = mm.model.attachments.at(wheel);
    // Names that begin with "wheel0" are the first axle. They take the front mesh if the model has
    // one and otherwise share the common wheel.
    const bool front = wheel.rfind("wheel0", 0) == 0 && mm.frontWheel;
    // One mesh serves both sides: a name ending in L, such as "wheel0L", is turned 180 degrees
    // about the vertical axis, and the others stay as modelled.
    const bool left = wheel.back() == 'L';
    AddRenderer(w, root.transform(), wheel, front ? mm.frontWheel : mm.wheel, mats, a.position,
                Quaternion::Euler(0, left ? 180.0f : 0.0f, 0));
  }
  return root;
}

// Sets only the pose and the material; the caller fills in rate, lifetime, speed and size through
// the returned reference. A null parent makes the local pose a world pose.
ParticleSystem& AddParticles(World& w, Transform* parent, Vector3 pos, Quaternion rot, MaterialPtr mat) {
  GameObject& o = w.CreateObject("Particles", parent);
  o.transform().SetLocalPosition(pos);
  o.transform().SetLocalRotation(rot);
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  ps.material = std::move(mat);
  return ps;
}

Camera& AddCamera(World& w, Vector3 pos, Vector3 target) {
  GameObject& o = w.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition(pos);
  o.transform().LookAt(target);
  Camera& c = o.AddComponent<Camera>();
  // The 512 m terrain is about 724 m from corner to corner, so from either camera position the far
  // plane cuts nothing off.
  c.farClipPlane = 1200;
  return c;
}

void AddSun(World& w) {
  GameObject& o = w.CreateObject("Sun");
  o.transform().SetRotation(Quaternion::Euler(48, -35, 0));
  Light& l = o.AddComponent<Light>();
  l.color = {1, 0.96f, 0.88f, 1};
  l.intensity = 1.05f;
  l.shadows = LightShadows::Soft;
  l.shadowStrength = 0.8f;
}

struct Scene {
  Palette palette;
  // Held through unique_ptr so that the references Add returns stay valid when the vector grows.
  // Mission keeps pointers to the trucks while it goes on adding props.
  std::vector<std::unique_ptr<ModelMeshes>> models;
  // One entry for each truck in spawn order, including repeats, because Mission looks up an
  // earlier truck's paint by its index.
  std::vector<MaterialPtr> paints;
  ModelMeshes& Add(art::Model m) { return *models.emplace_back(std::make_unique<ModelMeshes>(std::move(m))); }
};

MaterialPtr Paint(Color base, Color accent, art::LiveryPattern pattern, uint32_t seed) {
  // White, because both livery colours are already in the texture and a tint would shift them.
  MaterialPtr m = Mat({1, 1, 1}, 0.85f, 0.3f);
  m->SetMainTexture(Tex("livery", art::MakeLivery(pattern, base, accent, 256, seed)));
  return m;
}

// Fills a height grid from the hill function, scatters trees on it and then places the terrain
// object. The heights have to be set before the trees, whose y is interpolated from them.
void BuildTerrain(World& w, Scene& s) {
  constexpr float kSize = 512, kHeight = 40, kBase = 5;
  // 257 samples make 256 cells, so one cell is 512 / 256 = 2 m wide.
  constexpr int kRes = 257;
  art::RollingHills hills(art::HillsSettings{});
  auto data = std::make_shared<TerrainData>();
  data->name = "hills";
  data->size = {kSize, kHeight, kSize};
  data->SetResolution(kRes);
  std::vector<float> h(size_t(kRes) * kRes);
  for (int z = 0; z < kRes; ++z)
    for (int x = 0; x < kRes; ++x) {
      // Grid index to world metres with the origin in the middle: index 0 gives -256, 128 gives 0
      // and 256 gives 256.
      const float wx = float(x) / (kRes - 1) * kSize - kSize / 2,
                  wz = float(z) / (kRes - 1) * kSize - kSize / 2;
      // Heights are stored as fractions of kHeight. The 5 m base leaves room for hollows below
      // zero: a hill value of 0 is stored as 5 / 40 = 0.125, and a hollow of -5 m is stored as 0.
      h[size_t(z) * kRes + size_t(x)] = (hills(wx, wz) + kBase) / kHeight;
    }
  data->SetHeights(std::move(h));
  for (uint32_t seed : {1u, 2u}) {
    ModelMeshes& tree = s.Add(seed == 1 ? art::BuildPineTree(seed) : art::BuildBroadleafTree(seed));
    // Instanced trees use the body mesh alone, so a prototype needs no parts or wheels.
    data->treePrototypes.push_back({tree.body, s.palette.Slots(tree.model, nullptr)});
  }
  // A fixed seed and a generator of its own give the same forest in every run, which keeps the
  // draw and triangle counts comparable.
  uint32_t rng = 12345;
  auto next = [&] {
    // Relies on unsigned arithmetic wrapping modulo 2^32.
    rng = rng * 1664525u + 1013904223u;
    // Takes the upper 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1. The prototype index below depends on that upper limit.
    return float(rng >> 8) / float(1u << 24);
  };
  // Counts accepted trees, not attempts, so the forest has exactly 2000 trees however many fall in
  // the yard.
  while (data->treeInstances.size() < 2000) {
    const float u = next(), v = next();
    const float wx = u * kSize - kSize / 2, wz = v * kSize - kSize / 2;
    if (wx * wx + wz * wz < 60 * 60) continue;  // keep the yard clear
    TreeInstance t;
    // next() * 2 lies in [0, 2), which truncates to prototype 0 or 1, the two added above.
    t.prototypeIndex = int(next() * 2) % 2;
    // Relative to the terrain's corner, not to the world: u = 0.75 is 384 m here and x = 128 once
    // the object is shifted by -256.
    t.position = {u * kSize, data->GetInterpolatedHeight(u, v), v * kSize};
    t.widthScale = t.heightScale = 0.8f + next() * 0.5f;
    t.rotation = next() * 360;
    data->treeInstances.push_back(t);
  }
  GameObject& o = w.CreateObject("Terrain");
  // Centres the terrain on the origin and takes the 5 m base back out, so a hill value of 0 ends
  // at world height 0, where the trucks stand.
  o.transform().SetPosition({-kSize / 2, -kBase, -kSize / 2});
  Terrain& terrain = o.AddComponent<Terrain>();
  terrain.terrainData = data;
  terrain.drawInstanced = true;
  MaterialPtr grass = Mat({0.75f, 0.85f, 0.65f}, 0.05f);
  grass->SetMainTexture(Tex("grass", art::MakeGrass()));
  terrain.materialTemplate = grass;
}

// The anchor serves as the pivot too, so pos is the offset between matching points of box and
// parent. With anchor {1, 1} and pos {-24, -24} the box's top right corner lies 24 units inside
// the parent's top right corner.
ui::RectTransform& UiBox(World& w, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  ui::RectTransform& r = ui::CreateUiObject(w, "Box", parent);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return r;
}

ui::Image& UiImage(World& w, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color c) {
  ui::Image& i = UiBox(w, parent, anchor, pos, size).gameObject().AddComponent<ui::Image>();
  i.color = c;
  return i;
}

ui::Text& UiText(World& w, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, std::string text,
                 int px, ui::TextAnchor align = ui::TextAnchor::MiddleCenter, bool bold = false) {
  ui::Text& t = UiBox(w, parent, anchor, pos, size).gameObject().AddComponent<ui::Text>();
  t.text = std::move(text);
  t.fontSize = px;
  t.alignment = align;
  t.fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
  t.color = Color::white();
  return t;
}

// The image is the button's visible face and the label a centred child of the same size. An empty
// label makes no text object.
ui::Button& UiButton(World& w, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color c,
                     std::string label, int px) {
  ui::Image& i = UiImage(w, parent, anchor, pos, size, c);
  ui::Button& b = i.gameObject().AddComponent<ui::Button>();
  if (!label.empty()) {
    ui::Text& t = UiText(w, &i.transform(), {0.5f, 0.5f}, {0, 0}, size, std::move(label), px,
                         ui::TextAnchor::MiddleCenter, true);
    // The label covers the whole face, so it is taken out of hit testing and presses reach the
    // image that carries the button.
    t.raycastTarget = false;
  }
  return b;
}

// Track, fill and handle are three images, with the fill and handle as children of the track so
// that they move with it.
void UiSlider(World& w, Transform* parent, Vector2 anchor, Vector2 pos, float value) {
  ui::Image& track = UiImage(w, parent, anchor, pos, {360, 14}, {1, 1, 1, 0.25f});
  ui::Slider& s = track.gameObject().AddComponent<ui::Slider>();
  ui::Image& fill = UiImage(w, &track.transform(), {0, 0.5f}, {0, 0}, {360, 14}, {0.25f, 0.75f, 1, 1});
  fill.type = ui::ImageType::Filled;
  ui::Image& handle = UiImage(w, &track.transform(), {0.5f, 0.5f}, {0, 0}, {34, 34}, Color::white());
  s.fillRect = fill.rectTransform();
  s.handleRect = handle.rectTransform();
  s.targetGraphic = &handle;
  // Set last, when the slider already knows the fill and handle it has to move.
  s.SetValue(value);
}

// Boxes are laid back to front: a panel is created before the text or bar that lies on it, so
// reordering these calls can hide widgets.
void BuildHud(World& w) {
  ui::Canvas& canvas = ui::CreateCanvas(w, "HUD");
  Transform* root = &canvas.transform();
  const Color panel{0.05f, 0.07f, 0.1f, 0.62f};
  // Top bar: money, fuel, timer, pause.
  UiImage(w, root, {0, 1}, {24, -24}, {430, 92}, panel);
  UiText(w, root, {0, 1}, {44, -30}, {390, 40}, "$ 12.450", 34, ui::TextAnchor::MiddleLeft, true);
  UiText(w, root, {0, 1}, {44, -70}, {150, 36}, "Yakıt", 24, ui::TextAnchor::MiddleLeft);
  UiImage(w, root, {0, 1}, {150, -80}, {280, 18}, {1, 1, 1, 0.18f});
  ui::Image& fuel = UiImage(w, root, {0, 1}, {150, -80}, {280, 18}, {1.0f, 0.72f, 0.2f, 1});
  // The fill lies exactly over the pale bar made just before it, so the uncovered 36 percent shows
  // as the empty part.
  fuel.type = ui::ImageType::Filled;
  fuel.SetFillAmount(0.64f);
  UiImage(w, root, {0.5f, 1}, {0, -24}, {260, 64}, panel);
  UiText(w, root, {0.5f, 1}, {0, -24}, {260, 64}, "04:37", 40, ui::TextAnchor::MiddleCenter, true);
  UiButton(w, root, {1, 1}, {-24, -24}, {84, 84}, panel, "II", 34);
  // Mission guidance.
  UiImage(w, root, {0.5f, 1}, {0, -110}, {760, 70}, {0.1f, 0.45f, 0.85f, 0.85f});
  ui::Text& guide = UiText(w, root, {0.5f, 1}, {0, -110}, {720, 70},
                           "Römorku yükleme alanına götür, dört kütük yüklenecek", 30);
  // The sentence is long for a box 720 wide, so its size may shrink from 30 down to 14 to fit.
  guide.bestFit = true;
  guide.minSize = 14;
  guide.maxSize = 30;
  // Minimap.
  UiImage(w, root, {1, 1}, {-24, -130}, {300, 300}, {0.95f, 0.95f, 0.97f, 0.9f});
  // Inset 8 units on each side of the 300 frame, hence 284 wide and both offsets 8 further in. The
  // marker after it is 28 wide, and its corner at -160, -266 puts its centre on the map's centre.
  UiImage(w, root, {1, 1}, {-32, -138}, {284, 284}, {0.22f, 0.33f, 0.24f, 1});
  UiImage(w, root, {1, 1}, {-160, -266}, {28, 28}, {1, 0.3f, 0.2f, 1}).sprite = "Knob";
  UiText(w, root, {1, 1}, {-24, -436}, {300, 40}, "2,4 km", 28, ui::TextAnchor::MiddleCenter, true);
  // Speedometer.
  UiImage(w, root, {0.5f, 0}, {0, 24}, {220, 220}, panel).sprite = "Circle";
  // The three discs share a centre 134 units above the bottom edge: 24 + 110, 34 + 100 and 54 +
  // 80. The innermost one covers the middle of this filled disc and leaves a ring 20 units wide as
  // the gauge.
  ui::Image& speed = UiImage(w, root, {0.5f, 0}, {0, 34}, {200, 200}, {0.3f, 0.85f, 0.45f, 1});
  speed.sprite = "Circle";
  speed.type = ui::ImageType::Filled;
  speed.fillMethod = ui::FillMethod::Radial360;
  speed.fillOrigin = 0;
  speed.SetFillAmount(0.42f);
  UiImage(w, root, {0.5f, 0}, {0, 54}, {160, 160}, {0.06f, 0.08f, 0.11f, 1}).sprite = "Circle";
  UiText(w, root, {0.5f, 0}, {0, 100}, {160, 60}, "63", 56, ui::TextAnchor::MiddleCenter, true);
  UiText(w, root, {0.5f, 0}, {0, 70}, {160, 30}, "km/h", 22);
  // Pedals and steering.
  UiButton(w, root, {1, 0}, {-40, 40}, {170, 250}, {0.2f, 0.7f, 0.3f, 0.9f}, "GAZ", 34);
  UiButton(w, root, {1, 0}, {-230, 40}, {170, 180}, {0.85f, 0.25f, 0.2f, 0.9f}, "FREN", 30);
  UiButton(w, root, {0, 0}, {40, 40}, {170, 170}, panel, "◀", 60);
  UiButton(w, root, {0, 0}, {230, 40}, {170, 170}, panel, "▶", 60);
  // Gear lever.
  const char* gears[] = {"D", "N", "R"};
  // Levers stand 90 apart and are 80 high, at 40, 130 and 220 from the bottom; the first is
  // highlighted as the selected gear.
  for (int i = 0; i < 3; ++i)
    UiButton(w, root, {1, 0}, {-420, 40 + float(i) * 90}, {80, 80},
             i == 0 ? Color{0.25f, 0.65f, 1, 1} : panel, gears[i], 34);
  // Indicators and a lever slider.
  for (int i = 0; i < 4; ++i)
    UiImage(w, root, {0, 0.5f}, {24 + float(i) * 60, 120}, {48, 48},
            i == 1 ? Color{1, 0.75f, 0.1f, 1} : Color{1, 1, 1, 0.3f});
  UiSlider(w, root, {0, 0.5f}, {24, 40}, 0.35f);
}

void BuildMenu(World& w) {
  ui::Canvas& canvas = ui::CreateCanvas(w, "Menu");
  Transform* root = &canvas.transform();
  const Color panel{0.06f, 0.08f, 0.12f, 0.78f};
  UiImage(w, root, {0, 1}, {0, 0}, {1920, 120}, panel);
  UiText(w, root, {0, 1}, {40, -10}, {700, 100}, "HEAVY HAUL", 64, ui::TextAnchor::MiddleLeft, true);
  UiImage(w, root, {1, 1}, {-40, -20}, {300, 80}, {1, 1, 1, 0.12f});
  UiText(w, root, {1, 1}, {-60, -20}, {260, 80}, "$ 86.300", 40, ui::TextAnchor::MiddleRight, true);
  UiImage(w, root, {1, 1}, {-360, -20}, {240, 80}, {1, 1, 1, 0.12f});
  UiText(w, root, {1, 1}, {-380, -20}, {200, 80}, "Yakıt 48 L", 36, ui::TextAnchor::MiddleRight);
  const char* items[] = {"OYNA", "GARAJ", "GÖREVLER", "AYARLAR", "MAĞAZA", "ÇIKIŞ"};
  // Rows run down from 300 in steps of 115, so the sixth is at -275 and the 96 high buttons keep a
  // gap of 19.
  for (int i = 0; i < 6; ++i)
    UiButton(w, root, {0, 0.5f}, {60, 300 - float(i) * 115}, {420, 96},
             i == 0 ? Color{0.95f, 0.55f, 0.1f, 1} : panel, items[i], 40);
  UiButton(w, root, {0.5f, 0.5f}, {-300, -200}, {90, 90}, panel, "◀", 48);
  UiButton(w, root, {0.5f, 0.5f}, {480, -200}, {90, 90}, panel, "▶", 48);
  UiImage(w, root, {1, 0}, {-40, 40}, {560, 420}, panel);
  UiText(w, root, {1, 0}, {-60, 380}, {520, 60}, "Ayarlar", 40, ui::TextAnchor::MiddleLeft, true);
  UiText(w, root, {1, 0}, {-60, 310}, {520, 50}, "Müzik", 30, ui::TextAnchor::MiddleLeft);
  UiSlider(w, root, {1, 0}, {-120, 280}, 0.7f);
  UiText(w, root, {1, 0}, {-60, 200}, {520, 50}, "Hassasiyet", 30, ui::TextAnchor::MiddleLeft);
  UiSlider(w, root, {1, 0}, {-120, 170}, 0.4f);
  UiText(w, root, {1, 0}, {-60, 90}, {360, 50}, "Titreşim", 30, ui::TextAnchor::MiddleLeft);
  ui::Image& box = UiImage(w, root, {1, 0}, {-80, 90}, {50, 50}, {1, 1, 1, 0.2f});
  ui::Toggle& toggle = box.gameObject().AddComponent<ui::Toggle>();
  ui::Image& check = UiImage(w, &box.transform(), {0.5f, 0.5f}, {0, 0}, {40, 40}, {0.3f, 0.9f, 0.5f, 1});
  toggle.graphic = &check;
  // Follows the graphic assignment, so the toggle has its check mark when its state is set.
  toggle.SetIsOn(true);
}

struct Bench {
  // Declared first and so destroyed last: the GL context must outlive the world, the renderer and
  // the scene's meshes and materials.
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<World> world;
  Scene scene;
  // Owned by the world and null until Open succeeds; the destructor tests it for that reason.
  GlRenderer* renderer = nullptr;

  // Creates the hidden window first, because the renderer needs its GL context. On failure the
  // benchmark is marked as skipped with the window's error and false is returned, and the caller
  // must then not build a scene or run frames.
  bool Open(benchmark::State& state) {
    GlWindowConfig c;
    c.width = 1280;
    c.height = 720;
    c.hidden = true;
    c.videoDriver = "offscreen";
    std::string error;
    window = GlWindow::Create(c, error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return false;
    }
    world = std::make_unique<World>(WorldOptions{.echoLog = false, .captureLog = true});
    int w = 0, h = 0;
    // The drawable size is asked for instead of assuming 1280x720, so the layout and the
    // screenshot match the real pixels.
    window->DrawableSize(w, h);
    world->app.screenWidth = w;
    world->app.screenHeight = h;
    world->app.qualityLevel = 3;
    world->AddSystem<RenderScene>();
    renderer = &world->AddSystem<GlRenderer>();
    return true;
  }

  // Builds the heavy scene. The systems from Open must exist, and the trucks are spawned in index
  // order because their paints are looked up by that order.
  void Mission() {
    World& w = *world;
    RenderSettings& rs = w.GetSystem<RenderScene>()->settings;
    rs.fog = true;
    rs.fogMode = FogMode::ExponentialSquared;
    rs.fogDensity = 0.0035f;
    rs.fogColor = {0.72f, 0.78f, 0.84f, 1};
    rs.ambientLight = {0.36f, 0.38f, 0.42f, 1};
    AddSun(w);
    BuildTerrain(w, scene);
    const Color bases[] = {{0.8f, 0.1f, 0.1f},
                           {0.1f, 0.3f, 0.75f},
                           {0.95f, 0.75f, 0.1f},
                           {0.15f, 0.55f, 0.25f},
                           {0.9f, 0.9f, 0.92f}};
    std::vector<ModelMeshes*> trucks;
    for (art::TruckStyle style : art::kTruckStyles) trucks.push_back(&scene.Add(art::BuildTruck(style)));
    MaterialPtr smoke = MakeMaterial("Particles");
    smoke->SetColor("_TintColor", {0.8f, 0.8f, 0.8f, 0.2f});
    smoke->SetMainTexture(Tex("smoke", art::MakeSmokePuff(), false));
    for (int i = 0; i < 20; ++i) {
      // Column and style are i % 5 and the row is i / 5. Truck 7 has style 2 in row 1, takes base
      // colour (1 + 2) % 5 = 3, the green one, and stands at x = 0, z = 20.
      const int style = i % 5;
      MaterialPtr paint =
          Paint(bases[(i / 5 + style) % 5], Color::white(),
                art::kLiveryPatterns[size_t(i / 5) % art::kLiveryPatterns.size()], uint32_t(i / 5));
      // Trucks 10 to 19 share the paints of 0 to 9, so truck 13 wears the paint of truck 3, which
      // has the same style. Twenty trucks thus use ten body materials.
      if (i >= 10) paint = scene.paints[size_t(i - 10)];
      // Pushed for shared paints as well, to keep the list index equal to the truck index.
      scene.paints.push_back(paint);
      const Vector3 pos{float(i % 5) * 7.0f - 14.0f, 0, float(i / 5) * 16.0f + 4};
      GameObject& truck =
          Spawn(w, *trucks[size_t(style)], scene.palette.Slots(trucks[size_t(style)]->model, paint), pos,
                8.0f * float(i % 3));
      ParticleSystem& ps =
          AddParticles(w, &truck.transform(), {0.8f, 3.6f, 1.5f}, Quaternion::Euler(-90, 0, 0), smoke);
      // 12 puffs a second living 2.5 s make about 30 at once for each truck, well below the cap of
      // 60.
      ps.emissionRate = 12;
      ps.startLifetime = 2.5f;
      ps.startSpeed = 1.5f;
      ps.startSize = 0.7f;
      ps.maxParticles = 60;
      ps.simulationSpace = SimulationSpace::World;
    }
    // Props: houses, rocks, a fuel station and gates round the yard.
    std::vector<ModelMeshes*> props = {
        &scene.Add(art::BuildHouse(1)),    &scene.Add(art::BuildHouse(2)),
        &scene.Add(art::BuildRock(1)),     &scene.Add(art::BuildRock(2)),
        &scene.Add(art::BuildSwingGate()), &scene.Add(art::BuildFuelStation())};
    for (int i = 0; i < 50; ++i) {
      // Spreads the props evenly on a ring centred at z = 20, with the radius alternating between
      // 38 and 45 m so that neighbours are staggered.
      const float a = float(i) / 50 * 6.2831853f;
      const float r = i % 2 ? 45.0f : 38.0f;
      // The fuel station, index 5, appears once, for i = 0. The others cycle through indices 0 to
      // 4, so i = 7 is a rock.
      ModelMeshes& m = *props[size_t(i == 0 ? 5 : (i % 5))];
      Spawn(w, m, scene.palette.Slots(m.model, nullptr), {std::cos(a) * r, 0, std::sin(a) * r + 20},
            -a * math::kRad2Deg + 90);
    }
    // Neon under the player's truck.
    GameObject& neon = w.CreateObject("Neon");
    // Above truck 2, which stands at x = 0, z = 4. Turned to face down, the projector reaches 4 m
    // from y = 2.5 to y = -1.5 and so passes through the ground under the truck.
    neon.transform().SetPosition({0, 2.5f, 4});
    neon.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    Projector& p = neon.AddComponent<Projector>();
    p.orthographic = true;
    p.orthographicSize = 4;
    p.farClipPlane = 4;
    p.material = MakeMaterial("Projector");
    p.material->SetColor({0.2f, 0.9f, 1, 1});
    p.material->SetTexture("_ShadowTex", Tex("neon", art::MakeNeonGlow(), false));
    // Rain falling round the camera.
    Camera& cam = AddCamera(w, {0, 5.5f, -12}, {0, 1.5f, 12});
    MaterialPtr rainMat = MakeMaterial("Particles");
    rainMat->SetColor("_TintColor", {0.6f, 0.65f, 0.75f, 0.35f});
    rainMat->SetMainTexture(Tex("rain", art::MakeRainDrop(), false));
    ParticleSystem& rain = AddParticles(w, nullptr, {0, 18, 0}, Quaternion::Euler(90, 0, 0), rainMat);
    // 1500 drops a second living 1 s keep about 1500 in the air, under the cap of 2000. At speed
    // 22 a drop falling straight from 18 m reaches the ground before its life ends.
    rain.emissionRate = 1500;
    rain.startLifetime = 1.0f;
    rain.startSpeed = 22;
    rain.startSize = 0.04f;
    rain.shapeAngle = 35;
    rain.maxParticles = 2000;
    rain.simulationSpace = SimulationSpace::World;
    (void)cam;
    BuildHud(w);
  }

  void Menu() {
    World& w = *world;
    w.GetSystem<RenderScene>()->settings.ambientLight = {0.4f, 0.42f, 0.46f, 1};
    AddSun(w);
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().SetLocalScale({1, 1, 1});
    ModelMeshes& truck = scene.Add(art::BuildTruck(art::TruckStyle::LongNose));
    MaterialPtr paint = Paint({0.85f, 0.12f, 0.1f}, Color::white(), art::LiveryPattern::Flames, 3);
    Spawn(w, truck, scene.palette.Slots(truck.model, paint), {0, 0, 0}, 210);
    // The height function returns 0 everywhere, so the terrain builder yields a flat platform for
    // the truck.
    MeshData disc = art::BuildTerrain([](float, float) { return 0.0f; }, {24, 24}, 4, 4, 6);
    AddRenderer(w, floor.transform(), "platform", MakeMesh(disc), {Mat({0.3f, 0.32f, 0.36f}, 0.6f)}, {},
                Quaternion::identity());
    AddCamera(w, {7, 3.2f, -8}, {0.5f, 1.4f, 0});
    BuildMenu(w);
  }

  // Advances the world by one fixed step and returns the real seconds it took. The step does not
  // follow the measured time, so a slow machine simulates the same frames as a fast one.
  double Frame() {
    const auto t0 = std::chrono::steady_clock::now();
    world->Tick(1.0 / 60);
    glFinish();  // the frame counts once the pixels are there
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  // Does nothing unless the environment variable is set. The request is fulfilled on the spot
  // because no further frame follows that could serve it; Run calls this after all counters are
  // taken.
  void Shot(const char* name) {
    if (const char* dir = std::getenv("HH_BENCH_SHOTS")) {
      world->app.CaptureScreenshot(std::string(dir) + "/" + name);
      FulfilScreenshotRequests(*world, world->app.screenWidth, world->app.screenHeight);
    }
  }

  // GPU objects go first, while the renderer and its context still exist. The world, which owns
  // the renderer, goes next, and the window follows as a member after this body.
  ~Bench() {
    if (renderer) renderer->ReleaseGpu();
    world.reset();
  }
};

// Builds a fresh scene on each call, and the library may call it several times while it searches
// for enough iterations. Setup and warm-up lie outside the timed loop.
void Run(benchmark::State& state, bool mission) {
  Bench b;
  if (!b.Open(state)) return;
  mission ? b.Mission() : b.Menu();
  for (int i = 0; i < 90; ++i) b.Frame();  // particles up, caches filled
  std::vector<double> times;
  // Reserved ahead so that recording a time does not allocate and add to the per-frame count, for
  // up to 100000 frames.
  times.reserve(100000);
  const long long before = bench::AllocationCount().load();
  for (auto _ : state) times.push_back(b.Frame());
  const long long allocations = bench::AllocationCount().load() - before;
  std::sort(times.begin(), times.end());
  // The middle of the sorted times, which a few slow frames barely move. For an even count it is
  // the upper of the two middle values: of 4 frames, the third fastest.
  const double median = times.empty() ? 0 : times[times.size() / 2];
  // Read once after the loop, so these draw and triangle numbers are not averages over the run,
  // unlike the allocations.
  const RenderStats& s = b.renderer->stats();
  state.counters["median_ms"] = median * 1000;
  state.counters["fps"] = median > 0 ? 1 / median : 0;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["shadow_calls"] = s.shadowDrawCalls;
  state.counters["ui_calls"] = s.uiDrawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["shadow_tris"] = s.shadowTriangles;
  state.counters["allocs_per_frame"] = double(allocations) / double(std::max<int64_t>(1, state.iterations()));
  b.Shot(mission ? "bench_mission.png" : "bench_menu.png");
}

void BM_MissionFrame(benchmark::State& state) {
  Run(state, true);
}
void BM_MenuFrame(benchmark::State& state) {
  Run(state, false);
}
// At least three seconds for each scene, measured in real time because the drawing may run on
// threads whose CPU time the main thread does not show.
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
