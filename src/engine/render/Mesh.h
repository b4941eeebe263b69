// Triangle meshes with readable and writable vertex arrays. Front faces wind so
// that cross(b - a, c - a) points out of the face (clockwise seen from the
// front in this left-handed world). A mesh is shared by
// reference; whoever rewrites its vertices calls MarkChanged so the renderer
// uploads them again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace swish {

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> triangles;  // three indices per triangle
  // Draw as lines instead of triangles (pairs of indices); the net uses it.
  bool lines = false;

  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();

  // Primitives centred on the origin, UVs in 0..1.
  static std::shared_ptr<Mesh> Box(Vector3 size);
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24,
                                        bool capped = true);
  // In the XZ plane, the ring around the Y axis.
  static std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments = 32,
                                     int sides = 8);
  // A quad in the XY plane facing -Z (towards a camera looking along +Z).
  static std::shared_ptr<Mesh> Quad(float width, float height);
  // A floor in the XZ plane facing +Y.
  static std::shared_ptr<Mesh> Plane(float width, float depth, float uvRepeat = 1);

 private:
  uint64_t version_ = 1;
};

}  // namespace swish
