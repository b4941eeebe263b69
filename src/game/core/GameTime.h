// Game time is a sum of frame times, so an interval of an exact number of
// frames comes out a hair over or under its length, in whichever direction
// the rounding went. The rules' "more than S seconds" leaves that hair out:
// an exact second is not more than a second.
#pragma once

namespace swish {

inline bool MoreThan(double elapsed, double seconds) {
  constexpr double ROUNDING = 1e-6;  // far below any frame
  return elapsed > seconds + ROUNDING;
}

}  // namespace swish
