// The real arcade scene "Scene1" in the real Bullet world, with play running,
// and helpers that throw through the swipe with pointer input.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/core/CoreFixture.h"
#include "game/core/Data.h"
#include "scenes/Scenes.h"

namespace swish::testing {

class MachineFixture : public CoreFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    CoreFixture::SetUp();
    RegisterScenes(engine());
    engine().LoadSceneNow("Scene1");
    Config::CurScreenMode = ScreenMode::Toulanji;
    Config::CurGameStatusMode = GameStatusMode::Play;
    Step(1);
    // The machine's physics is tested with only the balls a test throws: the
    // six balls the controller lays out for a new game go.
    std::vector<GameObject*> laid;
    scene().FindGameObjectsWithTag("basketball", laid);
    for (GameObject* ball : laid) scene().Destroy(ball);
    Step(1);
    spawnBase_ = pool().SpawnCount();
  }
  int Spawned() { return pool().SpawnCount() - spawnBase_; }
  int spawnBase_ = 0;

  Scene& scene() { return *engine().activeScene(); }
  ToulanjiShoot& shoot() { return *scene().Find("BallManager")->GetComponent<ToulanjiShoot>(); }
  ObjectPool& pool() { return *scene().Find("Balls")->GetComponent<ObjectPool>(); }
  GameObject& hoop() { return *shoot().netObj; }
  Vector3 RimCentre() { return scene().Find("lanhuan")->transform().position(); }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine().Frame(kDt);
  }

  // Takes a ball with a press at (x, y0) on empty space in the band, drags it
  // to (x, hold) and flicks up to (x + dx, release). Returns the thrown ball.
  GameObject* Throw(float x, float y0, float hold, float release, float dx = 0) {
    engine().input().QueuePress({x, y0});
    Step(1);
    GameObject* ball = shoot().GetBasketballObj();
    engine().input().QueueMove({x, hold});
    Step(1);
    engine().input().QueueRelease({x + dx, release});
    Step(1);
    return ball;
  }
  // The strong and the weak flick from the middle of the band.
  GameObject* StrongFlick(float x = 240) { return Throw(x, 250, 300, 560); }
  GameObject* WeakFlick(float x = 240) { return Throw(x, 250, 300, 330); }

  // Follows a thrown ball: where its centre first comes down through the
  // rim's plane, relative to the rim's centre (x, z), or none.
  struct Crossing {
    bool crossed = false;
    Vector2 offset{0};
    float maxHeight = -1e9f;
  };
  Crossing Follow(GameObject& ball, int frames) {
    Crossing c;
    Handle<GameObject> h = ball.handle();
    float lastY = ball.transform().position().y;
    for (int i = 0; i < frames && h; ++i) {
      Step(1);
      Vector3 p = h->transform().position();
      c.maxHeight = std::max(c.maxHeight, p.y);
      Vector3 rim = RimCentre();
      if (!c.crossed && lastY >= rim.y && p.y < rim.y) {
        c.crossed = true;
        c.offset = {p.x - rim.x, p.z - rim.z};
      }
      lastY = p.y;
    }
    return c;
  }
};

}  // namespace swish::testing
