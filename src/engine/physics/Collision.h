// What physics reports to game code: contacts of a collision enter and the
// result of a ray cast. Plain data, valid for the duration of the call that
// receives it (the colliders themselves live until their objects are destroyed).
#pragma once

#include <array>

#include "engine/Math.h"

namespace swish {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point{0};
  // Points away from the other collider, towards the receiver.
  Vector3 normal{0};
  // Negative while the shapes overlap.
  float separation = 0;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
  // Velocity of the other body relative to the receiver just before the
  // contact began (a bounce has already changed the bodies' own velocities).
  Vector3 relativeVelocity{0};
  int contactCount = 0;
  std::array<ContactPoint, 4> contacts{};

  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
};

}  // namespace swish
