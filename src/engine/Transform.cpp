/*
 * Keeps position, rotation and scale relative to a parent and works out world values on demand by
 * walking up the parent chain. World setters convert into the parent's space and end in the local
 * setters, which raise version_. SetParent keeps both sides of the link in step and refuses
 * cycles, because the upward walks end only at a transform without a parent.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace swish {

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  ++version_;
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = glm::normalize(q);
  ++version_;
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  ++version_;
}

Matrix4 Transform::LocalMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2 and position 5 on an axis
  // and no rotation, local 1 becomes 7.
  Matrix4 m = glm::translate(Matrix4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Matrix4 Transform::LocalToWorldMatrix() const {
  Matrix4 m = LocalMatrix();
  for (Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Matrix4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(parent_->LocalToWorldMatrix() * Vector4(localPosition_, 1));
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(Vector3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(Vector3(parent_->WorldToLocalMatrix() * Vector4(p, 1)));
}

void Transform::SetRotation(Quaternion q) {
  if (!parent_) {
    SetLocalRotation(q);
    return;
  }
  SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  return Vector3(LocalToWorldMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return Vector3(WorldToLocalMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const {
  // Only the rotation is undone, so a direction keeps its length whatever the scale.
  return glm::inverse(rotation()) * d;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the link changes, since afterwards they would be computed through the new parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0 instead of
    // a division by zero.
    SetLocalScale(Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                          ps.z != 0 ? worldScale.z / ps.z : 0));
  }
  ++version_;
  owner_.OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  // Walks a path such as a/b one name at a time through direct children, the first match winning.
  // An empty path returns this transform itself.
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

uint64_t Transform::HierarchyVersion() const {
  uint64_t v = 0;
  // With version 3 here and 5 in the parent the sum is 8; moving the parent once makes it 9, so a
  // change higher up shows here too.
  for (const Transform* t = this; t; t = t->parent_) v += t->version_;
  return v;
}

}  // namespace swish
