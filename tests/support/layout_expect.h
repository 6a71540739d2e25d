#pragma once
// The layout check (platform/ui/layout_check.h) as a test assertion, run at the three screen shapes a
// layout must fit: 16:9 (1280x720), 19.5:9 (1560x720) and 4:3 (960x720). Show the state to check (a
// panel, a machine's levers), then:
//     ExpectCleanLayout(world, "pause panel");
// Every fault is reported with the size it appeared at; the screen size is put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/world.h"
#include "platform/ui/layout_check.h"

namespace hh::test {

struct ScreenShape {
  int width;
  int height;
  const char* name;
};

inline constexpr ScreenShape kLayoutShapes[] = {
    {1280, 720, "16:9"}, {1560, 720, "19.5:9"}, {960, 720, "4:3"}};

// The faults at one size, one per line ("" when clean).
inline std::string LayoutFaultsAt(World& world, const ScreenShape& shape) {
  const int w = world.app.screenWidth, h = world.app.screenHeight;
  world.app.screenWidth = shape.width;
  world.app.screenHeight = shape.height;
  std::string lines;
  for (const std::string& fault : ui::CheckLayout(world)) lines += "  " + fault + "\n";
  world.app.screenWidth = w;
  world.app.screenHeight = h;
  return lines;
}

inline void ExpectCleanLayout(World& world, std::string_view what) {
  for (const ScreenShape& shape : kLayoutShapes) {
    const std::string faults = LayoutFaultsAt(world, shape);
    if (!faults.empty())
      ADD_FAILURE() << what << " at " << shape.name << " (" << shape.width << "x" << shape.height << "):\n"
                    << faults;
  }
}

}  // namespace hh::test
