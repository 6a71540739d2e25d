/*
 * Works in two stages: MakeTunedTruckMeshes turns a truck style into meshes, wheel poses and
 * option lists, and BuildTunedTruck spawns an object tree from them for one look. Body options
 * hang under "Tuning" and wheel options under each corner group; all are spawned at once with just
 * the first active, so another choice is a matter of switching objects. One material list, in the
 * order of materialSlots, serves all the meshes, so their submeshes must follow that order.
 */
#include "content/tuned_truck.h"

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace hh::content {

namespace {

void AddMesh(GameObject& object, const MeshPtr& mesh, const std::vector<MaterialPtr>& materials) {
  object.AddComponent<MeshFilter>().sharedMesh = mesh;
  object.AddComponent<MeshRenderer>().sharedMaterials = materials;
}

void AddSmoke(World& world, Transform& parent, Vector3 tip, const MaterialPtr& material, float rate,
              float size) {
  // The rate also picks the name: the calls below pass 10 for "Smoke" and 3 for "Soot".
  GameObject& puff = world.CreateObject(rate > 5 ? "Smoke" : "Soot", &parent);
  puff.transform().SetLocalPosition(tip);
  puff.transform().SetLocalEulerAngles({-90, 0, 0});  // up the stack
  ParticleSystem& p = puff.AddComponent<ParticleSystem>();
  p.emissionRate = rate;
  p.startLifetime = 1.6f;
  p.startSpeed = 1.4f;
  p.startSize = size;
  p.shapeAngle = 12;
  // A rate of 10 with a lifetime of 1.6 s keeps about 16 puffs alive, half this cap.
  p.maxParticles = 32;
  // Puffs already emitted stay behind in the world instead of moving along with the truck.
  p.simulationSpace = SimulationSpace::World;
  p.material = material;
}

// Wheels that are not front share the two rear corners, however many axles they sit on.
Corner CornerOf(const TunedTruckMeshes::Wheel& w) {
  if (w.front) return w.left ? Corner::FL : Corner::FR;
  return w.left ? Corner::RL : Corner::RR;
}

// A group's pivot: the middle of its wheels, in the frame's space.
Vector3 CornerPivot(const TunedTruckMeshes& meshes, Corner corner) {
  Vector3 sum;
  int n = 0;
  for (const TunedTruckMeshes::Wheel& w : meshes.wheels)
    if (CornerOf(w) == corner) {
      sum += w.position;
      ++n;
    }
  // Averages in the truck's space, then rotates into the frame's: rear wheels at (1, 0.5, -2) and
  // (1, 0.5, -3) average to (1, 0.5, -2.5), which becomes (1, -2.5, -0.5). A corner without wheels
  // skips the division by zero.
  return Quaternion::Inverse(WheelFrameRotation()) * (n ? sum / float(n) : sum);
}

void BuildOptions(World& world, const TunedTruckMeshes& meshes, const std::vector<MaterialPtr>& materials,
                  TunedTruck& out) {
  static constexpr const char* kObjectNames[art::kTuningBodyCategories] = {
      "FrontBumper", "RearBumper", "SideSkirt", "Hood", "Roof", "Spoiler"};
  for (int c = 0; c < art::kTuningBodyCategories; ++c)
    for (size_t i = 0; i < meshes.options[size_t(c)].size(); ++i) {
      GameObject& o = world.CreateObject(kObjectNames[c] + std::to_string(i), out.tuning);
      // An option without geometry has a null mesh but still gets its object, so index i means the
      // same option here and in optionNames.
      if (const MeshPtr& mesh = meshes.options[size_t(c)][i]) AddMesh(o, mesh, materials);
      o.SetActive(i == 0);
      out.options[size_t(c)].push_back(&o);
    }
}

void BuildWheels(World& world, GameObject& root, const TunedTruckMeshes& meshes,
                 const std::vector<MaterialPtr>& materials, TunedTruck& out) {
  GameObject& frame = world.CreateObject("WheelFrame", &root.transform());
  const Quaternion toFrame = Quaternion::Inverse(WheelFrameRotation());
  frame.transform().SetLocalRotation(WheelFrameRotation());
  for (int c = 0; c < 4; ++c) {
    GameObject& group = world.CreateObject(kCornerNames[size_t(c)], &frame.transform());
    const Vector3 pivot = CornerPivot(meshes, Corner(c));
    group.transform().SetLocalPosition(pivot);
    out.corners[size_t(c)] = &group.transform();
    for (size_t option = 0; option < meshes.wheelOptions.size(); ++option) {
      GameObject& look = world.CreateObject("Wheels" + std::to_string(option), &group.transform());
      look.SetActive(option == 0);
      out.wheelOptions[size_t(c)].push_back(&look);
      for (const TunedTruckMeshes::Wheel& w : meshes.wheels) {
        if (CornerOf(w) != Corner(c)) continue;
        GameObject& wheel = world.CreateObject(w.name, &look.transform());
        // The group already sits at the pivot, so it is taken off again after the rotation. In the
        // example at CornerPivot, the wheel at z = -2 ends up at (0, 0.5, 0).
        wheel.transform().SetLocalPosition(toFrame * w.position - pivot);
        wheel.transform().SetLocalRotation(toFrame * w.rotation);
        AddMesh(wheel, meshes.wheelOptions[option], materials);
      }
    }
  }
}

}  // namespace

// Local Y of the frame along the truck's +Z, local X still across the truck.
Quaternion WheelFrameRotation() {
  return Quaternion::Euler(90, 0, 0);
}

// Slots that belong to this look are matched before the shared table, so an entry there with the
// same name has no effect on them. shared may be null.
MaterialPtr TunedTruckLook::ForSlot(const std::string& slot) const {
  if (slot == "body") return paint;
  if (slot == "glass") return glass;
  if (slot == "neon") return neon;
  if (slot == "rim") return rings;
  if (slot == "wheelTone1") return tone1;
  if (slot == "wheelTone2") return tone2;
  if (shared)
    if (auto it = shared->find(slot); it != shared->end()) return it->second;
  // Style colours (a crane's yellow, a load bed's wood) are painted like the body when not shared.
  return paint;
}

TunedTruck BuildTunedTruck(World& world, Transform* parent, std::string name, const TunedTruckMeshes& meshes,
                           const TunedTruckLook& look) {
  std::vector<MaterialPtr> materials;
  for (const std::string& slot : meshes.materialSlots) materials.push_back(look.ForSlot(slot));
  TunedTruck out;
  GameObject& root = world.CreateObject(std::move(name), parent);
  out.root = &root;
  GameObject& body = world.CreateObject("Body", &root.transform());
  out.body = &body.transform();
  AddMesh(body, meshes.body, materials);
  for (const TunedTruckMeshes::Part& part : meshes.parts) {
    GameObject& p = world.CreateObject(part.name, &body.transform());
    p.transform().SetLocalPosition(part.position);
    p.transform().SetLocalRotation(part.rotation);
    AddMesh(p, part.mesh, materials);
  }
  for (const Vector3& tip : meshes.exhausts) {
    AddSmoke(world, body.transform(), tip, look.smoke, 10, 0.5f);
    // Soot is optional and starts 0.05 above the smoke, with fewer and smaller puffs.
    if (look.soot) AddSmoke(world, body.transform(), tip + Vector3{0, 0.05f, 0}, look.soot, 3, 0.3f);
  }
  // Must be set before BuildOptions, which parents its objects to out.tuning.
  out.tuning = &world.CreateObject("Tuning", &root.transform()).transform();
  BuildOptions(world, meshes, materials, out);
  BuildWheels(world, root, meshes, materials, out);
  return out;
}

TunedTruckMeshes MakeTunedTruckMeshes(art::TruckStyle style) {
  art::Model model = art::BuildTruck(style);
  art::TuningKit kit = art::BuildTuningKit(style, model);
  TunedTruckMeshes t;
  t.body = MakeMesh(model.body);
  for (const art::ModelPart& part : model.parts) {
    const art::Pose pose = model.RestPose(part.name);
    t.parts.push_back({part.name, pose.position, pose.rotation, MakeMesh(part.mesh)});
  }
  t.materialSlots = model.materialSlots;
  for (const auto& [name, at] : model.attachments) {
    // rfind with position 0 can match only at the start of the name, so this is a prefix test.
    if (name.rfind("exhaust", 0) == 0) t.exhausts.push_back(at.position);
    if (name.rfind("wheel", 0) != 0) continue;
    // The character after "wheel" is the axle and the last one the side. With one steered axle,
    // "wheel0L" is front left and "wheel1R" rear right. Just one digit is read, and steered axles
    // must have the lowest numbers.
    const int axle = name[5] - '0';
    t.wheels.push_back({name, at.position, at.rotation, axle < model.steeredAxles, name.back() == 'L'});
  }
  for (int c = 0; c < art::kTuningBodyCategories; ++c)
    for (art::TuningOption& option : kit.body[size_t(c)]) {
      t.optionNames[size_t(c)].push_back(option.name);
      // Null marks an option that adds no geometry, which BuildOptions tests for. Name and mesh
      // are pushed together to keep both lists aligned.
      t.options[size_t(c)].push_back(option.mesh.indices.empty() ? nullptr
                                                                 : MakeMesh(std::move(option.mesh)));
    }
  for (art::TuningOption& option : kit.wheels) {
    t.wheelOptionNames.push_back(option.name);
    t.wheelOptions.push_back(MakeMesh(std::move(option.mesh)));
  }
  return t;
}

}  // namespace hh::content
