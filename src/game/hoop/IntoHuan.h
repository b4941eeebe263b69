// The ring-entry trigger: a ball passing the ring arms the net volume "Into"
// (a sibling under the hoop), which starts disabled.
#pragma once

#include "engine/Component.h"

namespace swish {

class IntoHuan : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace swish
