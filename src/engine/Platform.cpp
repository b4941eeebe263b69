/*
 * Records each opened address, then passes it to the opener if one is set.
 */
#include "engine/Platform.h"

namespace swish {

void Platform::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  if (opener_) opener_(url);
}

}  // namespace swish
