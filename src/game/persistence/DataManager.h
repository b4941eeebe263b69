// Reads the two content tables packaged with the game, the epithet ladder and the
// roster of computer opponents, into fresh lists of records on every call.
//
// A table that is missing or not well formed is logged as an error naming the
// resource and gives an empty list; callers cope with an empty list.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "game/persistence/ThreePointModel.h"
#include "game/persistence/TitleModel.h"

namespace swish {

class Log;
class Resources;

class DataManager {
 public:
  static constexpr std::string_view TITLE_RESOURCE = "GameConfig/TitleConfig";
  static constexpr std::string_view COMPUTER_RESOURCE = "GameConfig/ThreePointComputerConfig";

  // The resources and log the manager reads through; the app binds them at
  // start-up. Unbound, every table is empty.
  static void Bind(Resources& resources, Log& log);
  static void ResetStatics();

  static DataManager& GetInstance();
  static bool HasInstance();

  std::vector<TitleModel> LoadTitleModel() const;
  std::vector<ThreePointModel> LoadThreePointData() const;

  // The same parsing on a given text, for a caller that has its own services.
  static std::vector<TitleModel> ParseTitleModel(std::string_view xml, Log* log);
  static std::vector<ThreePointModel> ParseThreePointData(std::string_view xml, Log* log);

 private:
  DataManager() = default;

  static std::unique_ptr<DataManager> instance;
  static std::mutex syncRoot;
};

}  // namespace swish
