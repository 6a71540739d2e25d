// An excavator bucket's load: scooped only by a bucket open in the heap and then curled there, dropped
// as a loose piece from the bucket's mouth when it is opened past its dump angle, one piece a load.
#include <string>

#include "driving/arm_controller.h"
#include "driving/bucket_load.h"
#include "driving/machine_fixture.h"
#include "platform/physics/primitive_colliders.h"

namespace hh::test {
namespace {

class BucketLoadTest : public MachineFixture {
 protected:
  BucketLoadTest() {
    arm = &machineObject->AddComponent<Arm_Controller>();
    Transform& bucket = Part("Bucket", machine::Axis::X);
    arm->kova = Ref<Transform>(&bucket);
    arm->kovaSlider = Ref<ui::Slider>(&Lever("BucketLever"));
    arm->kovaTurnRate = 2;
    arm->kovaXRotMin = -45;
    arm->kovaXRotMax = 80;
    GameObject& mouth = world.CreateObject("Mouth", &bucket);
    mouth.transform().SetLocalPosition({0, -0.5f, 0});
    heap = &world.CreateObject("Heap").transform();
    load = &machineObject->AddComponent<BucketLoad>();
    load->arm = Ref<Arm_Controller>(arm);
    load->mouth = Ref<Transform>(&mouth.transform());
    load->heap = Ref<Transform>(heap);
    GameObject& drawn = world.CreateObject("Drawn", &bucket);
    drawn.SetActive(false);
    load->inBucket = Ref<GameObject>(&drawn);
    for (int i = 0; i < 2; ++i) {
      GameObject& piece = world.CreateObject("Piece" + std::to_string(i));
      piece.AddComponent<SphereCollider>().radius = 0.4f;
      load->pieces.emplace_back(&piece.AddComponent<Rigidbody>());
      piece.SetActive(false);
    }
    HeapUnderMouth(true);
  }
  // The heap's foot just under the mouth, or far off.
  void HeapUnderMouth(bool under) {
    const Vector3 m = load->mouth->position();
    heap->SetPosition(under ? m - Vector3{0.5f, 0.6f, 0} : m + Vector3{40, 0, 0});
  }
  // Holds the bucket lever for that many physics steps (0.02 s frames).
  void Hold(float value, int steps) {
    arm->kovaSlider->SetValue(value);
    Frames(steps, 0.02);
    arm->kovaSlider->SetValue(0);
    Frames(1, 0.02);
  }
  void ScoopAndDump() {
    HeapUnderMouth(true);
    Hold(1, 50);  // from wherever it was opened to curled
    HeapUnderMouth(false);
    Hold(-1, 60);  // past -20: open
  }

  Arm_Controller* arm = nullptr;
  BucketLoad* load = nullptr;
  Transform* heap = nullptr;
};

TEST_F(BucketLoadTest, OpenInTheHeapThenCurledComesOutFull) {
  Hold(1, 30);
  EXPECT_TRUE(load->full());
  EXPECT_EQ(load->dugCount(), 1);
  EXPECT_TRUE(load->inBucket->activeSelf());
  HeapUnderMouth(false);
  Hold(1, 5);
  EXPECT_TRUE(load->full()) << "a full bucket stays full while curled";
}

TEST_F(BucketLoadTest, ABucketCurledBeforeItReachesTheHeapScoopsNothing) {
  HeapUnderMouth(false);
  Hold(1, 30);
  HeapUnderMouth(true);
  Hold(1, 5);
  EXPECT_FALSE(load->full());
  EXPECT_EQ(load->dugCount(), 0);
}

TEST_F(BucketLoadTest, OutsideTheHeapsConeNothingIsScooped) {
  heap->SetPosition(load->mouth->position() - Vector3{2.9f, 0.1f, 0});  // near the rim: the cone is low there
  Hold(1, 30);
  EXPECT_FALSE(load->full());
}

TEST_F(BucketLoadTest, OpeningAFullBucketDropsOnePieceFromItsMouth) {
  Hold(1, 30);
  ASSERT_TRUE(load->full());
  HeapUnderMouth(false);
  Hold(-1, 20);  // 60 -> 20: not yet open enough
  EXPECT_TRUE(load->full());
  EXPECT_FALSE(load->pieces[0]->gameObject().activeSelf());
  Hold(-1, 25);  // past -20
  EXPECT_FALSE(load->full());
  EXPECT_FALSE(load->inBucket->activeSelf());
  EXPECT_EQ(load->droppedCount(), 1);
  Rigidbody& piece = *load->pieces[0];
  EXPECT_TRUE(piece.gameObject().activeSelf());
  EXPECT_LT(Vector3::Distance(piece.transform().position(), load->mouth->position()), 1.5f);
  EXPECT_FALSE(load->pieces[1]->gameObject().activeSelf());
}

TEST_F(BucketLoadTest, WhenThePiecesAreUsedUpTheHeapGivesNoMore) {
  ScoopAndDump();
  ScoopAndDump();
  EXPECT_EQ(load->droppedCount(), 2);
  HeapUnderMouth(true);
  Hold(1, 30);
  EXPECT_FALSE(load->full());
  EXPECT_EQ(load->dugCount(), 2);
}

}  // namespace
}  // namespace hh::test
