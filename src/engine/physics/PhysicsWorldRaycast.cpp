// Ray casts: the world is synced first, so a collider game code just moved or
// enabled is hit where it now is.
#include <algorithm>

#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace swish {

// Bullet's closest hit, restricted to solid colliders (unless triggers are
// asked for) on the layers of the mask.
struct PhysicsWorld::Impl::RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* c = Resolve(r.m_collisionObject, child);
    if (!c || !(static_cast<unsigned>(layerMask) >> c->owner->gameObject().layer() & 1u))
      return m_closestHitFraction;
    collider = c->owner;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }

  int layerMask;
  bool hitTriggers;
  Collider* collider = nullptr;
};

bool PhysicsWorld::Impl::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                                 bool hitTriggers) {
  Sync();
  float length = glm::length(ray.direction);
  if (length <= 0 || !(maxDistance > 0)) return false;
  Vector3 dir = ray.direction / length;
  float distance = std::min(maxDistance, 1e6f);
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.origin + dir * distance);
  RayCallback cb(from, to, layerMask, hitTriggers);
  world.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  hit.collider = cb.collider;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
  hit.distance = cb.m_closestHitFraction * distance;
  return true;
}

}  // namespace swish
