// What the device offers the game: the persistent data folder, the device's
// identifier, the screen, the sleep timeout, opening a URL, quitting.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace swish {

// Insets in pixels from each edge of the screen that rounded corners, camera
// cut-outs and system bars take; corner and top buttons stay inside them.
struct SafeArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeArea&) const = default;
};

struct PlatformSettings {
  std::string dataFolder;  // persistent data; created on first use
  std::string deviceId;
  int screenWidth = 480;
  int screenHeight = 800;
};

class Platform {
 public:
  explicit Platform(PlatformSettings settings) : settings_(std::move(settings)) {}

  const std::string& persistentDataPath() const { return settings_.dataFolder; }
  const std::string& deviceUniqueIdentifier() const { return settings_.deviceId; }
  int screenWidth() const { return settings_.screenWidth; }
  int screenHeight() const { return settings_.screenHeight; }
  void SetScreenSize(int width, int height) {
    settings_.screenWidth = width;
    settings_.screenHeight = height;
  }
  const SafeArea& safeArea() const { return safeArea_; }
  void SetSafeArea(SafeArea area) { safeArea_ = area; }
  void SetDataFolder(std::string folder) { settings_.dataFolder = std::move(folder); }
  void SetDeviceId(std::string id) { settings_.deviceId = std::move(id); }

  // Negative values are the platform's special settings (-1: never sleep).
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int value) { sleepTimeout_ = value; }

  // Opens the address in the system's browser through the back end's opener;
  // every address is also kept for tests.
  void OpenURL(const std::string& url);
  void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  PlatformSettings settings_;
  SafeArea safeArea_;
  int sleepTimeout_ = -2;  // the system's setting
  std::function<void(const std::string&)> opener_;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
};

}  // namespace swish
