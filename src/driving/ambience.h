#pragma once
// Small behaviours that set up the world round the truck: the rain that travels with it, instanced
// terrain, and the path-node authoring aids (they only act when a scene editor redraws them; the game
// itself never calls them).
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/terrain.h"

namespace hh {

// Hangs the scene's rain effect on the player's truck 2 s into the scene, at the offset it has then.
class RainFallow : public Behaviour {
  HH_CLASS(RainFallow, Behaviour)

 public:
  static constexpr float kFindDelay = 1.5f;
  static constexpr float kAttachDelay = 0.5f;

  Ref<GameObject> Effect;
  Ref<GameObject> truck;  // found by the tag "Vehicle"

  void Start() override;
  void bul();
  void Rain();
};

class TerrainDraw : public Behaviour {
  HH_CLASS(TerrainDraw, Behaviour)

 public:
  Ref<Terrain> ter;

  void Start() override;
};

struct AINodeSetting {
  bool brakeing = false;
};

class AINode : public Behaviour {
  HH_CLASS(AINode, Behaviour)

 public:
  Ref<Transform> nextNode;
  Ref<Transform> previousNode;
  AINodeSetting nodeSetting;
  Color GizmosColor{1, 1, 1, 1};

  // The editor's redraw: face the next node; the sphere's colour is gizmoColor().
  void OnDrawGizmos();
  Color gizmoColor() const { return nodeSetting.brakeing ? Color{1, 0, 0, 1} : GizmosColor; }
};

class AIPath : public Behaviour {
  HH_CLASS(AIPath, Behaviour)

 public:
  Color pathColor{1, 0.5f, 0, 1};

  // The editor's redraw: numbers the children "1", "2", ... and links each to its neighbours by name.
  void OnDrawGizmos();
};

}  // namespace hh
