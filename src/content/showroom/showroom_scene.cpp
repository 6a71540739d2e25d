/*
 * Assembles the showroom scene in code. BuildShowroom fills one Showroom struct with the world,
 * the menu's assets and the common truck look, and passes it to each builder in turn. The
 * turntable, the plinth's templates and the keyboard car all get their trucks from
 * BuildDisplayTruck with that look. The car goes on to the camera builder, and the two canvas
 * builders leave their widgets in a Screen. BuildKeys comes last because it links the spawner,
 * car, camera and widgets made before it.
 */
#include "content/showroom/showroom_scene.h"

#include <string>

#include "content/art/mesh_builder.h"
#include "content/art/textures.h"
#include "content/liveries.h"
#include "content/menu/menu_assets.h"
#include "content/menu/menu_garage_room.h"
#include "content/menu/menu_trucks.h"
#include "content/menu/menu_widgets.h"
#include "content/showroom/console_guard.h"
#include "content/showroom/display_truck.h"
#include "content/world_kit.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen_effect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/navigation.h"
#include "platform/ui/rect_transform.h"
#include "tuning/bilboard_render.h"
#include "tuning/camera_controller.h"
#include "tuning/camera_load_options.h"
#include "tuning/camera_zoom.h"
#include "tuning/car_container_animation.h"
#include "tuning/car_controller2.h"
#include "tuning/car_spawner.h"
#include "tuning/change_scene_with_return.h"
#include "tuning/cheat_controller.h"
#include "tuning/date_hour.h"
#include "tuning/look_target.h"
#include "tuning/quit.h"
#include "tuning/restart_scene.h"

