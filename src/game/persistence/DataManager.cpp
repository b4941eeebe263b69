/*
 * Reads the title and computer-player tables from XML resources into lists of models. Bind
 * supplies the resources and log, a Load method fetches the text, and the matching Parse method
 * opens the table, indexes its elements and reads them by number. A missing resource, bad XML or a
 * gap in the numbering gives an empty list, while a bad attribute is replaced by a default. The
 * single instance is created on first use under a mutex.
 */
#include "game/persistence/DataManager.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/SaveRecords.h"

namespace swish {

std::unique_ptr<DataManager> DataManager::instance;
std::mutex DataManager::syncRoot;

namespace {

// Both pointers are borrowed, so the bound objects must stay alive until ResetStatics clears them
// or Bind replaces them.
Resources* boundResources = nullptr;
Log* boundLog = nullptr;

void LogError(Log* log, const std::string& text) {
  if (log) log->Error(text);
}
void LogWarning(Log* log, const std::string& text) {
  if (log) log->Warning(text);
}

// Parses the document and selects its root; nothing (with an error naming the
// resource) when the text is not the table it should be.
std::optional<pugi::xml_node> OpenTable(pugi::xml_document& doc, std::string_view xml,
                                        std::string_view resource, const char* rootName, Log* log) {
  // load_buffer copies the text, so the nodes depend on doc and not on xml. The caller owns doc
  // and must keep it alive while it uses the returned root.
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    LogError(log, "DataManager: " + std::string(resource) + " is not well-formed XML (" +
                      parsed.description() + " at byte " + std::to_string(parsed.offset) + ")");
    return std::nullopt;
  }
  pugi::xml_node root = doc.child(rootName);
  if (!root) {
    LogError(log,
             "DataManager: " + std::string(resource) + " has no root element \"" + rootName + "\"");
    return std::nullopt;
  }
  return root;
}

// The numbered elements by name (the first of a name, as a child look-up would
// find it), so a long table is read in one pass.
struct Numbered {
  size_t count = 0;
  // The keys are views of names stored in the document, so the index must not outlive it.
  std::unordered_map<std::string_view, pugi::xml_node> byName;
};

Numbered IndexChildElements(pugi::xml_node root) {
  Numbered numbered;
  for (pugi::xml_node child : root.children()) {
    // Comments and other non-element nodes must not raise the count, since the parsers take it as
    // the highest number to look for.
    if (child.type() != pugi::node_element) continue;
    ++numbered.count;
    // try_emplace leaves an existing entry alone, which keeps the first element of a repeated
    // name, though the repeat still counts.
    numbered.byName.try_emplace(child.name(), child);
  }
  return numbered;
}

// Gives a null node, which tests as false, when the name is absent.
pugi::xml_node Find(const Numbered& numbered, const std::string& name) {
  auto it = numbered.byName.find(name);
  return it == numbered.byName.end() ? pugi::xml_node() : it->second;
}

// Reads a decimal attribute; a value that is no integer is logged and counts as absent.
int32_t ReadCount(pugi::xml_node element, const char* name, std::string_view resource, Log* log) {
  pugi::xml_attribute attribute = element.attribute(name);
  // An absent attribute is allowed and gives 0 without a warning; only text that does not parse is
  // logged.
  if (!attribute) return 0;
  if (auto value = NumberText::ParseInt32(attribute.value())) return *value;
  LogWarning(log, "DataManager: " + std::string(resource) + " " + element.name() + " has " + name +
                      "=\"" + attribute.value() + "\", which is not an integer; 0 is used");
  return 0;
}

}  // namespace

void DataManager::Bind(Resources& resources, Log& log) {
  boundResources = &resources;
  boundLog = &log;
}

// Destroys the instance, so references obtained from GetInstance are invalid afterwards, and Bind
// must run again before the next load.
void DataManager::ResetStatics() {
  std::lock_guard lock(syncRoot);
  instance.reset();
  boundResources = nullptr;
  boundLog = nullptr;
}

DataManager& DataManager::GetInstance() {
  std::lock_guard lock(syncRoot);
  // The check and the creation happen under one lock, so two threads making the first call cannot
  // create two instances.
  if (!instance) instance.reset(new DataManager());
  return *instance;
}

bool DataManager::HasInstance() {
  std::lock_guard lock(syncRoot);
  return instance != nullptr;
}

