// The sizes of the collision configuration's own pools. Bullet's defaults,
// 4,096 contact manifolds and 4,096 pair algorithms, are written through at
// every world's creation (3 MB, a scene load's slowest step); the game's
// scenes hold a few dozen bodies. Past these, Bullet takes further blocks
// through bullet_memory's pool, so a full pool changes nothing but where the
// memory comes from.
#pragma once

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

namespace swish {

inline constexpr int COLLISION_POOL_SIZE = 256;

inline btDefaultCollisionConstructionInfo CollisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = COLLISION_POOL_SIZE;
  info.m_defaultMaxCollisionAlgorithmPoolSize = COLLISION_POOL_SIZE;
  return info;
}

}  // namespace swish
