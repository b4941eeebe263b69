/*
 * Gives the fuzz targets one log shared by all calls, a text view of raw input and an aborting
 * check.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace swish::fuzz {

Log& QuietLog() {
  // Built on the first call and never deleted, so the reference stays valid even during exit.
  static Log* log = [] {
    auto* quiet = new Log();
    quiet->SetEchoToStderr(false);
    return quiet;
  }();
  return *log;
}

std::string_view Bytes(const uint8_t* data, size_t size) {
  // Nothing is copied, so the view must not outlive the caller's buffer.
  return {reinterpret_cast<const char*>(data), size};
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace swish::fuzz
