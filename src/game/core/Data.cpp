/*
 * Renews the shared counters by assigning over them, keeping their address.
 */
#include "game/core/Data.h"

namespace swish {

Data Data::Current;

Data& Data::New() {
  Current = Data();
  return Current;
}

}  // namespace swish
