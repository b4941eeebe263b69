// One Bullet world per scene. Colliders and rigid bodies register themselves
// when they wake. Step advances the world in sub-steps and reports trigger and
// collision events to the components of both objects after the whole step,
// never from inside Bullet.
//
// One Step(dt):
//   1. sync: colliders and bodies that game code enabled, disabled, resized,
//      moved, teleported or retuned since the last step are brought up to date;
//   2. sub-steps of about subStep() seconds, each: frozen axes and drag applied
//      to the velocities, one Bullet step, pair bookkeeping (triggers are
//      checked after every sub-step so a fast ball cannot skip a thin volume);
//   3. dynamic bodies write their poses into their Transforms;
//   4. events go out in the order the pairs began.
//
// Events: a pair begins when a manifold point of the two colliders reaches
// separation <= 0 (Bullet also keeps points at a small positive distance;
// counting those would report balls that only graze a volume) and ends when
// Bullet holds no point for it any more. A pair with a trigger reports
// OnTriggerEnter / OnTriggerExit; two solid colliders with at least one dynamic
// body report OnCollisionEnter. Each event goes to the enabled components of
// the collider's object and, if different, of its Rigidbody's object, while the
// object is still alive and active: a handler that destroys or hides an object
// stops later events reaching it. A collider that leaves the world (disabled,
// hidden, destroyed) ends its pairs without an exit.
#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/physics/Collision.h"

namespace swish {

class Collider;
class Rigidbody;
class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of `dt` seconds.
  void Step(float dt);

  Vector3 gravity() const;
  void SetGravity(Vector3 g);  // (0, -9.81, 0) by default
  float subStep() const;
  void SetSubStep(float seconds);  // 1/120 s by default

  // Closest collider along the ray within maxDistance whose object's layer is
  // in layerMask (bit n = layer n). Triggers are skipped unless hitTriggers:
  // the game's ray casts pick solid things (balls lying in the machine, boards).
  // A ray that starts inside a collider does not hit that collider.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = ~0,
               bool hitTriggers = false);

  // Every layer collides with every other unless told otherwise here. Takes
  // effect for pairs that begin afterwards.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // How many objects Bullet holds (each static collider, each body, each
  // trigger that follows a body): for watching that long play leaks none.
  int BulletObjectCount() const;

  // The world's inside, through which colliders and bodies enter and leave
  // it; defined in engine/physics/internal/PhysicsWorldImpl.h, which only the
  // engine includes.
  struct Impl;

 private:
  Scene& scene_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace swish
