/*
 * Sets up a canvas and an empty machine object, then hangs parts on the machine and sliders on the
 * canvas as tests ask for them. Parts start from the pose RestWith gives at angle 0, and tests
 * build their expected angles with the same function, so the two cannot drift apart.
 */
#include "driving/machine_fixture.h"

namespace hh::test {

using machine::Axis;

MachineFixture::MachineFixture() {
  canvas = &ui::CreateCanvas(world, "Canvas");
  machineObject = &world.CreateObject("Machine");
}

Vector3 MachineFixture::RestWith(Axis axis, float angle) {
  Vector3 e{12, 25, 8};
  (axis == Axis::X ? e.x : axis == Axis::Y ? e.y : e.z) = angle;
  return e;
}

Transform& MachineFixture::Part(const std::string& name, Axis turnsAbout, Transform* parent) {
  GameObject& o = world.CreateObject(name, parent ? parent : &machineObject->transform());
  o.transform().SetLocalPosition({0, 1, 2});
  o.transform().SetLocalEulerAngles(RestWith(turnsAbout, 0));
  return o.transform();
}

ui::Slider& MachineFixture::Lever(const std::string& name) {
  ui::RectTransform& r = ui::CreateUiObject(world, name, &canvas->transform());
  r.SetSizeDelta({80, 300});
  ui::Slider& s = r.gameObject().AddComponent<ui::Slider>();
  s.direction = ui::SliderDirection::BottomToTop;
  return s;
}

::testing::AssertionResult SameRotation(Quaternion actual, Vector3 expectedEuler) {
  // Compares the rotations themselves, because different Euler triples can stand for the same one,
  // such as 270 and -90 about X.
  if (Quaternion::Angle(actual, Quaternion::Euler(expectedEuler)) < 0.05f)
    return ::testing::AssertionSuccess();
  const Vector3 a = actual.eulerAngles();
  return ::testing::AssertionFailure()
         << "rotation (" << a.x << ", " << a.y << ", " << a.z << "), expected (" << expectedEuler.x << ", "
         << expectedEuler.y << ", " << expectedEuler.z << ")";
}

}  // namespace hh::test
