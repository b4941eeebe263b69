// The contest ball: its contact sounds, its spin from the throw until it
// reaches the net or the floor, its ground shadow, its place in the rack and
// its life time of 5 s after the shot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/AudioSystem.h"

namespace swish {

class AudioSource;
class SphereCollider;
class GameObject;

class BasketballDestory : public Component {
 public:
  static constexpr float LIFE_AFTER_SHOT = 5;
  // Above this height the ball is clear of the rack and turns solid.
  static constexpr float SOLID_HEIGHT = 0.5f;

  // 1-based place in the station's rack, set at the throw; 5 is the colour ball.
  int32_t curIndex = 0;
  std::shared_ptr<AudioClip> toulanClip, lanhuanClip, lanwangClip, lanbanClip, luodiClip;
  // The colour ball's own sparkle, heard over its throw and its net sound.
  std::shared_ptr<AudioClip> colorToulanClip, colorLanwangClip;
  // Prefab path of the ground shadow; the prefab's own height and rotation are
  // the shadow's.
  std::string shadowPre;
  // Weak: the rack change removes shadows by tag, before or after the ball.
  Handle<GameObject> shadowObj;
  bool isRotation = false;
  // Degrees per second.
  int32_t rotat = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnDestroy() override;

  // The ball and its shadow go LIFE_AFTER_SHOT seconds later.
  void DestoryTime();
  // 0 throw (also starts the spin), 1 rim, 2 net, 3 backboard, 4 floor. The
  // colour ball (curIndex 5) adds its own sparkle to the throw and the net.
  void PlaySound(int indexClip);
  bool IsColorBall() const { return curIndex == COLOR_INDEX; }
  static constexpr int32_t COLOR_INDEX = 5;

 private:
  void DestroyWithShadow();

  AudioSource* source_ = nullptr;
  SphereCollider* collider_ = nullptr;  // the ball's own, found at Start
  float shadowHeight_ = 0;
};

}  // namespace swish
