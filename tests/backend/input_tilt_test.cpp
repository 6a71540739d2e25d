/*
 * Checks how accelerometer readings become a tilt along the screen, first as a plain conversion
 * over a table of poses and then through the translator's events. The conversion depends on the
 * display's orientation, which the translator remembers from display events and applies to later
 * readings. Readings count only from the sensor chosen with SetAccelerometer.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/sdl/sdl_event_translator.h"

namespace hh {
namespace {

// SDL reports acceleration in metres per second squared, so readings are written as multiples of
// this and the tilt comes out in units of 1.
constexpr float g = SDL_STANDARD_GRAVITY;

struct TiltCase {
  const char* what;
  // In the device's own axes, which don't turn with the display; tilt below is in the screen's
  // axes.
  float data[3];
  SDL_DisplayOrientation orientation;
  Vector3 tilt;
};

class InputTilt : public ::testing::TestWithParam<TiltCase> {};

TEST_P(InputTilt, AccelerometerInGAlongTheScreen) {
  const TiltCase& c = GetParam();
  const Vector3 t = TiltFromAccelerometer(c.data, c.orientation);
  EXPECT_NEAR(t.x, c.tilt.x, 1e-5f) << c.what;
  EXPECT_NEAR(t.y, c.tilt.y, 1e-5f) << c.what;
  EXPECT_NEAR(t.z, c.tilt.z, 1e-5f) << c.what;
}

// A device at rest reads the push that holds it up, so gravity is the reading negated: lying flat,
// (0, 0, g) gives z = -1. In portrait x and y are just negated as well. In landscape the axes
// trade places, x = data[1] / g and y = -data[0] / g, so (0.6 g, 0.8 g, 0) gives (0.8, -0.6, 0). z
// does not depend on the orientation.
INSTANTIATE_TEST_SUITE_P(
    Poses, InputTilt,
    ::testing::Values(
        TiltCase{"flat, face up", {0, 0, g}, SDL_ORIENTATION_PORTRAIT, {0, 0, -1}},
        TiltCase{"upright", {0, g, 0}, SDL_ORIENTATION_PORTRAIT, {0, -1, 0}},
        TiltCase{"upright, unknown orientation", {0, g, 0}, SDL_ORIENTATION_UNKNOWN, {0, -1, 0}},
        // Right edge down in portrait: gravity leans to the screen's right.
        TiltCase{"rolled right", {-g * 0.5f, g * 0.5f, 0}, SDL_ORIENTATION_PORTRAIT, {0.5f, -0.5f, 0}},
        // Held as a wheel in landscape (right edge up), upright.
        TiltCase{"landscape upright", {g, 0, 0}, SDL_ORIENTATION_LANDSCAPE, {0, -1, 0}},
        // ...and steered right: the screen's right side (the device's bottom edge) dips.
        TiltCase{
            "landscape steer right", {g * 0.6f, g * 0.8f, 0}, SDL_ORIENTATION_LANDSCAPE, {0.8f, -0.6f, 0}},
        TiltCase{"flipped landscape upright", {-g, 0, 0}, SDL_ORIENTATION_LANDSCAPE_FLIPPED, {0, -1, 0}},
        TiltCase{"upside down", {0, -g, 0}, SDL_ORIENTATION_PORTRAIT_FLIPPED, {0, -1, 0}},
        TiltCase{"face down", {0, 0, -g}, SDL_ORIENTATION_LANDSCAPE, {0, 0, 1}}));

SDL_Event SensorEvent(SDL_SensorID which, float x, float y, float z) {
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.which = which;
  e.sensor.data[0] = x;
  e.sensor.data[1] = y;
  e.sensor.data[2] = z;
  return e;
}

TEST(InputTiltEvents, OnlyTheAccelerometerTiltsAndFollowsTheDisplay) {
  SdlEventTranslator translator;
  Input input;
  GamepadState pad;
  // Taken from a fresh Input, so the test doesn't assume what an untouched acceleration is.
  const Vector3 resting = input.acceleration();

  translator.Translate(SensorEvent(3, g, 0, 0), input, pad);  // no accelerometer chosen yet
  EXPECT_EQ(input.acceleration(), resting);

  translator.SetAccelerometer(3);
  translator.Translate(SensorEvent(9, 0, g, 0), input, pad);  // some other sensor
  EXPECT_EQ(input.acceleration(), resting);

  // No display event has come yet, so this reading is converted as in portrait, giving x = -1. No
  // Sample is needed before reading it back.
  translator.Translate(SensorEvent(3, g, 0, 0), input, pad);
  EXPECT_EQ(input.acceleration(), Vector3(-1, 0, 0));

  SDL_Event turned{};
  turned.type = SDL_DISPLAYEVENT;
  turned.display.event = SDL_DISPLAYEVENT_ORIENTATION;
  // For this event data1 carries the new orientation.
  turned.display.data1 = SDL_ORIENTATION_LANDSCAPE;
  translator.Translate(turned, input, pad);
  // The same reading is sent again after the turn: what was (-1, 0, 0) is now (0, -1, 0).
  translator.Translate(SensorEvent(3, g, 0, 0), input, pad);
  EXPECT_EQ(input.acceleration(), Vector3(0, -1, 0));
}

}  // namespace
}  // namespace hh
