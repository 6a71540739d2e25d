// The two floating sticks on a 1920 x 1080 screen, driven by touches through the event system: where the
// sticks show up, what they read, how the character walks and turns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "driving/mobile_control2.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/ui.h"

namespace hh::test {
namespace {

constexpr float kStick = 300;  // background size in pixels; the knob travels a third of it

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

enum class Act { Down, Move, Up };
struct Step {
  int finger;
  Act act;
  Vector2 at;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  Vector3 move;                        // inputVectorAnalogic afterwards
  Vector3 look;                        // inputVectorLook afterwards
  Vector2 walk;                        // world velocity (x, z) the character then walks at, m/s
  Vector2 moveKnob;                    // anchored position of the movement knob
  float yaw;                           // body yaw, degrees
  bool heldMove, heldLook;             // finger flags
  std::optional<Vector2> moveStickAt;  // where the movement stick's background sits
};

struct SticksScene {
  World world{Quiet()};
  // The systems are member initialisers, so both exist before the constructor body creates the
  // objects that use them.
  ui::EventSystem& events = world.AddSystem<ui::EventSystem>(world);
  Physics& physics = world.AddSystem<Physics>();
  MobileControl2* control = nullptr;
  CharacterController* walker = nullptr;
  ui::RectTransform* moveStick = nullptr;
  ui::RectTransform* moveKnob = nullptr;

  explicit SticksScene(float yaw = 0, float pitch = 0) {
    world.app.screenWidth = 1920;
    world.app.screenHeight = 1080;
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {200, 1, 200};

    GameObject& player = world.CreateObject("Walker");
    // The floor's top is at 0 and half the capsule's height is 0.9, so the walker starts 0.05
    // above the ground and settles in the frames that follow.
    player.transform().SetPosition({0, 0.95f, 0});
    walker = &player.AddComponent<CharacterController>();
    walker->height = 1.8f;
    walker->radius = 0.35f;
    player.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    Transform& head = world.CreateObject("Camera", &player.transform()).transform();
    head.SetLocalPosition({0, 0.7f, 0.1f});
    head.SetLocalRotation(Quaternion::Euler(pitch, 0, 0));

    // The panel is a canvas of its own, its rectangle the screen's.
    ui::Canvas& canvas = ui::CreateCanvas(world, "OnFoot");
    ui::RectTransform& panel = *canvas.GetComponent<ui::RectTransform>();
    // The panel stays inactive while it is built, so that the control starts only once both sticks
    // are in place and player is set; by then the body and head already have the pose it takes its
    // base from.
    panel.gameObject().SetActive(false);
    // The clear image draws nothing but gives touches something to hit over the whole screen.
    panel.gameObject().AddComponent<ui::Image>().color = Color::clear();
    moveStick = &Background(panel, "AnalogLeft", moveKnob);
    ui::RectTransform* lookKnob = nullptr;
    Background(panel, "LookDirection", lookKnob);
    control = &panel.gameObject().AddComponent<MobileControl2>();
    // Only player is assigned; the sticks and the camera are not handed over, so do not rename or
    // move them without checking how MobileControl2 gets at them.
    control->player = &player;
    panel.gameObject().SetActive(true);
    world.Tick(1.0 / 60);
  }

  ui::RectTransform& Background(ui::RectTransform& panel, const char* name, ui::RectTransform*& knob) {
    ui::RectTransform& r = ui::CreateUiObject(world, name, &panel.transform());
    r.SetSizeDelta({kStick, kStick});
    // Stick images take no raycasts, so a finger that lands on a stick still reaches the panel
    // behind it.
    r.gameObject().AddComponent<ui::Image>().raycastTarget = false;
    knob = &ui::CreateUiObject(world, "Knob", &r.transform());
    knob->SetSizeDelta({100, 100});
    knob->gameObject().AddComponent<ui::Image>().raycastTarget = false;
    return r;
  }

