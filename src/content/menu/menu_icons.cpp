/*
 * Builds a coin, a fuel can and a padlock out of overlapping boxes, circles and text. Each icon
 * takes the shorter side of its place as its unit and sizes its inner shapes as fractions of that,
 * so it keeps its proportions at any size. Later shapes cover earlier ones, so the order of the
 * calls is part of the drawing.
 */
#include "content/menu/menu_icons.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace hh::content::menu {

namespace {

constexpr Color kCoinRim{0.78f, 0.5f, 0.08f, 1};
constexpr Color kCoinFace{1, 0.8f, 0.22f, 1};
constexpr Color kCoinSign{0.55f, 0.33f, 0.04f, 1};
constexpr Color kCanRed{0.86f, 0.2f, 0.16f, 1};
constexpr Color kCanDark{0.6f, 0.1f, 0.08f, 1};
constexpr Color kCap{0.95f, 0.8f, 0.2f, 1};
constexpr Color kLockMetal{0.72f, 0.75f, 0.8f, 1};
constexpr Color kLockBody{0.95f, 0.66f, 0.16f, 1};
constexpr Color kKeyhole{0.2f, 0.13f, 0.05f, 1};

// A box whose sprite is replaced by the circle, so placing and colouring work just as for Box.
ui::Image& Round(World& world, Transform& parent, std::string name, Place place, Color color) {
  ui::Image& image = Box(world, parent, std::move(name), place, color);
  image.sprite = "Circle";
  return image;
}

// The turn is in degrees about the axis facing the viewer; a negative angle leans the top to the
// right.
ui::Image& Turned(World& world, Transform& parent, std::string name, Place place, Color color,
                  float degrees) {
  ui::Image& image = Box(world, parent, std::move(name), place, color);
  image.transform().SetLocalEulerAngles({0, 0, degrees});
  return image;
}

}  // namespace

ui::Image& CoinIcon(World& world, Transform& parent, std::string name, Place place) {
  ui::Image& rim = Round(world, parent, std::move(name), place, kCoinRim);
  // The face stays round even if the place isn't square. On a 100 by 100 coin it is 78 across,
  // leaving 11 of rim all round, and the sign's font size is 62.
  const float side = std::min(place.size.x, place.size.y);
  Round(world, rim.transform(), "Face", {{0, 0}, {side * 0.78f, side * 0.78f}}, kCoinFace);
  ui::Text& sign = Label(world, rim.transform(), "Sign", "$", {{0, 0}, {side, side}}, int(side * 0.62f),
                         ui::TextAnchor::MiddleCenter, kCoinSign);
  sign.fontStyle = ui::FontStyle::Bold;
  return rim;
}

ui::RectTransform& FuelCanIcon(World& world, Transform& parent, std::string name, Place place) {
  const float s = std::min(place.size.x, place.size.y);
  ui::RectTransform& root = Element(world, parent, std::move(name), place);
  // The spout first, so the can's body covers its foot.
  Transform& r = root.transform();
  // Leaning 40 degrees right puts the spout's top end near (0.35s, 0.49s), where the cap sits, and
  // its foot inside the body. Changing the angle or length means moving the cap.
  Turned(world, r, "Spout", {{s * 0.24f, s * 0.36f}, {s * 0.14f, s * 0.34f}}, kCanDark, -40);
  Round(world, r, "Cap", {{s * 0.36f, s * 0.48f}, {s * 0.16f, s * 0.16f}}, kCap);
  Box(world, r, "Handle", {{-s * 0.14f, s * 0.38f}, {s * 0.3f, s * 0.14f}}, kCanRed);
  ui::Image& body = Box(world, r, "Body", {{0, -s * 0.08f}, {s * 0.7f, s * 0.78f}}, kCanRed);
  // The bars are centred on the body, not the root. Tilted 38 degrees, a bar of 0.8s rises about
  // 0.63s and so stays within the body's 0.78s.
  Turned(world, body.transform(), "Cross1", {{0, 0}, {s * 0.08f, s * 0.8f}}, kCanDark, 38);
  Turned(world, body.transform(), "Cross2", {{0, 0}, {s * 0.08f, s * 0.8f}}, kCanDark, -38);
  return root;
}

void PadlockIcon(World& world, Transform& parent, Place place, Color behind) {
  const float s = std::min(place.size.x, place.size.y);
  // There is no root object: the shackle, its hole and the body go straight into the parent, so
  // each adds the place's centre itself.
  const Vector2 c = place.at;
  Round(world, parent, "Shackle", {c + Vector2{0, s * 0.2f}, {s * 0.6f, s * 0.72f}}, kLockMetal);
  Round(world, parent, "ShackleHole", {c + Vector2{0, s * 0.22f}, {s * 0.34f, s * 0.5f}}, behind);
  ui::Image& body =
      Box(world, parent, "Body", {c + Vector2{0, -s * 0.18f}, {s * 0.84f, s * 0.6f}}, kLockBody);
  // These two are children of the body, so their offsets start from its centre. The slot's top
  // overlaps the circle, which joins them into one keyhole.
  Round(world, body.transform(), "Keyhole", {{0, s * 0.06f}, {s * 0.16f, s * 0.16f}}, kKeyhole);
  Box(world, body.transform(), "Slot", {{0, -s * 0.07f}, {s * 0.07f, s * 0.2f}}, kKeyhole);
}

}  // namespace hh::content::menu
