/*
 * Stores local position, rotation and scale, and derives world values by composing the parent
 * chain on every query. World setters convert through the parent's pose and end in the local
 * setters, which call Touch() to stamp the change and, for a watched transform, put it on the
 * world's moved list. SetParent() also moves the object between child lists and scene roots,
 * carries its watch count to the new ancestors and tells the world when its active state flips.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace hh {

namespace {

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
};

// World pose by one walk up the chain and one composition down it; no allocation.
Pose WorldPose(const Transform& t) {
  // The fixed array avoids allocation; the walk stops after 128 levels, the transform itself
  // included.
  constexpr int kMaxDepth = 128;
  const Transform* chain[kMaxDepth];
  int n = 0;
  for (const Transform* p = &t; p && n < kMaxDepth; p = p->parent()) chain[n++] = p;
  Pose pose;
  for (int i = n - 1; i >= 0; --i) {
    const Transform* c = chain[i];
    // Position comes first because it needs the parent's rotation and scale, which the next two
    // lines overwrite. Parent at (10,0,0), unrotated, scale 2: a child at local (1,0,0) lands at
    // 10 + 2 * 1 = 12.
    pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, c->localPosition());
    pose.rotation = pose.rotation * c->localRotation();
    pose.scale = Vector3::Scale(pose.scale, c->localScale());
  }
  return pose;
}

// An axis scaled to 0 cannot be undone; giving 0 keeps infinities out of the local values.
float SafeInverse(float v) {
  return v == 0 ? 0 : 1.0f / v;
}
Vector3 InverseScale(Vector3 s) {
  return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
}

}  // namespace

// Writes go through the setters, not the fields, so a bound write is stamped and a rotation
// normalised as in any other call.
HH_BIND(Transform) {
  b.property(
      "localPosition", [](const Transform& t) { return t.localPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
  b.property(
      "position", [](const Transform& t) { return t.position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
  b.property(
      "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
      [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); });
  b.property(
      "eulerAngles", [](const Transform& t) { return t.eulerAngles(); },
      [](Transform& t, Vector3 v) { t.SetEulerAngles(v); });
  b.property(
      "localRotation", [](const Transform& t) { return t.localRotation(); },
      [](Transform& t, Quaternion v) { t.SetLocalRotation(v); });
  b.property(
      "localScale", [](const Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
  b.readonly("childCount", [](const Transform& t) { return t.childCount(); });
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
  // Normalising here keeps repeated Rotate() calls from drifting away from unit length.
  localRotation_ = q.normalized();
  Touch();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

Vector3 Transform::position() const {
  return WorldPose(*this).position;
}
Quaternion Transform::rotation() const {
  return WorldPose(*this).rotation;
}
Vector3 Transform::lossyScale() const {
  return WorldPose(*this).scale;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Pose w = WorldPose(*this);
  return w.position + w.rotation * Vector3::Scale(w.scale, p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Pose w = WorldPose(*this);
  // Undoes the pose in reverse order: position, rotation, then scale. With a parent at x = 10 and
  // scale 2, world x = 12 gives (12 - 10) * 0.5 = 1.
  return Vector3::Scale(InverseScale(w.scale), Quaternion::Inverse(w.rotation) * (p - w.position));
}

// A vector is rotated and scaled but not moved, so the position plays no part.
Vector3 Transform::TransformVector(Vector3 v) const {
  Pose w = WorldPose(*this);
  return w.rotation * Vector3::Scale(w.scale, v);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Pose w = WorldPose(*this);
  return Vector3::Scale(InverseScale(w.scale), Quaternion::Inverse(w.rotation) * v);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Pose w = WorldPose(*this);
  return Matrix4x4::TRS(w.position, w.rotation, w.scale);
}

void Transform::Translate(Vector3 delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // The delta is turned by the rotation but not scaled, so its length counts in world units even
    // under a scaled parent.
    SetPosition(position() + rotation() * delta);
  }
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion r = Quaternion::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  Vector3 p = position();
  // Turns the offset from the point, then the object by the same angle, so it keeps the same side
  // towards the point.
  SetPosition(point + q * (p - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - position();
  // A target at practically the same place gives no direction, so the rotation stays as it was.
  if (dir.sqrMagnitude() < math::kZeroSqr) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[size_t(index)];
}

// Descends one level per name and takes the first child that matches, without backtracking: with
// two children "A", the path "A/B" searches only the first. A missing name gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and gives null, not the transform itself.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Counts a transform as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform::~Transform() {
  // The world's list would otherwise keep a pointer to a destroyed transform.
  if (movedSlot_ >= 0) world().ForgetMoved(*this);
}

// Keeps watched_ equal to the watches in the whole subtree by adding the same delta here and on
// every ancestor.
void Transform::AdjustWatch(int delta) {
  watched_ += delta;
  AddWatchToChain(delta);
}

void Transform::AddWatchToChain(int delta) const {
  for (Transform* p = parent_; p; p = p->parent_) p->watched_ += delta;
}

void Transform::Detach() {
  if (parent_) {
    // Must run while parent_ is still set, because the walk starts there; the old ancestors lose
    // this subtree's whole count.
    if (watched_) AddWatchToChain(-watched_);
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  } else if (Scene* s = gameObject().scene()) {
    s->RemoveRoot(&gameObject());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Such a link would close a loop, and walks up the parents would not end.
  if (parent && parent->IsChildOf(*this)) {
    world().log.Error("Cannot make '" + gameObject().name() + "' a child of its own descendant");
    return;
  }
  // Pose and active state are read before the link changes, since both can depend on the old
  // ancestors.
  Pose before = WorldPose(*this);
  bool wasActive = gameObject().activeInHierarchy();
  Detach();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    if (watched_) AddWatchToChain(watched_);
  } else if (Scene* s = gameObject().scene(); s && !gameObject().isTemplate()) {
    s->AddRoot(&gameObject());
  }
  if (worldPositionStays) {
    SetPosition(before.position);
    SetRotation(before.rotation);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // World scale 2 under a parent of scale 4 becomes local 0.5. The field is written directly,
    // and the Touch() below stamps it.
    localScale_ = Vector3::Scale(before.scale, InverseScale(ps));
  }
  // Needed even when the local values are kept, because the new parent changes the world pose.
  Touch();
  bool nowActive = gameObject().activeInHierarchy();
  if (nowActive && !wasActive) world().OnActivated(gameObject());
  if (!nowActive && wasActive) world().OnDeactivated(gameObject());
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (list) {
    auto it = std::find(list->begin(), list->end(), this);
    return int(it - list->begin());
  }
  if (Scene* s = gameObject().scene()) {
    const auto& roots = s->roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    // An object that is not among the roots, such as a template, reports 0.
    return it == roots.end() ? 0 : int(it - roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C. Too large an
    // index means last.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
  } else if (Scene* s = gameObject().scene(); s && !gameObject().isTemplate()) {
    s->RemoveRoot(&gameObject());
    s->AddRoot(&gameObject(), index);
  }
}

void Transform::SetAsLastSibling() {
  // Far beyond a real list's length, so a child is clamped to the end and a root is appended.
  SetSiblingIndex(1 << 30);
}

// Stamps come from one clock per world, so the newest stamp on the chain names its latest change.
void Transform::Touch() {
  ownVersion_ = world().NextTransformStamp();
  // A slot of 0 or more means it is already listed, so several changes give one entry.
  if (watched_ > 0 && movedSlot_ < 0) world().NoteMoved(*this);
}

uint64_t Transform::version() const {
  uint64_t v = 0;
  // With an own stamp of 5 and a parent's of 9 the result is 9; the next change to either is
  // stamped higher. Re-parenting stamps this transform, so the result grows even under a parent
  // with older stamps.
  for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->ownVersion_);
  return v;
}

}  // namespace hh
