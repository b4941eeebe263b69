// The short click every button of a screen makes when it is clicked (a tap let
// go over it, or a click by name), while the stored sound setting is on, at
// the player's effects volume and the listener's. It plays on a voice of its
// own, named in the trace by the button that was clicked.
#pragma once

#include <memory>

#include "engine/ui/Widget.h"

namespace swish {

struct AudioClip;

class ButtonClickSound : public ButtonClickListener {
 public:
  // Set in the scene.
  std::shared_ptr<AudioClip> clickClip;

  void OnButtonClick(Button& button) override;

 private:
  int voice_ = 0;
};

}  // namespace swish
