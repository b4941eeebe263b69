// The hoop of both the machine and the court, built by one function from its
// geometry: an assembly object at the rim's centre that carries the rim "lanhuan"
// (a ring of small spheres, all on one object so that every touch reaches the
// rim's shake), the visible net and the logical net it follows, and the four
// volumes that watch the balls go through: the ring volume, which arms the net
// volume "Into", the net volume itself, the goal volume and the net's bottom.
//
// Each scene gives its hoop as data (its numbers were tuned with the real
// Bullet world, tests/court and tests/arcade), its two materials and the
// fittings it hangs on the assembly between the rim and the nets (board,
// bracket); it adds its own rim shake and wires the goal's feedback.
//
// The rim is a kinematic body, and so is every volume of a hoop that moves in
// play: Bullet keeps a moving body in its broadphase at no cost, while every
// move of a static object takes it out of its static tree. The rim and the
// volumes sit on layers that do not meet: the volumes only look for balls, and
// the rim would otherwise be tested against them at each sub-step.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "engine/physics/Collider.h"

namespace swish {

class GameObject;
class Material;
class Mesh;
class Scene;

// The layers of every hoop's rim and of its volumes, which do not meet.
inline constexpr int HOOP_RIM_LAYER = 12;
inline constexpr int HOOP_VOLUME_LAYER = 13;

// A trigger box of the hoop, placed from the rim's centre.
struct HoopVolume {
  std::string_view name;
  Vector3 offset;
  Vector3 size;
};

// The nets: rings of points from the rim down, every other ring turned by half
// a mesh so that the cords cross in diamonds. The visible net is drawn as lines
// between the logical net's points.
struct HoopNetShape {
  int rings;
  int pointsPerRing;
  float topRadius;
  float bottomRadius;
  float length;
  // Where each ring's first point lies: on the hoop's +z axis with the points
  // running round towards +x, or on +x running towards +z.
  bool seamOnZ;
  // The bottom ring is drawn closed, as a hem.
  bool hem;
};

struct HoopGeometry {
  // The assembly object.
  std::string_view name;
  // The rim's centre (the middle of its tube), world coordinates.
  Vector3 rimCentre;
  // The tube's centre line, from the rim's centre.
  float rimRingRadius;
  float rimTubeRadius;
  int rimSpheres;
  PhysicsMaterial rimSurface;
  // The rim's rest tilt about x, degrees. A tilted rim is modelled upright in
  // its local XY plane, like the modelled ring it stands for, and the tilt
  // lays it flat; with no tilt it is modelled flat.
  float rimRestTiltX;
  int rimLayer;
  std::string_view netName;
  std::string_view logicNetName;
  HoopNetShape net;
  // The net volume starts switched off; the ring volume switches it on.
  HoopVolume ring;
  HoopVolume netVolume;
  HoopVolume goal;
  HoopVolume netBottom;
  int volumeLayer;
  // The whole assembly moves in play, volumes and all.
  bool moves;

  float rimInnerRadius() const { return rimRingRadius - rimTubeRadius; }
};

struct HoopLook {
  std::shared_ptr<Material> rim;
  std::shared_ptr<Material> net;
};

struct HoopParts {
  GameObject* hoop = nullptr;
  GameObject* rim = nullptr;
  GameObject* net = nullptr;
  GameObject* logicNet = nullptr;
  GameObject* ring = nullptr;
  GameObject* netVolume = nullptr;
  GameObject* goal = nullptr;
  GameObject* netBottom = nullptr;
};

struct HoopNetMeshes {
  std::shared_ptr<Mesh> visible;
  std::shared_ptr<Mesh> logic;
};

// Both nets in the hoop's local space, the rim's centre at the origin, named
// after their objects. Every visible vertex sits on exactly one logical point.
HoopNetMeshes BuildHoopNets(const HoopGeometry& geometry);

// Builds the hoop; `fittings` adds the scene's own parts to the assembly right
// after the rim.
HoopParts BuildHoop(Scene& scene, const HoopGeometry& geometry, const HoopLook& look,
                    const std::function<void(GameObject& hoop)>& fittings = {});

// Gives a solid part of a moving hoop (its board) a kinematic body of its own.
void MoveWithHoop(GameObject& part);

}  // namespace swish
