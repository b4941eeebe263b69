// The counters of the play that is running now. Exactly one Data is current;
// it exists from program start, so anything that reads it before a contest
// turn or an arcade game has been set up finds zeros rather than nothing.
#pragma once

#include <cstdint>

namespace swish {

struct Data {
  // The current counters. Renewed in place, so a reference taken earlier
  // never dangles (it reads the fresh counters).
  static Data Current;

  // Makes a fresh instance with every counter 0 the current one; the previous
  // counters are dropped.
  static Data& New();

  int32_t viewIndex = 0;
  int32_t totalNum = 0;
  int32_t curNum = 0;
  int32_t scoreNum = 0;
  int32_t shootNormalNum = 0;
  int32_t shootColorNum = 0;
  int32_t goalsNum = 0;
  int32_t continueNum = 0;
  int32_t progressNum = 0;
  int32_t second = 0;
};

}  // namespace swish
