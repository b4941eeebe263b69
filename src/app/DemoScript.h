#pragma once

namespace swish {

// The built-in demo: a look around the home page that `--autoplay` plays and
// the offscreen tour of a bare `swish` with no display starts with. It is
// scripts/demo.swish, compiled in at build time, and ends with the back key,
// which asks the host to end the app.
extern const char* const DEMO_SCRIPT;

}  // namespace swish
