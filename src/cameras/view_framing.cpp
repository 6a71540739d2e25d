/*
 * Places the view so that boxes round several subjects land inside a chosen part of the screen.
 * Fit computes the position without moving anything: it gathers box corners, expresses them in
 * view axes, searches for the nearest distance that fits the rectangle from Frame, and centres
 * them there. Snap applies the result at once, while LateUpdate eases toward it once placed_ is
 * set.
 */
#include "cameras/view_framing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace hh {

HH_BIND(ViewFraming) {
  b.field("camera", &ViewFraming::camera);
  b.field("reachCentre", &ViewFraming::reachCentre);
  b.field("lookDirection", &ViewFraming::lookDirection);
  b.field("frame", &ViewFraming::frame);
  b.field("hud", &ViewFraming::hud);
  b.field("clearLeft", &ViewFraming::clearLeft);
  b.field("clearBottom", &ViewFraming::clearBottom);
  b.field("clearRight", &ViewFraming::clearRight);
  b.field("clearTop", &ViewFraming::clearTop);
  b.field("keepBelow", &ViewFraming::keepBelow);
  b.field("margin", &ViewFraming::margin);
  b.field("followRate", &ViewFraming::followRate);
  b.method("Snap", &ViewFraming::Snap);
}

namespace {

constexpr int kMaxPoints = ViewFraming::kMaxSubjects * 8;

// A subject in the view's axes, relative to the subjects' centre.
struct Offset {
  float x, y, z;
};

// The interval of sideways shifts that keeps every subject within [lo, hi] (slopes of the view at
// depth 1) when the view stands `distance` back; empty when lower > upper.
struct Span {
  float lower = -1e30f, upper = 1e30f;
};

// A point at `side` seen from a view shifted by s must keep side - s, with the margin on both
// sides, between lo * depth and hi * depth. Side 2, margin 1, slopes -0.5 to 0.5 and depth 10
// allow shifts from -2 to 6.
Span Shifts(const Offset* offsets, int n, float Offset::*along, float lo, float hi, float distance,
            float margin) {
  Span s;
  for (int i = 0; i < n; ++i) {
    const float side = offsets[i].*along;
    // A point level with or behind the view counts as 1 cm ahead; a negative depth would swap the
    // roles of lo and hi.
    const float depth = std::max(offsets[i].z + distance, 0.01f);
    s.lower = std::max(s.lower, side + margin - hi * depth);
    s.upper = std::min(s.upper, side - margin - lo * depth);
  }
  return s;
}

}  // namespace

Rect ViewFraming::Frame() const {
  const ui::Canvas* canvas = hud.get();
  if (!canvas) return frame;
  const Vector2 units = canvas->size();
  if (units.x <= 0 || units.y <= 0) return frame;
  float top = clearTop / units.y;
  if (const ui::RectTransform* box = keepBelow.get(); box && box->gameObject().activeInHierarchy()) {
    const Vector2 screen = canvas->screenSize();
    // The box's lower edge is measured from the bottom of the screen: at 800 of 1000 pixels the
    // top 0.2 is taken, plus a gap of 0.02.
    if (screen.y > 0) top = std::max(top, 1 - box->ScreenRect().y / screen.y + 0.02f);
  }
  // Each side keeps at least 5% of the screen, and the corner is pulled back so the rectangle
  // still ends inside it. On a canvas 1920 units wide the default clearances give x 0.208 and
  // width 0.646.
  const float w = std::max(0.05f, 1 - (clearLeft + clearRight) / units.x);
  const float h = std::max(0.05f, 1 - clearBottom / units.y - top);
  return {std::min(clearLeft / units.x, 1 - w), std::min(clearBottom / units.y, 1 - h), w, h};
}

// Reads the subject's transform unchecked, so test it first, as Fit does.
bool ViewFraming::InReach(const Subject& s) const {
  if (s.reach <= 0) return true;
  const Transform* from = reachCentre ? reachCentre.get() : &transform();
  Vector3 d = s.transform->position() - from->position();
  d.y = 0;
  return d.magnitude() <= s.reach;
}

