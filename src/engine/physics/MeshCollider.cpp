/*
 * Holds a triangle mesh and builds a Bullet tree shape that reads the vertex and index arrays in
 * place. The shape refers to meshInterface_, which in turn points into vertices_ and indices_, so
 * these members must stay put while the shape is in use.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace swish {

MeshCollider::MeshCollider() = default;
// The world normally drops the shape in OnDestroy; if it is dropped later, by the
// base destructor, Bullet's mesh shape does not read the arrays while it is deleted.
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // ShapeParams reports this counter, which is how a new mesh is noticed without comparing the
  // arrays.
  ++revision_;
}

btCollisionShape* MeshCollider::BuildShape(Vector3 scale) {
  meshInterface_.reset();
  size_t triangles = indices_.size() / 3;
  // Seven indices are refused outright; the two whole triangles among them are not used.
  if (triangles == 0 || indices_.size() % 3 != 0) {
    engine().log().Warning("MeshCollider on \"" + gameObject().name() +
                           "\": no whole triangles, no shape");
    return nullptr;
  }
  // Bullet does not check indices itself, so one bad value would make it read outside the array.
  for (int32_t i : indices_) {
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
      engine().log().Error("MeshCollider on \"" + gameObject().name() + "\": index " +
                           std::to_string(i) + " outside the vertex array, no shape");
      return nullptr;
    }
  }
  static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "vertices are read in place");
  meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles), indices_.data(), static_cast<int>(3 * sizeof(int32_t)),
      static_cast<int>(vertices_.size()), const_cast<btScalar*>(&vertices_[0].x),
      static_cast<int>(sizeof(Vector3)));
  // The scale must be set before the shape is built, because the tree's boxes are computed from
  // scaled vertices.
  meshInterface_->setScaling(btVector3(scale.x, scale.y, scale.z));
  return new btBvhTriangleMeshShape(meshInterface_.get(), true);
}

}  // namespace swish
