// The epithet ladder ("GameConfig/TitleConfig"): any bytes give a list, empty
// when the table is not one.
#include "FuzzSupport.h"
#include "game/persistence/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  std::vector<TitleModel> list =
      DataManager::ParseTitleModel(fuzz::Bytes(data, size), &fuzz::QuietLog());
  fuzz::Check(list.size() <= size, "no more items than bytes");
  return 0;
}
