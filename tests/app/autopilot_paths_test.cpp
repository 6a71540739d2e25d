// The autopilot's ways: forward turns between two poses that a rig of a given turning radius can
// drive, and the sampled path it follows (where a point lies along it, a lane beside it, the speed its
// bends and its end allow).
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot_path.h"
#include "app/autopilot_turns.h"

namespace hh::app {
namespace {

float Yaw(Vector3 d) {
  return std::atan2(d.x, d.z) * math::kRad2Deg;
}

struct TurnCase {
  const char* name;
  Pose from, to;
  float shortest;  // length of the shortest way
};

TEST(TurnWays, EveryWayJoinsThePosesWithinTheTurningRadiusShortestFirst) {
  constexpr float kRadius = 10, kStep = 1;
  const TurnCase cases[] = {
      {"straight on", {{0, 0, 0}, {0, 0, 1}}, {{0, 0, 40}, {0, 0, 1}}, 40},
      {"a quarter turn right", {{0, 0, 0}, {0, 0, 1}}, {{10, 0, 10}, {1, 0, 0}}, 0.5f * math::kPi * 10},
      {"turned round, a lane across", {{0, 0, 0}, {0, 0, 1}}, {{20, 0, 0}, {0, 0, -1}}, math::kPi * 10},
      {"a step to the side", {{0, 0, 0}, {0, 0, 1}}, {{-7, 0, 30}, {0, 0, 1}}, 0},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TurnWay> ways = TurnWays(c.from, c.to, kRadius, kStep);
    ASSERT_FALSE(ways.empty());
    if (c.shortest > 0) {
      EXPECT_NEAR(ways.front().length, c.shortest, 0.05f);
    }
    for (size_t w = 0; w < ways.size(); ++w) {
      const std::vector<Vector3>& p = ways[w].points;
      ASSERT_GE(p.size(), 3u);
      if (w > 0) {
        EXPECT_LE(ways[w - 1].length, ways[w].length);
      }
      EXPECT_LT(Vector3::Distance(p.front(), c.from.at), 1e-3f);
      EXPECT_LT(Vector3::Distance(p.back(), c.to.at), 0.02f);
      EXPECT_NEAR(math::DeltaAngle(Yaw(p[p.size() - 1] - p[p.size() - 2]), Yaw(c.to.heading)), 0, 3);
      float walked = 0;
      for (size_t i = 1; i < p.size(); ++i) {
        const float step = Vector3::Distance(p[i - 1], p[i]);
        walked += step;
        EXPECT_LE(step, kStep + 0.01f);
        if (i + 1 < p.size() && step > 0.2f) {
          // No corner sharper than the radius allows over one step.
          const float turn = std::fabs(math::DeltaAngle(Yaw(p[i] - p[i - 1]), Yaw(p[i + 1] - p[i])));
          EXPECT_LE(turn, kStep / kRadius * math::kRad2Deg + 0.5f) << "at point " << i;
        }
      }
      EXPECT_NEAR(walked, ways[w].length, 0.02f * ways[w].length + 0.05f);
    }
  }
}

TEST(TurnWays, PosesTooCloseForACrossingTurnGiveOnlyTheSameSideOnes) {
  // Side by side, facing each other's way: the S-shaped ways need room the poses do not have.
  const std::vector<TurnWay> ways = TurnWays({{0, 0, 0}, {0, 0, 1}}, {{4, 0, 0}, {0, 0, -1}}, 10, 1);
  EXPECT_EQ(ways.size(), 2u);
}

TEST(DrivePath, ProjectsLooksAheadAndLiesBesideItsLine) {
  // North 50 m, then east 50 m.
  const DrivePath path({{0, 0, 0}, {0, 0, 50}, {50, 0, 50}});
  EXPECT_NEAR(path.length(), 100, 1.0f);
  EXPECT_NEAR(path.Project({3, 0, 20}, 0, 100), 20, 0.01f);
  EXPECT_NEAR(path.Offset({3, 0, 20}, 20), 3, 0.01f);
  // A point near the corner is looked for from where the rig was, not anywhere along the path.
  EXPECT_NEAR(path.Project({30, 0, 48}, 60, 40), 80, 0.6f);
  EXPECT_LT(path.Project({30, 0, 48}, 0, 20), 21);
  EXPECT_EQ(path.DirectionAt(10), (Vector3{0, 0, 1}));
  EXPECT_EQ(path.DirectionAt(90), (Vector3{1, 0, 0}));
  // The right-hand lane of a road going north lies east of it, of one going east south of it.
  const DrivePath lane = path.Shifted(2);
  EXPECT_NEAR(lane.PointAt(10).x, 2, 0.01f);
  EXPECT_NEAR(lane.PointAt(lane.length() - 5).z, 48, 0.01f);
  const DrivePath longer = path.Extended(10);
  EXPECT_NEAR(longer.length(), path.length() + 10, 1.0f);
  EXPECT_NEAR(longer.PointAt(longer.length()).x, 60, 0.01f);
}

TEST(DrivePath, SpeedAllowedFollowsTheBendsAheadAndStopsAtTheEnd) {
  constexpr float kLateral = 2, kBraking = 2;
  std::vector<Vector3> bend{{0, 0, -200}};
  for (int d = 0; d <= 180; d += 3) {  // half a circle of radius 50 round (50, 0, 0)
    const float a = float(d) * math::kDeg2Rad;
    bend.push_back({50 - 50 * std::cos(a), 0, 50 * std::sin(a)});
  }
  bend.push_back({100, 0, -200});
  const DrivePath path(bend);
  EXPECT_NEAR(path.Bend(path.Project({0, 0, 0}, 150, 100) + 40), 1.0f / 50, 0.002f);
  // In the bend: the speed a 50 m radius allows; far before it, more; at the end, nothing.
  const float inBend = path.Project({50, 0, 50}, 200, 100);
  EXPECT_NEAR(path.SpeedAllowed(inBend, 60, kLateral, kBraking), std::sqrt(kLateral * 50), 0.5f);
  EXPECT_GT(path.SpeedAllowed(60, 60, kLateral, kBraking), 15);
  EXPECT_NEAR(path.SpeedAllowed(path.length() - 9, 60, kLateral, kBraking), 6, 0.05f);
  EXPECT_NEAR(path.SpeedAllowed(path.length(), 60, kLateral, kBraking), 0, 1e-3f);
}

struct CornerCase {
  const char* name;
  std::vector<Vector3> line;
  float radius;  // asked for
  float arc;     // the arc the corner gets: the radius, or the widest the straights leave room for
};

TEST(DrivePath, RoundedCutsCornersWithArcsTheRigCanTakeAndKeepsTheRest) {
  const CornerCase cases[] = {
      {"a right angle to the right", {{0, 0, 0}, {0, 0, 60}, {60, 0, 60}}, 10, 10},
      {"a right angle to the left", {{0, 0, 0}, {0, 0, 60}, {-60, 0, 60}}, 10, 10},
      // Straights of 12 m either side leave room for a 12 m tangent only.
      {"short straights", {{0, 0, 48}, {0, 0, 60}, {12, 0, 60}}, 20, 12},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DrivePath sharp(c.line), round = sharp.Rounded(c.radius);
    ASSERT_FALSE(round.empty());
    float tightest = 0, nearest = 1e9f;
    for (float s = 0; s <= round.length(); s += 1) {
      tightest = std::max(tightest, round.Bend(s));
      nearest = std::min(nearest, Vector3::Distance(round.PointAt(s), c.line[1]));
    }
    EXPECT_LT(tightest, 1.15f / c.arc);
    EXPECT_NEAR(nearest, c.arc * (std::sqrt(2.0f) - 1), 0.5f);
    // It starts and ends where the line does, and the straights away from the corner stay.
    EXPECT_LT(Vector3::Distance(round.PointAt(0), c.line.front()), 0.01f);
    EXPECT_LT(Vector3::Distance(round.PointAt(round.length()), c.line.back()), 0.01f);
  }
  // A straight line and a gentle bend come back as they were.
  const DrivePath straight({{0, 0, 0}, {0, 0, 80}});
  EXPECT_NEAR(straight.Rounded(10).length(), 80, 0.01f);
  // Turning back on itself is no corner to round.
  const DrivePath back({{0, 0, 0}, {0, 0, 40}, {1, 0, 0}});
  EXPECT_NEAR(back.Rounded(10).length(), back.length(), 0.01f);
}

}  // namespace
}  // namespace hh::app
