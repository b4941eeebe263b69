/*
 * Turns hoop data into scene objects: BuildHoop makes the assembly object, hangs the rim, the
 * caller's fittings, the two nets and the four trigger volumes on it, and returns pointers to the
 * parts it made. Everything below the assembly is placed relative to the rim's centre. Both net
 * meshes come from the shape numbers alone and hold the same points in the same order, so an index
 * means the same point in either. The nets are made before the volumes because the goal and the
 * net's bottom are given pointers to them.
 */
#include "scenes/common/HoopBuilder.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/IntoHuan.h"
#include "game/hoop/OutTrigger.h"
#include "scenes/common/SceneCommon.h"

namespace swish {

namespace {

constexpr float TWO_PI = 6.2831853f;

// The point at angle a round a ring of the net.
Vector3 NetPoint(const HoopNetShape& shape, float radius, float y, float a) {
  if (shape.seamOnZ) return {radius * std::sin(a), y, radius * std::cos(a)};
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

GameObject& BuildRim(Scene& scene, GameObject& hoop, const HoopGeometry& g, const HoopLook& look) {
  GameObject& rim = scene.CreateObject("lanhuan", &hoop);
  rim.SetLayer(g.rimLayer);
  auto mesh = Mesh::Torus(g.rimRingRadius, g.rimTubeRadius, 32, 8);
  const bool tilted = g.rimRestTiltX != 0;
  if (tilted) {
    // The rest tilt is what the rim's shake returns to; the drawn ring is
    // turned back so that the tilt lays it flat again.
    const Quaternion tilt = Euler(g.rimRestTiltX, 0, 0);
    rim.transform().SetLocalRotation(tilt);
    const Quaternion untilt = glm::inverse(tilt);
    for (Vector3& v : mesh->vertices) v = untilt * v;
    for (Vector3& n : mesh->normals) n = untilt * n;
  }
  auto& view = rim.AddComponent<MeshRenderer>();
  view.mesh = mesh;
  view.material = look.rim;
  // The spheres are spaced evenly round the tube's centre line; with 8 of them they sit 45 degrees
  // apart. Each is as thick as the tube, so the gaps between them shrink as the count grows.
  for (int i = 0; i < g.rimSpheres; ++i) {
    const float a = TWO_PI * static_cast<float>(i) / static_cast<float>(g.rimSpheres);
    const float c = g.rimRingRadius * std::cos(a), s = g.rimRingRadius * std::sin(a);
    auto& sphere = rim.AddComponent<SphereCollider>();
    sphere.radius = g.rimTubeRadius;
    // The centres are not turned back as the mesh was: they are laid out upright in XY and rely on
    // the tilt to bring them into the horizontal plane. They therefore match the drawn ring at a
    // tilt of 90 degrees either way.
    sphere.center = tilted ? Vector3(c, s, 0) : Vector3(c, 0, s);
    sphere.material = g.rimSurface;
  }
  // The shake turns the rim every frame for half a second after each touch.
  MoveWithHoop(rim);
  return rim;
}

}  // namespace

HoopNetMeshes BuildHoopNets(const HoopGeometry& geometry) {
  const HoopNetShape& shape = geometry.net;
  // At least two rings, as t below divides by rings - 1, and at least three points, the fewest
  // that enclose an area.
  const int rings = shape.rings < 2 ? 2 : shape.rings;
  const int n = shape.pointsPerRing < 3 ? 3 : shape.pointsPerRing;
  const float step = TWO_PI / static_cast<float>(n);

  HoopNetMeshes m{std::make_shared<Mesh>(), std::make_shared<Mesh>()};
  m.visible->name = geometry.netName;
  m.visible->lines = true;
  m.logic->name = geometry.logicNetName;
  for (int r = 0; r < rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings - 1);
    const float radius = shape.topRadius + (shape.bottomRadius - shape.topRadius) * t;
    const float y = -shape.length * t;
    // Odd rings are turned by half a step: with 12 points the step is 30 degrees, so ring 1 starts
    // at 15.
    const float turn = static_cast<float>(r % 2) * 0.5f * step;
    for (int i = 0; i < n; ++i) {
      const float a = turn + step * static_cast<float>(i);
      const Vector3 p = NetPoint(shape, radius, y, a);
      // The two meshes must be filled in step, since the index pairs below are worked out once
      // from ring and point number.
      m.logic->vertices.push_back(p);
      m.visible->vertices.push_back(p);
      // Radius 1 at height 0 gives a unit vector pointing straight out from the axis; the net's
      // taper is not counted in.
      m.visible->normals.push_back(NetPoint(shape, 1, 0, a));
      m.visible->uv.emplace_back(static_cast<float>(i) / static_cast<float>(n), t);
    }
  }
  // Wraps a point number round its ring, for i from -n upwards. With n = 12, index(1, -1) is 12 +
  // 11 = 23 and index(1, 12) is 12 again.
  auto index = [n](int ring, int i) { return static_cast<uint32_t>(ring * n + (i + n) % n); };
  for (int r = 0; r + 1 < rings; ++r) {
    // Point i of an even ring lies between points i - 1 and i of the ring
    // below; of an odd ring, between i and i + 1.
    const int left = r % 2 == 0 ? -1 : 0;
    for (int i = 0; i < n; ++i)
      for (int k : {left, left + 1}) {
        // The mesh is in line mode, so indices go in pairs, one pair a cord. Each point sends two
        // cords down: with n = 12, point 0 of ring 0 joins points 23 and 12.
        m.visible->triangles.push_back(index(r, i));
        m.visible->triangles.push_back(index(r + 1, i + k));
      }
  }
  if (shape.hem)
    for (int i = 0; i < n; ++i) {
      m.visible->triangles.push_back(index(rings - 1, i));
      m.visible->triangles.push_back(index(rings - 1, i + 1));
    }
  return m;
}

HoopParts BuildHoop(Scene& scene, const HoopGeometry& geometry, const HoopLook& look,
                    const std::function<void(GameObject& hoop)>& fittings) {
  HoopParts parts;
  GameObject& hoop = scene.CreateObject(std::string(geometry.name));
  hoop.transform().SetPosition(geometry.rimCentre);
  parts.hoop = &hoop;
  parts.rim = &BuildRim(scene, hoop, geometry, look);
  if (fittings) fittings(hoop);

  // The logical net is never drawn: only its vertices are read.
  const HoopNetMeshes nets = BuildHoopNets(geometry);
  GameObject& net = scene.CreateObject(std::string(geometry.netName), &hoop);
  {
    auto& view = net.AddComponent<MeshRenderer>();
    view.mesh = nets.visible;
    view.material = look.net;
  }
  GameObject& logicNet = scene.CreateObject(std::string(geometry.logicNetName), &hoop);
  {
    // This renderer serves only as a holder for the mesh, and switching it off keeps the mesh
    // readable without drawing it.
    auto& data = logicNet.AddComponent<MeshRenderer>();
    data.mesh = nets.logic;
    data.SetEnabled(false);
  }
  parts.net = &net;
  parts.logicNet = &logicNet;

  auto volume = [&](const HoopVolume& v) -> GameObject& {
    return TriggerBox(scene, std::string(v.name), hoop, v.offset, v.size);
  };
  GameObject& ring = volume(geometry.ring);
  ring.AddComponent<IntoHuan>();
  GameObject& netVolume = volume(geometry.netVolume);
  netVolume.GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject& goalObj = volume(geometry.goal);
  auto& goal = goalObj.AddComponent<BasketballTrigger>();
  goal.netObject = &net;
  goal.logicMeshObj = &logicNet;
  GameObject& netBottom = volume(geometry.netBottom);
  netBottom.AddComponent<OutTrigger>().netObject = &net;
  parts.ring = &ring;
  parts.netVolume = &netVolume;
  parts.goal = &goalObj;
  parts.netBottom = &netBottom;

  // The rim got its body in BuildRim whether the hoop moves or not; the volumes get one only when
  // they travel with it.
  for (GameObject* v : {&ring, &netVolume, &goalObj, &netBottom}) {
    v->SetLayer(geometry.volumeLayer);
    if (geometry.moves) MoveWithHoop(*v);
  }
  scene.physics().IgnoreLayerCollision(geometry.rimLayer, geometry.volumeLayer);
  return parts;
}

// Kinematic and free of gravity, so the part goes where its transform is put and the simulation
// does not push it. A Rigidbody is added without looking for one already there, so call this once
// for a part.
void MoveWithHoop(GameObject& part) {
  auto& body = part.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
}

}  // namespace swish
