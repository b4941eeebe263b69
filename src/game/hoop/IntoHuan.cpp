/*
 * Enables the box collider on the sibling named "Into" when an object tagged basketball enters
 * this trigger. The sibling is looked up through the parent on each entry; if a link is missing,
 * an error is logged instead.
 */
#include "game/hoop/IntoHuan.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace swish {

void IntoHuan::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("basketball")) return;
  Transform* parent = transform().parent();
  Transform* into = parent ? parent->Find("Into") : nullptr;
  auto* box = into ? into->gameObject().GetComponent<BoxCollider>() : nullptr;
  if (!box) {
    engine().log().Error("IntoHuan on \"" + gameObject().name() +
                         "\": no sibling \"Into\" with a box collider to arm");
    return;
  }
  box->SetEnabled(true);
}

}  // namespace swish