namespace hh::content {

namespace {

using namespace menu;
using showroom::DisplayLook;

constexpr const char* kShowroomScene = "Showroom";
constexpr const char* kMenuScene = "Menu";
constexpr float kTurntableScale = 1.35f;     // two trucks side by side
constexpr Vector3 kPlinth{-10.5f, 0, 7.5f};  // the garage's truck, dressed at random
constexpr Vector3 kKeyboardCarStart{0, 0, -11.5f};
constexpr float kKeyboardCarYaw = -90;           // its model drives along the wall, the turntable on its left
constexpr Vector3 kCameraMount{0, 4.5f, 11.0f};  // behind the keyboard car's model, above it

// look.shared points at the map in this same struct, so a copy would still point at the first
// struct's map, and the struct must live for as long as the look is used.
struct Showroom {
  World& world;
  const MenuAssets& assets;
  std::map<std::string, MaterialPtr> shared;
  DisplayLook look;
};

// The display trucks share this one set, while FreshLook makes paint, glass and the like anew for
// each truck.
std::map<std::string, MaterialPtr> SharedMaterials() {
  std::map<std::string, MaterialPtr> m;
  m["chrome"] = MakeColourMaterial("display_chrome", Color(0.85f, 0.87f, 0.9f, 1), 0.9f, 1);
  m["metal"] = MakeColourMaterial("display_metal", Color(0.25f, 0.25f, 0.27f, 1), 0.4f);
  m["tyre"] = MakeColourMaterial("display_tyre", Color(0.07f, 0.07f, 0.08f, 1), 0.2f);
  m["trim"] = MakeColourMaterial("display_trim", Color(0.12f, 0.12f, 0.13f, 1), 0.4f);
  MaterialPtr lights = MakeMaterial(std::string(shaders::kUnlit), "display_lights");
  lights->SetColor(Color(1, 0.95f, 0.8f, 1));
  m["lights"] = lights;
  return m;
}

// The order of the materials is the order of the mesh's material slots.
void AddMesh(GameObject& o, const MeshPtr& mesh, std::vector<MaterialPtr> materials) {
  o.AddComponent<MeshFilter>().sharedMesh = mesh;
  o.AddComponent<MeshRenderer>().sharedMaterials = std::move(materials);
}

void BuildRoom(Showroom& s) {
  GameObject& sun = s.world.CreateObject("Sun");
  sun.transform().SetEulerAngles({55, -40, 0});
  Light& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.intensity = 1.05f;
  light.shadows = LightShadows::Soft;
  BuildGarageRoom(s.world, s.assets);
}

// The index wraps round the catalogue, so the callers' fixed numbers work with any length but
// zero: with three trucks, 4 gives 1.
const TunedTruckMeshes& Meshes(const Showroom& s, int truck) {
  const auto catalogue = TruckCatalogue();
  return TruckMeshesOf(s.assets, catalogue[size_t(truck) % catalogue.size()].style).meshes;
}

// Two display trucks turning on a platform in the middle of the room.
void BuildTurntable(Showroom& s) {
  GameObject& table = s.world.CreateObject("Turntable");
  table.AddComponent<CarContainerAnimation>();
  GameObject& platform = s.world.CreateObject("Platform", &table.transform());
  // The scale sits on the platform alone; on the turntable itself it would enlarge both trucks as
  // well.
  platform.transform().SetLocalScale({kTurntableScale, 1, kTurntableScale});
  AddMesh(platform, s.assets.turntable, {MakeColourMaterial("platform", Color(0.18f, 0.2f, 0.23f, 1), 0.6f)});
  const int styles[] = {1, 2};
  for (int i = 0; i < 2; ++i) {
    const TunedTruck t = showroom::BuildDisplayTruck(
        s.world, &table.transform(), "Display" + std::to_string(i), Meshes(s, styles[i]), s.look);
    // The trucks stand 3.6 apart, centred on the axis, and the second is turned half round so that
    // they face opposite ways.
    t.root->transform().SetLocalPosition({i == 0 ? -1.8f : 1.8f, 0, 0});
    t.root->transform().SetLocalEulerAngles({0, i == 0 ? 0.0f : 180.0f, 0});
  }
}

// The truck the garage showed, placed by the spawner from one template per garage truck.
void BuildPlinth(Showroom& s) {
  GameObject& plinth = s.world.CreateObject("Plinth");
  plinth.transform().SetPosition(kPlinth);
  AddMesh(plinth, s.assets.turntable, {MakeColourMaterial("plinth", Color(0.3f, 0.22f, 0.12f, 1), 0.5f)});
  GameObject& spawn = s.world.CreateObject("SpawnPoint");
  // The spawn point is just above the plinth's origin, at (-10.5, 0.1, 7.5).
  spawn.transform().SetPositionAndRotation(kPlinth + Vector3{0, 0.1f, 0}, Quaternion::Euler(0, 140, 0));
  CarSpawner& spawner = spawn.AddComponent<CarSpawner>();
  // Templates are added in catalogue order, so ObjSelected[i] is catalogue truck i; a different
  // order here would put the wrong truck on the plinth.
  for (size_t i = 0; i < TruckCatalogue().size(); ++i) {
    GameObject& holder = s.world.CreateTemplate("Showcase" + std::to_string(i));
    showroom::BuildDisplayTruck(s.world, &holder.transform(), "Truck", Meshes(s, int(i)), s.look);
    spawner.ObjSelected.push_back(Ref<GameObject>(&holder));
  }
}

// W and S drive it, A and D turn it. W moves toward the car's negative forward, so its model faces
// that way and W drives the truck nose first.
GameObject& BuildKeyboardCar(Showroom& s) {
  GameObject& car = s.world.CreateObject("KeyboardCar");
  car.transform().SetPositionAndRotation(kKeyboardCarStart, Quaternion::Euler(0, kKeyboardCarYaw, 0));
  CarController2& drive = car.AddComponent<CarController2>();
  drive.CarMaxSpeed = 0.08f;
  drive.CarBrakeTorque = 0.9f;
  const TunedTruck model =
      showroom::BuildDisplayTruck(s.world, &car.transform(), "Model", Meshes(s, 0), s.look);
  model.root->transform().SetLocalEulerAngles({0, 180, 0});
  GameObject& mount = s.world.CreateObject("CameraMount", &car.transform());
  // The mount carries the tag, not the car, so a lookup by tag yields the camera's place and not
  // the truck's.
  mount.SetTag("Player");
  mount.transform().SetLocalPosition(kCameraMount);
  return car;
}

GameObject& BuildCamera(Showroom& s, GameObject& car) {
  GameObject& rig = s.world.CreateObject("CameraRig");
  // The rig starts exactly where the mount is, so it has no distance to catch up at first. With
  // the car at (0, 0, -11.5) and a yaw of -90, the mount's local z of 11 becomes world x = -11,
  // which gives (-11, 4.5, -11.5).
  rig.transform().SetPosition(car.transform().TransformPoint(kCameraMount));
  rig.AddComponent<CameraController>();
  // The rig holds the position and its child the view: following moves the rig, while aiming and
  // zooming act on the eye.
  GameObject& eye = s.world.CreateObject("Camera", &rig.transform());
  eye.SetTag("MainCamera");
  Camera& cam = eye.AddComponent<Camera>();
  // Starts at the zoom script's own wide value, so the picture and the script agree from the
  // beginning.
  cam.fieldOfView = CameraZoom::kZoomedOut;
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = Color(0.04f, 0.05f, 0.07f, 1);
  eye.AddComponent<AudioListener>();
  eye.AddComponent<CameraZoom>();
  ScreenEffect& bloom = eye.AddComponent<ScreenEffect>();
  bloom.kind = ScreenEffectKind::Bloom;
  // Bloom starts off; CameraLoadOptions gets a reference to it below.
  bloom.SetEnabled(false);
  eye.AddComponent<CameraLoadOptions>().Bloom = Ref<Behaviour>(&bloom);
  LookTarget& look = eye.AddComponent<LookTarget>();
  look.Target = Ref<Transform>(&car.transform());
  // Aims the eye once at build time, which works only after the rig has been placed.
  eye.transform().LookAt(car.transform().position());
  return eye;
}

// Lamps over the light strips: glowing sprites that always face the camera.
void BuildFlares(Showroom& s) {
  art::MeshBuilder b;
  b.SetMaterial(0);
  // A box 0.01 thick stands in for a flat sprite. The flares share this mesh and the one glow
  // material, so a change to either shows on all six.
  b.AddBox({1.2f, 1.2f, 0.01f});
  const MeshPtr quad = MakeMesh(b.Build());
  MaterialPtr glow = MakeMaterial(std::string(shaders::kTransparent), "flare");
  glow->SetColor(Color(0.7f, 0.9f, 1, 0.9f));
  glow->SetMainTexture(MakeTexture("flare", art::MakeNeonGlow(64, Color(0.7f, 0.9f, 1))));
  for (int i = 0; i < 6; ++i) {
    GameObject& flare = s.world.CreateObject("Flare" + std::to_string(i));
    // Six flares 60 degrees apart, starting at 9. Turning about the vertical axis keeps the height
    // at 7 and the radius at 18.4: flare 1, at 69 degrees, lands near (17.2, 7, 6.6).
    const Quaternion around = Quaternion::Euler(0, 60.0f * float(i) + 9, 0);
    flare.transform().SetPosition(around * Vector3{0, 7.0f, 18.4f});
    AddMesh(flare, quad, {glow});
    flare.AddComponent<BilboardRender>();
  }
}

// BuildMenuCanvas sets menuCanvas and back, BuildConsole sets console and field. The pointers are
// null until then, so both must run before BuildKeys.
struct Screen {
  GameObject* menuCanvas = nullptr;
  GameObject* console = nullptr;
  ui::InputField* field = nullptr;
  ui::Button* back = nullptr;
};

void BuildMenuCanvas(Showroom& s, Screen& out) {
  World& w = s.world;
  ui::Canvas& canvas = ui::CreateCanvas(w, "MenuCanvas");
  // The whole 1920 x 1080 layout on any screen shape, the bars along the edges, as in the menu.
  canvas.screenMatchMode = ui::ScreenMatchMode::Expand;
  canvas.gameObject().AddComponent<ui::Navigation>();
  Transform& c = canvas.transform();
  out.menuCanvas = &canvas.gameObject();
  // Anchors a widget to the middle of the top edge, so its y counts down from there on any screen
  // shape: the bar at -40 with a height of 80 fills the topmost 80 units.
  const auto atTop = [](ui::Graphic& g) { g.rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1}); };
  atTop(Box(w, c, "TopBar", {{0, -40}, {1920, 80}}, Color(0, 0, 0, 0.55f)));
  ui::Text& title = Label(w, c, "Title", "SHOWROOM", {{0, -40}, {600, 70}}, 48);
  title.fontStyle = ui::FontStyle::Bold;
  atTop(title);
  ui::Text& stamp =
      Label(w, c, "Clock", "", {{600, -40}, {640, 60}}, style::kSmallSize, ui::TextAnchor::MiddleRight);
  atTop(stamp);
  DateHour& clock = stamp.gameObject().AddComponent<DateHour>();
  // The label is created empty and its text is left to DateHour.
  clock.Stamp = Ref<ui::Text>(&stamp);
  out.back = &MakeButton(w, c, "Back", "BACK", {{-790, 412}, {220, 76}}, style::kQuiet);
  // This is the canvas's only button, so it is both the first one selected and the one for going
  // back.
  NavigateFirst(*out.back);
  NavigateBack(*out.back);
  ui::Text& keys =
      Label(w, c, "Keys", "W / S drive   A / D turn   Z zoom   R restart   Enter back to the garage",
            {{0, 50}, {1600, 60}}, style::kSmallSize, ui::TextAnchor::MiddleCenter, style::kDim);
  keys.rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
}

