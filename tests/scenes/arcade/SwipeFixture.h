// A small stage for the arcade swipe: a camera at the origin looking along +Z,
// the pool "Balls" of free-floating test balls, and the controller on
// "BallManager". Balls on layer 10 tagged "basketball", like the machine's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/core/CoreFixture.h"
#include "game/core/Data.h"
#include "game/hoop/ToulanBasketball.h"

namespace swish::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class SwipeFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Build(480, 800, 4);
  }

  void Build(int width, int height, int poolCap) {
    Restart();
    engine_->platform().SetScreenSize(width, height);
    engine_->resources().RegisterPrefab("testBall", [](Scene& s) -> GameObject& {
      GameObject& b = s.CreateObject("ball");
      b.SetTag("basketball");
      b.SetLayer(10);
      b.AddComponent<Rigidbody>().useGravity = false;
      b.AddComponent<SphereCollider>().radius = 0.12f;
      b.AddComponent<ToulanBasketball>();
      return b;
    });
    engine_->scenes().Register("Swipe", [poolCap](Scene& s) {
      GameObject& cam = s.CreateObject("Main Camera");
      cam.SetTag("MainCamera");
      cam.AddComponent<Camera>().nearClipPlane = 0.05f;
      GameObject& pool = s.CreateObject("Balls");
      pool.transform().SetPosition({0, -5, 5});
      pool.AddComponent<ObjectPool>().AddItem("ball", "testBall", poolCap);
      GameObject& manager = s.CreateObject("BallManager");
      manager.SetTag("BallManager");
      manager.AddComponent<ToulanjiShoot>();
    });
    engine_->LoadSceneNow("Swipe");
    Config::CurGameStatusMode = GameStatusMode::Play;
    engine_->Frame(kFrame);
    ClearLaidBalls();
  }

  // The controller lays out a new game's balls when it starts; the swipe is
  // tested on an empty stage, so they go, and spawns count from here.
  void ClearLaidBalls() {
    std::vector<GameObject*> laid;
    scene().FindGameObjectsWithTag("basketball", laid);
    for (GameObject* ball : laid) scene().Destroy(ball);
    engine_->Frame(kFrame);
    spawnBase_ = pool().SpawnCount();
  }
  int Spawned() { return pool().SpawnCount() - spawnBase_; }
  int spawnBase_ = 0;

  Scene& scene() { return *engine_->activeScene(); }
  ToulanjiShoot& shoot() { return *scene().Find("BallManager")->GetComponent<ToulanjiShoot>(); }
  ObjectPool& pool() { return *scene().Find("Balls")->GetComponent<ObjectPool>(); }
  Camera& camera() { return *Camera::main(scene()); }

  void Press(Vector2 p) {
    engine().input().QueuePress(p);
    engine().Frame(kFrame);
  }
  void Move(Vector2 p, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine().input().QueueMove(p);
      engine().Frame(kFrame);
    }
  }
  void Release(Vector2 p) {
    engine().input().QueueRelease(p);
    engine().Frame(kFrame);
  }
  // Press, one frame held at `hold`, release at `end`.
  void Swipe(Vector2 start, Vector2 hold, Vector2 end) {
    Press(start);
    Move(hold);
    Release(end);
  }

  // A ball lying where the screen point `px` looks, `depth` in front.
  GameObject& LayBall(Vector2 px, float depth = 2) {
    GameObject* b = engine().resources().Instantiate(scene(), "testBall");
    b->transform().SetPosition(camera().ScreenToWorldPoint(Vector3(px, depth)));
    engine().Frame(kFrame);
    return *b;
  }
};

}  // namespace swish::testing
