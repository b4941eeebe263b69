/*
 * Gives the compiled-in demo text its program-wide name, DEMO_SCRIPT.
 */
#include "app/DemoScript.h"

#include "app/DemoScriptText.h"

namespace swish {

const char* const DEMO_SCRIPT = DEMO_SCRIPT_TEXT;

}  // namespace swish
