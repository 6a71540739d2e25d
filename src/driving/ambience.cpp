/*
 * Sets up scene extras through separate behaviours. RainFallow runs as a chain of delayed calls,
 * in which Start schedules bul, bul finds the truck and schedules Rain, and Rain reparents the
 * effect. AIPath numbers its children and gives each an AINode linked to its neighbours, which the
 * node then uses to turn towards the next one.
 */
#include "driving/ambience.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace hh {

// The names bound for bul and Rain are the strings the Invoke calls use, so change both together.
HH_BIND(RainFallow) {
  b.field("Effect", &RainFallow::Effect);
  b.field("truck", &RainFallow::truck);
  b.method("bul", &RainFallow::bul);
  b.method("Rain", &RainFallow::Rain);
}

HH_BIND(TerrainDraw) {
  b.field("ter", &TerrainDraw::ter);
}

HH_BIND(AINode) {
  b.field("nextNode", &AINode::nextNode);
  b.field("previousNode", &AINode::previousNode);
  b.property(
      "brakeing", [](const AINode& n) { return n.nodeSetting.brakeing; },
      [](AINode& n, bool v) { n.nodeSetting.brakeing = v; });
  b.field("GizmosColor", &AINode::GizmosColor);
  b.method("OnDrawGizmos", &AINode::OnDrawGizmos);
}

HH_BIND(AIPath) {
  b.field("pathColor", &AIPath::pathColor);
  b.method("OnDrawGizmos", &AIPath::OnDrawGizmos);
}

void RainFallow::Start() {
  Invoke("bul", kFindDelay);
}

void RainFallow::bul() {
  truck = Ref<GameObject>(world().FindWithTag("Vehicle"));
  Invoke("Rain", kAttachDelay);
}

// Without a truck the rain stays where the scene put it.
void RainFallow::Rain() {
  GameObject* effect = Effect.get();
  GameObject* t = truck.get();
  if (!effect || !t) {
    log().Warning("RainFallow: no truck tagged \"Vehicle\"; the rain stays in place");
    return;
  }
  // Passing true keeps the effect's world placement while its parent changes.
  effect->transform().SetParent(&t->transform(), true);
}

void TerrainDraw::Start() {
  if (Terrain* t = ter.get()) t->SetDrawInstanced(true);
}

void AINode::OnDrawGizmos() {
  if (Transform* next = nextNode.get()) transform().LookAt(next->position());
}

namespace {
// Returns the first direct child with the name, or null.
Transform* ChildNamed(Transform& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.GetChild(i)->gameObject().name() == name) return parent.GetChild(i);
  return nullptr;
}
}  // namespace

// Each child looks its neighbours up by name before the later ones are renamed, so a fresh path links
// backwards on the first redraw and forwards from the second on.
void AIPath::OnDrawGizmos() {
  Transform& path = transform();
  int counter = 1;
  for (int i = 0; i < path.childCount(); ++i, ++counter) {
    GameObject& child = path.GetChild(i)->gameObject();
    AINode* node = child.GetComponent<AINode>();
    if (!node) node = &child.AddComponent<AINode>();
    node->GizmosColor = pathColor;
    const std::string name = std::to_string(counter);
    if (child.name() != name) child.SetName(name);
    // A link is written only when the neighbour is found, so the first node's previousNode and the
    // last node's nextNode keep their old values. With fresh children A, B and C, A becomes "1"
    // and finds no "2" yet, while B becomes "2" and finds "1".
    if (Transform* next = ChildNamed(path, std::to_string(counter + 1)))
      node->nextNode = Ref<Transform>(next);
    if (Transform* prev = ChildNamed(path, std::to_string(counter - 1)))
      node->previousNode = Ref<Transform>(prev);
  }
}

}  // namespace hh
