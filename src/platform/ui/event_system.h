#pragma once
// Routes touches to the UI. Each touch is a pointer; several work at once. A press goes to the top-most
// raycast target under the finger (canvases by sortingOrder, then hierarchy order, later drawn on
// top) and bubbles up to the nearest object handling the event. Clicks need the release over the object
// that took the press; drags start once the finger moved dragThreshold pixels (or at once when the
// drag handler clears useDragThreshold).
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world_system.h"
#include "platform/ui/pointer_events.h"

namespace hh {
class GameObject;
class World;
struct Touch;
}  // namespace hh

namespace hh::ui {

class EventSystem : public WorldSystem {
 public:
  EventSystem();
  explicit EventSystem(World& world);

  float dragThreshold = 10;  // pixels

  void OnInput(World& world) override;
  void OnSceneLoaded(World& world) override;
  void OnSceneUnloading(World& world) override;

  // The pointer (touch fingerId) went down on a raycast target and has not been lifted since; stays
  // true through the frame of its release. Camera drags skip such touches.
  bool IsPointerOverUI(int pointerId) const;
  // Any pointer now down that went down on the UI.
  bool IsAnyPointerOverUI() const;
  // The data of a pointer that is down, or nullptr.
  const PointerEventData* PointerData(int pointerId) const;

  // ---- synchronous helpers (automation, tests) ----
  // Top-most raycast target under the screen point, or nullptr.
  GameObject* Raycast(Vector2 screenPoint) const;
  // Screen pixel at the centre of the object's rectangle (its transform position without one).
  static Vector2 ScreenCenterOf(const GameObject& object);

  GameObject* selectedObject() const;
  void SetSelectedGameObject(GameObject* object, PointerEventData* data = nullptr);

 private:
  struct Pointer {
    PointerEventData data;
    bool overUI = false;
    bool ended = false;
  };
  Pointer* Find(int pointerId);
  const Pointer* Find(int pointerId) const;
  void ProcessTouch(World& world, const Touch& touch);
  void Press(World& world, Pointer& p, Vector2 position);
  void Move(World& world, Pointer& p, Vector2 position, Vector2 delta);
  void Release(World& world, Pointer& p, bool click);
  void UpdateHover(PointerEventData& data, GameObject* hit);

  World* world_ = nullptr;
  std::vector<Pointer> pointers_;
  Ref<GameObject> selected_;
};

// Top-most raycast target under the screen point among the world's shown canvases, or nullptr.
GameObject* RaycastUi(World& world, Vector2 screenPoint);
// Brings every shown canvas's rectangles and transforms up to date with the screen.
void UpdateLayout(World& world);
// A finger on the centre of the object's rectangle would land on it (or on something inside it): it is
// shown and no panel or other widget lies over it there.
bool IsReachable(World& world, const GameObject& object);

}  // namespace hh::ui