bool ViewFraming::Fit(Vector3& position) const {
  const Camera* cam = camera.get();
  if (!cam || lookDirection.sqrMagnitude() < 1e-10f) return false;
  std::array<Vector3, kMaxPoints> points{};
  int n = 0;
  Vector3 centre = Vector3::zero();
  for (const Subject& s : subjects) {
    const Transform* t = s.transform.get();
    if (!t || !t->gameObject().activeInHierarchy() || !InReach(s)) continue;
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 h = s.halfSize;
      // The three bits of `corner` choose the signs: 5 is +x, -y, +z.
      const Vector3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
      points[size_t(n)] = t->position() + t->rotation() * local;
      centre = centre + points[size_t(n++)];
    }
  }
  if (n == 0) return false;
  centre = centre / float(n);

  const Quaternion look = Quaternion::LookRotation(lookDirection);
  const Vector3 right = look * Vector3::right(), up = look * Vector3::up(),
                forward = look * Vector3::forward();
  std::array<Offset, kMaxPoints> offsets{};
  for (int i = 0; i < n; ++i) {
    const Vector3 d = points[size_t(i)] - centre;
    offsets[size_t(i)] = {Vector3::Dot(d, right), Vector3::Dot(d, up), Vector3::Dot(d, forward)};
  }
  const float ty = std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad);
  const float tx = ty * cam->aspect();
  const Rect f = Frame();
  // Viewport fractions become slopes, with 0.5 as the view axis: the default frame's 0.1 to 0.9
  // across gives -0.8 tx to 0.8 tx.
  const float x0 = (2 * f.x - 1) * tx, x1 = (2 * (f.x + f.width) - 1) * tx;
  const float y0 = (2 * f.y - 1) * ty, y1 = (2 * (f.y + f.height) - 1) * ty;
  auto fits = [&](float distance, Span& sx, Span& sy) {
    sx = Shifts(offsets.data(), n, &Offset::x, x0, x1, distance, margin);
    sy = Shifts(offsets.data(), n, &Offset::y, y0, y1, distance, margin);
    return sx.lower <= sx.upper && sy.lower <= sy.upper;
  };
  // The nearest distance at which everything fits: the spans only widen as the view steps back.
  float near = 1, far = 400;
  Span sx, sy;
  if (!fits(far, sx, sy)) return false;
  // `far` stays at a distance known to fit while the bracket halves, so the result errs on the
  // side of too far.
  for (int i = 0; i < 40; ++i) {
    const float mid = (near + far) * 0.5f;
    (fits(mid, sx, sy) ? far : near) = mid;
  }
  // The last probe may have been a distance that failed, so the spans are computed again for the
  // one kept.
  fits(far, sx, sy);
  const float shiftX = (sx.lower + sx.upper) * 0.5f, shiftY = (sy.lower + sy.upper) * 0.5f;
  position = centre + right * shiftX + up * shiftY - forward * far;
  return true;
}

void ViewFraming::Start() {
  if (!camera) camera = Ref<Camera>(MainCamera(world()));
}

void ViewFraming::Snap() {
  Vector3 p;
  if (!Fit(p)) return;
  transform().SetPositionAndRotation(p, Quaternion::LookRotation(lookDirection));
  placed_ = true;
}

void ViewFraming::LateUpdate() {
  Vector3 p;
  if (!Fit(p)) return;
  if (!placed_) return Snap();
  // The exponential makes easing independent of frame rate: at rate 4, one 0.1 s frame or two of
  // 0.05 s both close 33% of the gap to a still target.
  const float t = 1 - std::exp(-followRate * time().deltaTime);
  transform().SetPositionAndRotation(Vector3::Lerp(transform().position(), p, t),
                                     Quaternion::LookRotation(lookDirection));
}

}  // namespace hh
