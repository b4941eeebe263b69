// The save table's plaintext ("key : value : System.Int32 ; ..."), parsed on its
// own. Whatever it holds, the entries that were read are written back as a
// clean text that parses to the same table.
#include <string>

#include "FuzzSupport.h"
#include "game/persistence/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  GameData::ResetStatics();
  GameData::Deserialize(fuzz::Bytes(data, size));
  const std::string first = GameData::Serialize();
  GameData::ResetStatics();
  fuzz::Check(GameData::Deserialize(first) == 0, "the written table parses clean");
  fuzz::Check(GameData::Serialize() == first, "the written table parses to itself");
  GameData::ResetStatics();
  return 0;
}
