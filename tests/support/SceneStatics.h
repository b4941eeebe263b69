// The process-wide state the court and the save store keep between tests.
#pragma once

namespace swish::testing {

// Resets the configuration, the save store, the content tables, the goal and
// out triggers' counters and the security camera.
void ResetCourtStatics();

}  // namespace swish::testing
