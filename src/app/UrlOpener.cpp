/*
 * Each installer gives the engine's platform a function that receives an address: one rewrites it
 * through SystemAddress and passes it to SDL, the other only logs it.
 */
#include "app/UrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/Engine.h"
#include "game/screens/ExitUI.h"

namespace swish {

std::string SystemAddress(std::string_view url) {
#ifndef __ANDROID__
  if (url.starts_with("market:")) return std::string(ExitUI::PROJECT_PAGE);
#endif
  return std::string(url);
}

void InstallSystemUrlOpener(Engine& engine) {
  Log& log = engine.log();
  // The lambda holds the log by reference, so the log has to outlive the installed opener.
  engine.platform().SetUrlOpener([&log](const std::string& url) {
    const std::string address = SystemAddress(url);
    if (SDL_OpenURL(address.c_str()) != 0)
      log.Warning("OpenURL " + address + ": " + SDL_GetError());
    else
      log.Info("OpenURL " + address);
  });
}

void InstallLoggingUrlOpener(Engine& engine) {
  Log& log = engine.log();
  engine.platform().SetUrlOpener([&log](const std::string& url) {
    log.Info("OpenURL " + url + ": not opened without a window");
  });
}

}  // namespace swish
