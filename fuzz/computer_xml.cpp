// The roster of computer opponents ("GameConfig/ThreePointComputerConfig"): any
// bytes give a list, empty when the table is not one; every name it gives can
// serve as a save key.
#include "FuzzSupport.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SaveRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  std::vector<ThreePointModel> list =
      DataManager::ParseThreePointData(fuzz::Bytes(data, size), &fuzz::QuietLog());
  fuzz::Check(list.size() <= size, "no more computers than bytes");
  for (const ThreePointModel& model : list) {
    fuzz::Check(SaveRecords::IsUsableParticipantName(model.playerName), "name is a usable key");
  }
  return 0;
}