  // Each step gets a frame of its own, so a press and the slide after it do not arrive in the same
  // tick.
  void Play(const Step& s) {
    if (s.act == Act::Down) world.input.QueueTouchDown(s.finger, s.at);
    if (s.act == Act::Move) world.input.QueueTouchMove(s.finger, s.at);
    if (s.act == Act::Up) world.input.QueueTouchUp(s.finger, s.at);
    world.Tick(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
};

// y must be exactly 0, since both vectors lie flat in x and z, with screen up mapped to z.
void ExpectVector(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_EQ(actual.y, 0.0f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// The centres of the two halves of the screen; x = 960, the middle itself, still counts as left.
constexpr Vector2 kLeft{480, 540};
constexpr Vector2 kRight{1440, 540};
constexpr float kDiag = 0.70710678f;

TEST(OnFootSticks, TouchesOnTheTwoHalves) {
  // The cases take 150 pixels, half the background's size, as full deflection, and longer offsets
  // are cut to length 1. From kLeft to (480, 690) is 150 up: vector (0, 0, 1), knob 100 pixels up,
  // 10 m/s. The second finger at (300, 450) is (-180, -90) off, about 201 long, so it reads
  // (-0.894, 0, -0.447). On lifting, the movement vector goes back to 0 but the look vector keeps
  // its last value.
  const std::vector<Case> cases = {
      {"a touch on the left half at the stick's centre stands still",
       {{1, Act::Down, kLeft}},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0},
       {0, 0},
       0,
       true,
       false,
       kLeft},
      {"sliding to the top edge walks forward at 10 m/s",
       {{1, Act::Down, kLeft}, {1, Act::Move, {480, 690}}},
       {0, 0, 1},
       {0, 0, 0},
       {0, 10},
       {0, kStick / 3},
       0,
       true,
       false,
       kLeft},
      {"past the edge the vector stays at length 1 and the knob stops at a third",
       {{1, Act::Down, kLeft}, {1, Act::Move, {80, 940}}},
       {-kDiag, 0, kDiag},
       {0, 0, 0},
       {-10 * kDiag, 10 * kDiag},
       {-kDiag * kStick / 3, kDiag * kStick / 3},
       0,
       true,
       false,
       kLeft},
      {"lifting the movement finger stops at once and re-centres the knob",
       {{1, Act::Down, kLeft}, {1, Act::Move, {480, 690}}, {1, Act::Up, {480, 690}}},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0},
       {0, 0},
       0,
       false,
       false,
       kLeft},
      {"the look stick fully right and lifted keeps the body turned 180 degrees",
       {{2, Act::Down, kRight}, {2, Act::Move, {1590, 540}}, {2, Act::Up, {1590, 540}}},
       {0, 0, 0},
       {1, 0, 0},
       {0, 0},
       {0, 0},
       180,
       false,
       false,
       std::nullopt},
      {"the next look touch starts from that heading",
       {{2, Act::Down, kRight},
        {2, Act::Move, {1590, 540}},
        {2, Act::Up, {1590, 540}},
        {2, Act::Down, {1300, 300}}},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0},
       {0, 0},
       180,
       false,
       true,
       std::nullopt},
      {"a touch exactly at W / 2 is on the movement side",
       {{1, Act::Down, {960, 540}}},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0},
       {0, 0},
       0,
       true,
       false,
       Vector2{960, 540}},
      {"a second finger on a held half moves no background but still sets the stick",
       {{1, Act::Down, kLeft}, {3, Act::Down, {300, 300}}, {3, Act::Move, {300, 450}}},
       {-0.8944272f, 0, -0.4472136f},
       {0, 0, 0},
       {-8.944272f, -4.472136f},
       {-0.8944272f * kStick / 3, -0.4472136f * kStick / 3},
       0,
       true,
       false,
       kLeft},
      {"lifting that second finger frees the half",
       {{1, Act::Down, kLeft}, {3, Act::Down, {300, 300}}, {3, Act::Up, {300, 300}}},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0},
       {0, 0},
       0,
       false,
       false,
       kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SticksScene s;  // a fresh screen and character per case
    for (const Step& step : c.steps) s.Play(step);
    ExpectVector(s.control->inputVectorAnalogic, c.move, "movement stick");
    ExpectVector(s.control->inputVectorLook, c.look, "look stick");
    EXPECT_EQ(s.control->toqueAnalogic, c.heldMove);
    EXPECT_EQ(s.control->toqueLook, c.heldLook);
    const Vector2 knob = s.moveKnob->anchoredPosition();
    EXPECT_NEAR(knob.x, c.moveKnob.x, 1e-2f);
    EXPECT_NEAR(knob.y, c.moveKnob.y, 1e-2f);
    // The look cases leave moveStickAt empty, as no movement touch has placed that stick.
    if (c.moveStickAt) {
      const Vector3 at = s.moveStick->transform().position();
      EXPECT_NEAR(at.x, c.moveStickAt->x, 1e-2f);
      EXPECT_NEAR(at.y, c.moveStickAt->y, 1e-2f);
    }
    // Ten frames let the character land and reach its speed. They also show that the heading is
    // set from the stick rather than added up: the lifted look stick still reads (1, 0, 0), and
    // the yaw must stay at 180.
    s.Frames(10);
    Transform& body = s.walker->transform();
    // Brings the yaw into -1..359, so that a heading of 359.99 counts as -0.01 and passes as 0.
    EXPECT_NEAR(math::Repeat(body.eulerAngles().y + 1, 360) - 1, c.yaw, 0.05f);
    EXPECT_NEAR(s.walker->velocity().x, c.walk.x, 0.05f);
    // walk is a Vector2, so its y holds the world z speed.
    EXPECT_NEAR(s.walker->velocity().z, c.walk.y, 0.05f);
    EXPECT_TRUE(s.walker->isGrounded());
  }
}

// The panel takes its base from the pose at creation, asks for 60 frames a second, and the look stick
// pitches the head from that base: up to 60 degrees up with the finger at the top edge.
TEST(OnFootSticks, BaseFromThePoseAndHeadPitch) {
  SticksScene s(-90, 10);
  EXPECT_EQ(s.world.time.targetFrameRate, 60);
  EXPECT_NEAR(s.control->xyBase.x, 10, 1e-3f);
  // A yaw of -90 is read back as 270, because the Euler angles come out in 0..360.
  EXPECT_NEAR(s.control->xyBase.y, 270, 1e-3f);
  s.Play({2, Act::Down, kRight});
  // 150 pixels straight up is full pitch and no turn, which is why the body must still face 270 at
  // the end.
  s.Play({2, Act::Move, {1440, 690}});
  s.Frames(1);
  Transform& head = s.control->camLook->transform();
  // Looking up lowers the pitch angle, so 10 - 60 = -50, which Repeat turns into 310.
  EXPECT_NEAR(math::Repeat(head.localEulerAngles().x, 360), 310, 0.05f);  // 10 down, then 60 up
  EXPECT_NEAR(math::Repeat(s.walker->transform().eulerAngles().y, 360), 270, 0.05f);
}

}  // namespace
}  // namespace hh::test
