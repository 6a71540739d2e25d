// The garage camera in the menu: VIEW cycles its four views, the tuning panels fly it to a close view
// of what they change and leaving them brings it home, where the menu turns it again.
#include "cameras/switch_camera_position.h"
#include "platform/ui/button.h"
#include "shell/menu_fixture.h"
#include "tuning/tuning_controller.h"

namespace hh::test {
namespace {

class GarageCamera : public MenuTest {
 protected:
  void Click(const std::string& path) {
    Get<ui::Button>(path).onClick.Invoke();
    Frames(1);
  }
  SwitchCameraPosition& Cam() { return Get<SwitchCameraPosition>("MenuCamera"); }
  Vector3 ViewAt(int i) { return Cam().camtargetPOS[size_t(i)]->position() + Cam().dist; }
};

TEST_F(GarageCamera, ViewCyclesOneToFourAndLeavingTheTruckListGoesHome) {
  Open();
  Run(3);
  EXPECT_GE(Cam().camtargetPOS.size(), 5u);
  Click("Canvas/Panels/MainMenu/Column/Garage");
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Click("Canvas/Panels/SelectVehicle/View");
    seen.push_back(Cam().globalnum);
    EXPECT_TRUE(menu().isUpgrade);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1}));
  Run(3);
  EXPECT_LT((Get<Transform>("MenuCamera").position() - ViewAt(1)).magnitude(), 0.05f) << "it flew there";
  Click("Canvas/Panels/SelectVehicle/Back");
  EXPECT_EQ(Cam().globalnum, 0);
  EXPECT_FALSE(menu().isUpgrade);
  // Home at once; the menu turns it on from there (a tenth of a degree a frame).
  EXPECT_LT((Get<Transform>("MenuCamera").position() - ViewAt(0)).magnitude(), 0.1f);
}

TEST_F(GarageCamera, TheTuningPanelLooksAtTheOpenCategoryAndGoesHomeOnBack) {
  Open();
  Run(3);
  Click("Canvas/Panels/MainMenu/Column/Garage");
  Click("Canvas/Panels/SelectVehicle/Customize/Parts");
  EXPECT_EQ(Cam().globalnum, 0);  // no category open yet
  Click("Canvas/Panels/Tuning/Categories/Category6");
  EXPECT_EQ(Cam().globalnum, 5 + 6);
  EXPECT_TRUE(menu().isUpgrade);
  Click("Canvas/Panels/Tuning/Part/NextCategory");  // wraps to the front bumper
  EXPECT_EQ(Cam().globalnum, 5);
  // The close view sits by the truck on show, in front of its front bumper.
  const Transform& truck = Get<Transform>("Turntable/Trucks/Truck0");
  const Vector3 local = truck.InverseTransformPoint(ViewAt(5));
  EXPECT_GT(local.z, 3.5f);
  Click("Canvas/Panels/Tuning/Back");
  EXPECT_EQ(Cam().globalnum, 0);
  EXPECT_FALSE(menu().isUpgrade);
}

TEST_F(GarageCamera, PaintAndStanceHaveTheirViewsWhileOpen) {
  Open([](PrefsStore& p) { p.SetInt("GameScore", 0); });
  Run(3);
  Click("Canvas/Panels/MainMenu/Column/Garage");
  Click("Canvas/Panels/SelectVehicle/Customize/Paint");
  EXPECT_EQ(Cam().globalnum, 12);
  Click("Canvas/Panels/PaintShop/Back");
  EXPECT_EQ(Cam().globalnum, 0);
  Click("Canvas/Panels/SelectVehicle/Customize/Stance");
  EXPECT_EQ(Cam().globalnum, 13);
  const Vector3 before = Get<Transform>("MenuCamera").position();
  Run(0.5);
  EXPECT_GT((Get<Transform>("MenuCamera").position() - before).magnitude(), 0.01f) << "flying, not turning";
  Click("Canvas/Panels/Stance/Back");
  EXPECT_EQ(Cam().globalnum, 0);
}

}  // namespace
}  // namespace hh::test
