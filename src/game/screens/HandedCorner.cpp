/*
 * Copies the left-handed setting into the object's UIAnchor on waking and again in every
 * LateUpdate; without an anchor it does nothing.
 */
#include "game/screens/HandedCorner.h"

#include "engine/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "game/core/PlayerPrefs.h"

namespace swish {

void HandedCorner::Awake() {
  Apply();
}

void HandedCorner::LateUpdate() {
  Apply();
}

void HandedCorner::Apply() {
  if (auto* anchor = gameObject().GetComponent<UIAnchor>())
    anchor->mirrorX = PlayerPrefs::Current().leftHanded;
}

}  // namespace swish
