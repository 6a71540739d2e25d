#include "platform/input/input.h"

#include <algorithm>
#include <cctype>

namespace hh {

namespace {
// Key names match whatever their letter case ("left ctrl" is "Left Ctrl", "Pad LB" is "pad lb").
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
bool Has(const std::vector<std::string>& v, std::string_view k) {
  return std::any_of(v.begin(), v.end(), [&](const std::string& x) { return SameKey(x, k); });
}
}  // namespace

std::string Input::CanonicalKey(std::string_view name) {
  std::string out(name);
  bool start = true;
  for (char& c : out) {
    unsigned char u = static_cast<unsigned char>(c);
    c = start ? char(std::toupper(u)) : char(std::tolower(u));
    start = c == ' ';
  }
  return out;
}

void Input::QueueKey(std::string_view name, bool down) {
  keyQueue_.push_back({std::string(name), down});
}
void Input::QueueTouchDown(int id, Vector2 p) {
  touchQueue_.push_back({id, p, 0});
}
void Input::QueueTouchMove(int id, Vector2 p) {
  touchQueue_.push_back({id, p, 1});
}
void Input::QueueTouchUp(int id, Vector2 p) {
  touchQueue_.push_back({id, p, 2});
}

void Input::Sample() {
  mouseDelta_ = mouseMotion_;
  mouseMotion_ = {};
  downs_.clear();
  ups_.clear();
  for (const KeyEvent& e : keyQueue_) {
    bool held = Has(held_, e.name);
    if (e.down && !held) {
      held_.push_back(e.name);
      downs_.push_back(e.name);
    } else if (!e.down && held) {
      std::erase_if(held_, [&](const std::string& x) { return SameKey(x, e.name); });
      ups_.push_back(e.name);
    }
  }
  keyQueue_.clear();

  // Touches that ended last frame are gone; the rest become stationary until they move.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // A finger that goes down and up between two samples is seen as begun in this frame and ended in the
  // next, so every touch shows its Began phase once.
  std::vector<TouchEvent>& carried = carried_;
  carried.clear();
  auto deferred = [&](int id) {
    return std::any_of(carried.begin(), carried.end(), [&](const TouchEvent& c) { return c.fingerId == id; });
  };
  for (const TouchEvent& e : touchQueue_) {
    if (deferred(e.fingerId)) {
      carried.push_back(e);
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.kind == 0) {
      if (it == touches_.end()) touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
      continue;
    }
    if (it == touches_.end()) continue;
    if (e.kind == 2 && it->phase == TouchPhase::Began) {
      carried.push_back(e);
      continue;
    }
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.kind == 2) {
      it->phase = TouchPhase::Ended;
    } else if (it->phase != TouchPhase::Began && (it->deltaPosition.x != 0 || it->deltaPosition.y != 0)) {
      it->phase = TouchPhase::Moved;
    }
  }
  // Both buffers keep their capacity, so a finger moving every frame allocates nothing.
  touchQueue_.swap(carried);
  carried.clear();
}

bool Input::GetKey(std::string_view name) const {
  return Has(held_, name);
}
bool Input::GetKeyDown(std::string_view name) const {
  return Has(downs_, name);
}
void Input::UseKeyDown(std::string_view name) {
  std::erase_if(downs_, [&](const std::string& x) { return SameKey(x, name); });
}

bool Input::GetKeyUp(std::string_view name) const {
  return Has(ups_, name);
}

}  // namespace hh
