// One Bullet world per scene. Colliders and rigid bodies register themselves
// here; Step advances the world and reports trigger and collision enters to the
// components of both objects after the step.
#pragma once

namespace swish {

class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of `dt` seconds.
  void Step(float dt);

 private:
  Scene& scene_;
};

}  // namespace swish
