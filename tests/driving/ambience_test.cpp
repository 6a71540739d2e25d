// The world round the truck: the rain that rides with it, instanced terrain, and the path-node aids.
#include <gtest/gtest.h>

#include <string>

#include "driving/ambience.h"
#include "platform/core/world.h"

namespace hh::test {
namespace {

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

// Loads a one-scene world with rain at height 15, an optional tagged truck, and a `RainFallow` on
// a third object that holds the effect only by reference. Truck and effect are created without a
// parent, so a parent seen later comes from `RainFallow`.
class Rain : public ::testing::Test {
 protected:
  // The truck is optional so that `RainWithoutTruck` can load the same scene with nothing tagged
  // Vehicle.
  explicit Rain(bool withTruck = true) : world(Quiet()) {
    world.SetBuildList({{"Scene", [withTruck](World& w) {
                           if (withTruck) {
                             GameObject& t = w.CreateObject("Truck");
                             t.SetTag("Vehicle");
                           }
                           GameObject& effect = w.CreateObject("RainEffect");
                           effect.transform().SetPosition({0, 15, 0});
                           w.CreateObject("Weather").AddComponent<RainFallow>().Effect =
                               Ref<GameObject>(&effect);
                         }}});
    world.LoadSceneNow(0);
  }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product a hair under a whole
    // number loses no tick: 0.9 s gives 54.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.Tick(1.0 / 60);
  }
  GameObject& Effect() { return *world.FindObjectOfType<RainFallow>()->Effect; }
  // Needs an object tagged Vehicle, so tests on `RainWithoutTruck` must not call it.
  Transform& Truck() { return world.FindWithTag("Vehicle")->transform(); }

  World world;
};

// The runs add up to 114 frames (1.9 s) before the first check and 126 frames (2.1 s) before the
// second, one on each side of the 2 s mark.
TEST_F(Rain, StandsStillForTwoSecondsThenRidesWithTheTruckAtTheOffsetItHadThen) {
  Run(1.0);
  Truck().SetPosition({30, 0, 0});  // the truck drives off before the rain is attached
  Run(0.9);
  EXPECT_EQ(Effect().transform().parent(), nullptr) << "not attached before 2 s";
  EXPECT_EQ(Effect().transform().position(), Vector3(0, 15, 0));
  Run(0.2);
  EXPECT_EQ(Effect().transform().parent(), &Truck());
  EXPECT_EQ(Effect().transform().position(), Vector3(0, 15, 0)) << "world place kept on attaching";
  // On attaching, the truck stood at x = 30 and the rain at x = 0, an offset of (-30, 15, 0). With
  // the truck at (100, 0, 50) the rain is therefore at (70, 15, 50).
  Truck().SetPosition({100, 0, 50});
  EXPECT_EQ(Effect().transform().position(), Vector3(70, 15, 50)) << "the larger offset travels along";
}

// The wait counts scaled time: 1 s before the pause and 1.1 s after it pass the 2 s mark, while
// the 5 s at time scale 0 add nothing.
TEST_F(Rain, PausedTimeHoldsTheAttachmentBack) {
  Run(1.0);
  world.time.timeScale = 0;
  Run(5);
  EXPECT_EQ(Effect().transform().parent(), nullptr);
  world.time.timeScale = 1;
  Run(1.1);
  EXPECT_NE(Effect().transform().parent(), nullptr);
}

class RainWithoutTruck : public Rain {
 protected:
  RainWithoutTruck() : Rain(false) {}
};

// Runs a second past the attaching time, to show that finding no vehicle leaves the effect
// unparented and in place.
TEST_F(RainWithoutTruck, StaysWhereTheScenePutIt) {
  Run(3);
  EXPECT_EQ(Effect().transform().parent(), nullptr);
  EXPECT_EQ(Effect().transform().position(), Vector3(0, 15, 0));
}

TEST(TerrainDraw, TurnsInstancedDrawingOnWhenItFirstRuns) {
  World world(Quiet());
  world.SetBuildList({{"Scene", [](World& w) {
                         GameObject& g = w.CreateObject("Terrain");
                         Terrain& t = g.AddComponent<Terrain>();
                         g.AddComponent<TerrainDraw>().ter = Ref<Terrain>(&t);
                       }}});
  world.LoadSceneNow(0);
  Terrain& terrain = *world.FindObjectOfType<Terrain>();
  // Loading the scene alone must not switch it on; the first tick does.
  EXPECT_FALSE(terrain.drawInstanced);
  world.Tick(1.0 / 60);
  EXPECT_TRUE(terrain.drawInstanced);
}

// A redraw names the children by position from 1 and finds neighbours by those names. In the first
// pass child 2 finds "1" already renamed, but the next child is still called gamma, so only
// backward links are set. The second pass finds both.
TEST(AIPath, NumbersItsChildrenAndLinksForwardOnlyFromTheSecondRedraw) {
  World world(Quiet());
  world.SetBuildList(
      {{"Scene", [](World& w) {
          GameObject& path = w.CreateObject("Path");
          path.AddComponent<AIPath>();
          for (const char* name : {"alpha", "beta", "gamma"}) {
            GameObject& c = w.CreateObject(name, &path.transform());
            c.transform().SetLocalPosition({0, 0, float(c.transform().GetSiblingIndex()) * 10});
          }
        }}});
  world.LoadSceneNow(0);
  AIPath& path = *world.FindObjectOfType<AIPath>();
  path.OnDrawGizmos();
  Transform& p = path.transform();
  std::vector<AINode*> nodes;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.GetChild(i)->gameObject().name(), std::to_string(i + 1));
    nodes.push_back(p.GetChild(i)->GetComponent<AINode>());
    ASSERT_NE(nodes.back(), nullptr);
    EXPECT_EQ(nodes.back()->GizmosColor, path.pathColor);
    EXPECT_EQ(nodes.back()->nextNode.get(), nullptr) << "the successor still had its old name";
  }
  EXPECT_EQ(nodes[0]->previousNode.get(), nullptr);
  EXPECT_EQ(nodes[1]->previousNode.get(), p.GetChild(0));
  EXPECT_EQ(nodes[2]->previousNode.get(), p.GetChild(1));

  // The node pointers collected above stay in use, since the second redraw updates the same
  // `AINode` components.
  path.OnDrawGizmos();
  EXPECT_EQ(nodes[0]->nextNode.get(), p.GetChild(1));
  EXPECT_EQ(nodes[1]->nextNode.get(), p.GetChild(2));
  EXPECT_EQ(nodes[2]->nextNode.get(), nullptr);

  nodes[0]->nodeSetting.brakeing = true;
  EXPECT_EQ(nodes[0]->gizmoColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(nodes[1]->gizmoColor(), path.pathColor);
}

}  // namespace
}  // namespace hh::test
