// A scene with nothing in it, and helpers that put balls and boxes into it
// after it has been built (so their components wake at once).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace swish::testing {

// Writes every event its object receives as "enter:Other", "exit:Other",
// "hit:Other".
class EventLog : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { Add("enter:", other); }
  void OnTriggerExit(Collider& other) override { Add("exit:", other); }
  void OnCollisionEnter(const Collision& c) override {
    // Keeps only the latest collision, so a test that needs an earlier one must read it before the
    // next hit.
    last = c;
    Add("hit:", *c.collider);
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : events) n += e == entry;
    return n;
  }
  std::vector<std::string> events;
  Collision last;

 private:
  void Add(const char* kind, Collider& other) {
    // The name is copied now, so the entry stays readable after the other object is destroyed. It
    // is the name of the object holding the collider, which may be a child of the body.
    events.push_back(kind + other.gameObject().name());
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Empty", [](Scene&) {});
    // The scene has to be loaded before activeScene() is read, since the helpers below build
    // straight into that pointer.
    engine.LoadSceneNow("Empty");
    scene = engine.activeScene();
  }

  GameObject& Ball(const std::string& name, Vector3 position, Vector3 velocity = Vector3(0),
                   bool gravity = false, float radius = 0.12f) {
    GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition(position);
    auto& body = o.AddComponent<Rigidbody>();
    body.useGravity = gravity;
    body.mass = 0.6f;
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.radius = radius;
    body.SetVelocity(velocity);
    o.AddComponent<EventLog>();
    return o;
  }

  GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false,
                  GameObject* parent = nullptr) {
    GameObject& o = scene->CreateObject(name, parent);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    // Full extents, not halves: a floor at y = -0.5 with height 1 has its top at y = 0.
    box.size = size;
    box.isTrigger = trigger;
    o.AddComponent<EventLog>();
    return o;
  }

  // A kinematic ring of small spheres lying flat, like the court's rim.
  GameObject& Ring(const std::string& name, Vector3 position, float radius = 0.27f,
                   int spheres = 16) {
    GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition(position);
    for (int i = 0; i < spheres; ++i) {
      // Radians, stopping one step short of the full turn so that no sphere lies on the first.
      // With 16 spheres the step is 22.5 degrees, and i = 4 puts a centre at about (0, 0, radius).
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(spheres);
      auto& sphere = o.AddComponent<SphereCollider>();
      sphere.radius = 0.02f;
      sphere.center = {radius * std::cos(a), 0, radius * std::sin(a)};
    }
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    o.AddComponent<EventLog>();
    return o;
  }

  // Neither lookup checks for null: the object must have an EventLog for this one and a Rigidbody
  // for Body(), which Box() doesn't add.
  static EventLog& Log(GameObject& o) { return *o.GetComponent<EventLog>(); }
  static Rigidbody& Body(GameObject& o) { return *o.GetComponent<Rigidbody>(); }

  void Run(int frames) {
    // Fixed steps keep results independent of the machine's speed; 60 frames are one simulated
    // second.
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  }

  PhysicsWorld& physics() { return scene->physics(); }

  Engine engine;
  Scene* scene = nullptr;
};

}  // namespace swish::testing
