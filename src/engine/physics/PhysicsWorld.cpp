#include "engine/physics/PhysicsWorld.h"

namespace swish {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) { (void)scene_; }
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float /*dt*/) {}

}  // namespace swish
