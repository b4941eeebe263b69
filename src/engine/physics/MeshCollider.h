// A static triangle mesh (the machine's body, the court). It collides with
// dynamic bodies but cannot be moved by one: on an object with a non-kinematic
// Rigidbody it stays out of the world (and says so in the log).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace swish {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Vertices in the object's local space; three indices per triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int32_t>& indices() const { return indices_; }

 private:
  btCollisionShape* BuildShape(Vector3 scale) override;
  std::array<float, 4> ShapeParams() const override {
    return {static_cast<float>(revision_), 0, 0, 0};
  }
  bool SupportsDynamic() const override { return false; }

  std::vector<Vector3> vertices_;
  std::vector<int32_t> indices_;
  int revision_ = 0;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
};

}  // namespace swish
