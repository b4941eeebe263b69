// Registers each camera of a scene by its object's name, leaves only the
// scene's main camera active, and switches to another camera by name.
//
// The registry is process-wide and never forgets a name: a scene loaded again
// finds its camera names taken and its cameras get numbered names ("Cam_1",
// "Cam_2", ...), the count going on across loads. Entries whose object is gone
// stay as taken names but are never switched to. Tests call ResetStatics().
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace swish {

class GameObject;
class Log;

class SecurityCamera : public Component {
 public:
  static constexpr std::string_view MAIN_CAMERA_NAME = "Main Camera";
  static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";
  // Puts a switched-to camera above every other camera.
  static constexpr float TOP_DEPTH = 999999;

  static std::map<std::string, Handle<GameObject>, std::less<>> Cameras;
  static Handle<GameObject> CurrentCamera;
  static int conflictCount;

  void Start() override;

  // Makes the camera registered under `newCamera` the only active one, drawn
  // on top. An unknown name or a camera whose object is gone is refused with
  // a warning and changes nothing; returns whether it switched.
  static bool ChangeCamera(std::string_view newCamera, Log& log);

  static void ResetStatics();

 private:
  void Register();
};

}  // namespace swish
