/*
 * Drives an Input by queueing raw key and touch events and then calling Sample, which turns what
 * was queued into the state that the getters report for one frame. Queries are made after a
 * Sample, and each further Sample ages that state: a key's down edge lasts one sample, and an
 * ended touch is dropped at the next.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace hh {
namespace {

TEST(InputKeys, DownHeldUpPerSampleAndNamesMatchWhateverTheirCase) {
  Input in;
  in.QueueKey("Pad LB", true);
  in.Sample();
  EXPECT_TRUE(in.GetKeyDown("Pad LB"));
  EXPECT_TRUE(in.GetKey("pad lb"));
  in.Sample();
  EXPECT_FALSE(in.GetKeyDown("Pad LB"));
  EXPECT_TRUE(in.GetKey("Pad LB"));
  in.QueueKey("PAD LB", false);
  in.Sample();
  EXPECT_TRUE(in.GetKeyUp("Pad LB"));
  EXPECT_FALSE(in.GetKey("Pad LB"));
}

TEST(InputTouches, PhasesAndDeltasFollowTheFinger) {
  Input in;
  in.QueueTouchDown(3, {10, 10});
  in.Sample();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.Sample();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.QueueTouchMove(3, {15, 12});
  in.Sample();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{5, 2}));
  in.QueueTouchUp(3, {15, 12});
  in.Sample();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.Sample();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouches, QuickTapShowsBeganThenEndedInTheNextFrame) {
  Input in;
  in.QueueTouchDown(1, {5, 5});
  in.QueueTouchUp(1, {5, 5});
  // Press and release are both queued before this Sample, yet the release waits for the next one,
  // so code that polls once per frame still sees the tap.
  in.Sample();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.Sample();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.Sample();
  EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
}  // namespace hh
