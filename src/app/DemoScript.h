#pragma once

namespace swish {

// What `swish` plays without --headless until the window build exists; the
// same look around the home page as scripts/demo.swish.
extern const char* const DEMO_SCRIPT;

}  // namespace swish
