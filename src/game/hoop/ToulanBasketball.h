// The arcade ball: its contact sounds and the two flags of the streak, one
// report per throw when it gets back to the machine's bottom.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioSystem.h"

namespace swish {

class AudioSource;

class ToulanBasketball : public Component {
 public:
  // Thrown from below the machine's front edge; above this it is clear of it.
  static constexpr float SOLID_HEIGHT = 0.85f;

  // Thrown and not yet back at the machine's bottom.
  bool isHitButtom = false;
  // Went through the net since its throw.
  bool isInLanwang = false;
  // The arcade game it was last thrown in (the controller's gameNumber); 0
  // while it has never been thrown.
  int throwGame = 0;
  std::shared_ptr<AudioClip> twoPointClip, lanhuanClip, lanwangClip;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  // 0 throw, 1 rim, 2 net.
  void PlaySound(int indexClip);

 private:
  AudioSource* source_ = nullptr;
};

}  // namespace swish