void BuildConsole(Showroom& s, Screen& out) {
  World& w = s.world;
  // The console has a canvas of its own, so hiding the menu canvas does not hide the console with
  // it.
  ui::Canvas& canvas = ui::CreateCanvas(w, "ConsoleCanvas", 10);
  canvas.screenMatchMode = ui::ScreenMatchMode::Expand;
  ui::Image& frame = Box(w, canvas.transform(), "CheatUI", {{0, 330}, {1000, 130}}, style::kCard, true);
  out.console = &frame.gameObject();
  ui::Image& well = Box(w, frame.transform(), "CheatField", {{0, 0}, {940, 80}}, Color(0, 0, 0, 0.6f), true);
  ui::InputField& field = well.gameObject().AddComponent<ui::InputField>();
  field.targetGraphic = Ref<ui::Graphic>(&well);
  field.textComponent = Ref<ui::Text>(&Label(w, well.transform(), "Text", "", {{0, 0}, {900, 70}},
                                             style::kBodySize, ui::TextAnchor::MiddleLeft));
  field.placeholder = Ref<ui::Graphic>(&Label(w, well.transform(), "Placeholder", "...", {{0, 0}, {900, 70}},
                                              style::kBodySize, ui::TextAnchor::MiddleLeft, style::kDim));
  field.SetCharacterLimit(40);
  out.field = &field;
  // The frame starts hidden, which matches the guard's idea of a closed console, so the first
  // opening counts as a change and focuses the field. The canvas itself stays active.
  frame.gameObject().SetActive(false);
}

