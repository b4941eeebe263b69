// How the app opens the addresses the game asks for (the review dialog's
// store link, the contest's advert board). The game only names the address;
// the window build hands it to the system, and runs without a window only
// write it down, so that tests, bots and replays never start a browser.
#pragma once

#include <string>
#include <string_view>

namespace swish {

class Engine;

// What the system is asked to open for `url`. A store link ("market:") needs
// the phone's store app; a desktop has none, so it gets the game's page.
std::string SystemAddress(std::string_view url);

// Opens addresses with SDL's URL opener (the browser, or the phone's store
// app); an address the system cannot open is a logged warning.
void InstallSystemUrlOpener(Engine& engine);

// Logs each address and opens nothing.
void InstallLoggingUrlOpener(Engine& engine);

}  // namespace swish
