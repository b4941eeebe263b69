/*
 * Keeps a static table from camera names to object handles, and one handle to the camera in use.
 * Each camera enters itself on Start and switches itself off unless it is the scene's main one.
 * ChangeCamera later looks a name up and moves the active state across, so a camera must have
 * started before it can be switched to.
 */
#include "game/dressing/SecurityCamera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace swish {

std::map<std::string, Handle<GameObject>, std::less<>> SecurityCamera::Cameras;
Handle<GameObject> SecurityCamera::CurrentCamera;
int SecurityCamera::conflictCount = 0;

void SecurityCamera::Start() {
  Register();
}

void SecurityCamera::Register() {
  GameObject& object = gameObject();
  Log& log = engine().log();
  // The tag rule looks at the name the scene gave, so the main camera of a
  // scene loaded again keeps its tag after being renamed.
  const std::string givenName = object.name();

  if (Cameras.contains(givenName)) {
    std::string candidate;
    do {
      // One count serves every name: after a second Cam becomes Cam_1, a second Gate becomes
      // Gate_2. The loop goes on while a candidate is itself taken.
      ++conflictCount;
      candidate = givenName + "_" + std::to_string(conflictCount);
    } while (Cameras.contains(candidate));
    log.Warning("SecurityCamera: cameras must have unique names; " + givenName + " was renamed " +
                candidate + " automatically");
    object.SetName(candidate);
  }

  if (object.CompareTag(MAIN_CAMERA_TAG) && givenName != MAIN_CAMERA_NAME) {
    log.Warning("SecurityCamera: " + givenName +
                " is tagged MainCamera but may duplicate the default main camera; its tag "
                "is reset");
    object.SetTag("Untagged");
  }

  // Uses the name after a rename, so an earlier camera's entry is not overwritten.
  Cameras.insert_or_assign(object.name(), object.handle());

  Camera* main = Camera::main(scene());
  if (main != nullptr && &main->gameObject() == &object)
    CurrentCamera = object.handle();
  else
    object.SetActive(false);
}

bool SecurityCamera::ChangeCamera(std::string_view newCamera, Log& log) {
  auto it = Cameras.find(newCamera);
  GameObject* target = it != Cameras.end() ? it->second.get() : nullptr;
  if (target == nullptr) {
    log.Warning("SecurityCamera: no camera " + std::string(newCamera) +
                (it != Cameras.end() ? " any more" : " is registered"));
    return false;
  }
  // The old camera goes off first, so switching to the camera already in use leaves it on.
  if (GameObject* current = CurrentCamera.get()) current->SetActive(false);
  target->SetActive(true);
  CurrentCamera = target->handle();
  if (auto* camera = target->GetComponent<Camera>()) camera->depth = TOP_DEPTH;
  return true;
}

void SecurityCamera::ResetStatics() {
  Cameras.clear();
  CurrentCamera.reset();
  conflictCount = 0;
}

}  // namespace swish
