/*
 * Computes smooth normals and builds primitive meshes. Each builder fills vertices, normals and
 * UVs in step, so one index serves all three arrays, and winds its triangles to face outward. The
 * round shapes repeat their first column of vertices at the end: the positions coincide, but the
 * texture coordinate must reach 1 there instead of jumping back to 0. Their segment, ring and side
 * counts are divisors, so they must be at least 1.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace swish {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0));
  // One or two leftover indices are ignored, and a triangle that points past the vertices is
  // skipped.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left-handed world: clockwise triangles seen from the front.
    Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is left unnormalised: its length is twice the triangle's area, so large
    // triangles pull a shared vertex's normal harder than small ones.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    float len = glm::length(n);
    // A vertex in no triangle, or whose sum cancels out, gets an up normal instead of a division
    // by zero.
    n = len > 1e-8f ? n / len : Vector3(0, 1, 0);
  }
  MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  Vector3 h = size * 0.5f;
  // Each face: its normal and two axes spanning it.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    Vector3 n = f[0], u = f[1], v = f[2];
    // Faces share no vertices, as a corner needs a different normal for each of its three faces:
    // 24 vertices in all.
    uint32_t base = static_cast<uint32_t>(m->vertices.size());
    for (int k = 0; k < 4; ++k) {
      float su = (k == 1 || k == 2) ? 1.f : -1.f;
      float sv = (k >= 2) ? 1.f : -1.f;
      // The bracket is a corner of the cube from -1 to 1, stretched per axis by half the size:
      // size (2, 4, 6) puts the first corner at (1, -2, -3).
      m->vertices.push_back((n + u * su + v * sv) * h);
      m->normals.push_back(n);
      m->uv.push_back({su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
    }
    // In each row of the table v cross u equals n, which makes this order face outward; a changed
    // row must keep that.
    m->triangles.insert(m->triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  m->name = "Sphere";
  for (int r = 0; r <= rings; ++r) {
    // phi runs from the top pole to the bottom one, theta around the Y axis starting at +Z.
    float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
      m->vertices.push_back(n * radius);
      m->normals.push_back(n);
      m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                       1 - static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // b lies right below a on the next ring: with 24 segments the stride is 25, so r 1 and s 2
      // give a = 27 and b = 52. At a pole one triangle of each pair collapses, as that whole ring
      // is one point.
      uint32_t a = r * stride + s, b = a + stride;
      m->triangles.insert(m->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, bool capped) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cylinder";
  float h = height * 0.5f;
  for (int s = 0; s <= segments; ++s) {
    float t = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 n(std::sin(t), 0, std::cos(t));
    float u = static_cast<float>(s) / static_cast<float>(segments);
    m->vertices.push_back(n * radius + Vector3(0, -h, 0));
    m->normals.push_back(n);
    m->uv.push_back({u, 0});
    m->vertices.push_back(n * radius + Vector3(0, h, 0));
    m->normals.push_back(n);
    m->uv.push_back({u, 1});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    // Even indices are the bottom rim and odd ones the top, so a + 2 is the next bottom vertex.
    uint32_t a = s * 2;
    m->triangles.insert(m->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  if (capped) {
    for (int side = 0; side < 2; ++side) {
      float y = side ? h : -h;
      Vector3 n(0, side ? 1.f : -1.f, 0);
      // Caps need their own rim vertices because their normals point along Y; that rim starts at
      // centre + 1.
      uint32_t centre = static_cast<uint32_t>(m->vertices.size());
      m->vertices.push_back({0, y, 0});
      m->normals.push_back(n);
      m->uv.push_back({0.5f, 0.5f});
      for (int s = 0; s <= segments; ++s) {
        float t = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m->vertices.push_back({std::sin(t) * radius, y, std::cos(t) * radius});
        m->normals.push_back(n);
        m->uv.push_back({0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)});
      }
      for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        uint32_t a = centre + 1 + s;
        // The rim turns the opposite way when seen from below, so the bottom cap swaps two
        // indices.
        if (side)
          m->triangles.insert(m->triangles.end(), {centre, a, a + 1});
        else
          m->triangles.insert(m->triangles.end(), {centre, a + 1, a});
      }
    }
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::Torus(float R, float r, int segments, int sides) {
  auto m = std::make_shared<Mesh>();
  m->name = "Torus";
  for (int s = 0; s <= segments; ++s) {
    float t = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 c(std::sin(t) * R, 0, std::cos(t) * R);
    Vector3 out(std::sin(t), 0, std::cos(t));
    for (int k = 0; k <= sides; ++k) {
      float p = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
      Vector3 n = out * std::cos(p) + Vector3(0, std::sin(p), 0);
      // c is the centre of the tube's cross-section: R 2 and r 0.5 give an outer radius of 2.5 and
      // a hole of radius 1.5.
      m->vertices.push_back(c + n * r);
      m->normals.push_back(n);
      m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(k) / static_cast<float>(sides)});
    }
  }
  uint32_t stride = static_cast<uint32_t>(sides + 1);
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    for (uint32_t k = 0; k < static_cast<uint32_t>(sides); ++k) {
      uint32_t a = s * stride + k, b = a + stride;
      m->triangles.insert(m->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  float w = width * 0.5f, h = height * 0.5f;
  m->vertices = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  m->normals.assign(4, Vector3(0, 0, -1));
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->triangles = {0, 2, 1, 0, 3, 2};
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, float uvRepeat) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  float w = width * 0.5f, d = depth * 0.5f;
  m->vertices = {{-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}};
  m->normals.assign(4, Vector3(0, 1, 0));
  // uvRepeat applies to both sides whatever their lengths, so a plane that is not square stretches
  // the texture.
  m->uv = {{0, 0}, {uvRepeat, 0}, {uvRepeat, uvRepeat}, {0, uvRepeat}};
  m->triangles = {0, 3, 2, 0, 2, 1};
  return m;
}

}  // namespace swish