void BuildKeys(Showroom& s, const Screen& screen, GameObject& car, GameObject& camera, CarSpawner& spawner) {
  World& w = s.world;
  GameObject& keys = w.CreateObject("SceneKeys");
  RestartScene& restart = keys.AddComponent<RestartScene>();
  restart.Scene = kShowroomScene;
  ChangeSceneWithReturn& leave = keys.AddComponent<ChangeSceneWithReturn>();
  leave.scene = kMenuScene;
  keys.AddComponent<Quit>().esc = "F10";
  // The click finds the spawner's method by the name "Back", so renaming that method means
  // changing this string too.
  screen.back->onClick.AddPersistent(spawner, "Back", Arg::String(kMenuScene));

  GameObject& cheats = w.CreateObject("Cheats");
  CheatController& console = cheats.AddComponent<CheatController>();
  console.CheatUI = Ref<GameObject>(screen.console);
  console.CheatField = Ref<ui::InputField>(screen.field);
  console.MenuCanvas = Ref<GameObject>(screen.menuCanvas);
  console.CanvasEnabled = true;  // the canvas starts shown
  // The guard and the cheat script sit on an object apart from the frame; on the frame itself they
  // would stop running whenever it is hidden.
  showroom::ConsoleGuard& guard = cheats.AddComponent<showroom::ConsoleGuard>();
  guard.console = Ref<GameObject>(screen.console);
  guard.field = Ref<ui::InputField>(screen.field);
  // These are the scripts that must ignore typing, and a new key script in this scene belongs here
  // too. The cheat script is left out, since switching it off would leave nothing to close the
  // console. The zoom is looked up on the eye, which is what BuildCamera returns, not on the rig.
  for (Behaviour* b : std::initializer_list<Behaviour*>{&restart, &leave, keys.GetComponent<Quit>(),
                                                        car.GetComponent<CarController2>(),
                                                        camera.GetComponent<CameraZoom>()})
    guard.keys.push_back(Ref<Behaviour>(b));
}

}  // namespace

void BuildShowroom(World& world) {
  EnsureSceneSystems(world);
  Showroom s{world, MenuAssetsOf(world), SharedMaterials(), {}};
  // Set only now that s has its final place, because the pointer is to a member of s.
  s.look.shared = &s.shared;
  s.look.liveries = &LiveryTextures(world);
  // The glow is white because each truck's neon gets its own colour; one texture serves them all.
  s.look.neonGlow = MakeTexture("neon_glow", art::MakeNeonGlow(64, Color(1, 1, 1)));
  BuildRoom(s);
  BuildTurntable(s);
  BuildPlinth(s);
  GameObject& car = BuildKeyboardCar(s);
  GameObject& camera = BuildCamera(s, car);
  BuildFlares(s);
  Screen screen;
  BuildMenuCanvas(s, screen);
  BuildConsole(s, screen);
  // The spawner looked up here is the one BuildPlinth added, so the plinth must be built first.
  BuildKeys(s, screen, car, camera, *world.FindObjectOfType<CarSpawner>(true));
}

}  // namespace hh::content