namespace {

std::optional<std::string> LoadResource(std::string_view resource) {
  // Without a Bind there is nothing to read from; the error then appears only if a log is bound,
  // because LogError ignores a null log.
  if (!boundResources) {
    LogError(boundLog, "DataManager: no resources to read " + std::string(resource) + " from");
    return std::nullopt;
  }
  std::optional<std::string> text = boundResources->LoadText(resource);
  if (!text) LogError(boundLog, "DataManager: resource " + std::string(resource) + " is missing");
  return text;
}

}  // namespace

// Nothing is cached: each call reads and parses the resource again.
std::vector<TitleModel> DataManager::LoadTitleModel() const {
  std::optional<std::string> text = LoadResource(TITLE_RESOURCE);
  if (!text) return {};
  return ParseTitleModel(*text, boundLog);
}

std::vector<ThreePointModel> DataManager::LoadThreePointData() const {
  std::optional<std::string> text = LoadResource(COMPUTER_RESOURCE);
  if (!text) return {};
  return ParseThreePointData(*text, boundLog);
}

// Takes the text directly, so it needs no bound resources, and a null log merely silences the
// messages.
std::vector<TitleModel> DataManager::ParseTitleModel(std::string_view xml, Log* log) {
  pugi::xml_document doc;
  auto root = OpenTable(doc, xml, TITLE_RESOURCE, "Title", log);
  if (!root) return {};
  std::vector<TitleModel> list;
  const Numbered numbered = IndexChildElements(*root);
  const size_t count = numbered.count;
  // Numbers start at 1 and decide the order, so item1 lands at index 0 wherever it stands in the
  // file. Each child element counts: item1 and item3 alone give a count of 2, and the search for
  // item2 fails.
  for (size_t k = 1; k <= count; ++k) {
    const std::string name = "item" + std::to_string(k);
    pugi::xml_node item = Find(numbered, name);
    if (!item) {
      LogError(log, "DataManager: " + std::string(TITLE_RESOURCE) + " has no " + name + " of " +
                        std::to_string(count) + " items");
      // Entries already read are dropped too, so callers get the whole table or an empty list.
      return {};
    }
    TitleModel model;
    // A missing title attribute leaves the model's own default in place.
    if (auto a = item.attribute("title")) model.title = a.value();
    if (auto a = item.attribute("title_en")) model.title_en = a.value();
    model.cup = ReadCount(item, "cup", TITLE_RESOURCE, log);
    list.push_back(std::move(model));
  }
  return list;
}

// Follows the same numbering rule as ParseTitleModel, with elements computer1, computer2 and so
// on; a bad name or count costs only that value, not the table.
std::vector<ThreePointModel> DataManager::ParseThreePointData(std::string_view xml, Log* log) {
  pugi::xml_document doc;
  auto root = OpenTable(doc, xml, COMPUTER_RESOURCE, "computers", log);
  if (!root) return {};
  std::vector<ThreePointModel> list;
  const Numbered numbered = IndexChildElements(*root);
  const size_t count = numbered.count;
  for (size_t k = 1; k <= count; ++k) {
    const std::string elementName = "computer" + std::to_string(k);
    pugi::xml_node computer = Find(numbered, elementName);
    if (!computer) {
      LogError(log, "DataManager: " + std::string(COMPUTER_RESOURCE) + " has no " + elementName +
                        " of " + std::to_string(count) + " computers");
      return {};
    }
    ThreePointModel model;
    // Built from the element's number, so fallback names differ from each other: computer3 becomes
    // "Computer3", with a capital letter.
    const std::string fallbackName = "Computer" + std::to_string(k);
    if (auto a = computer.attribute("playerName")) {
      model.playerName = a.value();
      // The name is also a save key and may enter the score history.
      if (!SaveRecords::IsUsableParticipantName(model.playerName)) {
        // NOLINTBEGIN(performance-inefficient-string-concatenation): once per bad entry, at load
        LogWarning(log, "DataManager: " + std::string(COMPUTER_RESOURCE) + " " + elementName +
                            " has the name \"" + model.playerName +
                            "\", which cannot be a player's key; " + fallbackName + " is used");
        // NOLINTEND(performance-inefficient-string-concatenation)
        model.playerName = fallbackName;
      }
    } else {
      // A missing name takes the fallback without a warning, unlike an unusable one.
      model.playerName = fallbackName;
    }
    model.shootNormalCount = ReadCount(computer, "shootNormalCount", COMPUTER_RESOURCE, log);
    model.shootColorCount = ReadCount(computer, "shootColorCount", COMPUTER_RESOURCE, log);
    model.highScore = ReadCount(computer, "highScore", COMPUTER_RESOURCE, log);
    // Must stay after the three reads above, so that the counts are in the model when it runs.
    model.DeriveFromCounts();
    list.push_back(std::move(model));
  }
  return list;
}

}  // namespace swish
