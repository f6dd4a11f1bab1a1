/*
 * Reads the settings file into a map from name to text and refuses the whole file on any fault.
 * LoadFile feeds Parse, and the start-up check, the asset checker and Current all go through
 * LoadFile, so they apply the same rules. Parse stops early only for malformed XML or a wrong
 * root; otherwise it gathers the faults of the whole file in one pass. Current keeps one set in
 * memory until the resources path changes.
 */
#include "progress/game_settings.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/data/asset_check.h"
#include "platform/data/numbers.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace sl {

namespace {

const char* const kRequired[] = {
    GameSettings::kPackageIdentifier, GameSettings::kStoreDetailsAddress,
    GameSettings::kDeveloperPageAddress, GameSettings::kSocialPageAddress};

// Whole-number settings and their ranges.
struct NumberRange {
  const char* name;
  int min, max;
};
// Both ends are allowed: a videoSeconds of 1 or 60 passes, 0 or 61 is a fault.
const NumberRange kNumbers[] = {{GameSettings::kRewardValue, 0, 100000},
                                {GameSettings::kOfflineVideoShows, 0, 1000},
                                {GameSettings::kVideoSeconds, 1, 60},
                                {GameSettings::kProbeTimeoutSeconds, 1, 60}};

// text must be the very string the document was parsed from, since the node's offset counts into
// it.
std::string At(const std::string& text, const std::string& file, const pugi::xml_node& node) {
  return file + ":" + std::to_string(LineOfOffset(text, node.offset_debug()));
}

}  // namespace

std::string GameSettings::Get(const std::string& name) const {
  auto it = values.find(name);
  return it == values.end() ? std::string() : it->second;
}

int GameSettings::GetInt(const std::string& name, int fallback) const {
  int v = 0;
  return ParseNumber(Get(name), v) ? v : fallback;
}

std::string GameSettings::StorePageAddress() const {
  return Get(kStoreDetailsAddress) + Get(kPackageIdentifier);
}

std::optional<GameSettings> GameSettings::Parse(const std::string& text, const std::string& file,
                                                std::vector<std::string>& faults) {
  pugi::xml_document doc;
  std::string error;
  if (!ParseXml(text, file, doc, error)) {
    faults.push_back(error);
    return std::nullopt;
  }
  // The caller's list may already hold faults, so success is judged by whether this call added
  // any, not by an empty list.
  const std::size_t before = faults.size();
  pugi::xml_node root = doc.document_element();
  if (std::string(root.name()) != kRoot) {
    faults.push_back(At(text, file, root) + ": the root must be <settings>, not <" + root.name() +
                     ">");
    return std::nullopt;
  }
  GameSettings settings;
  for (pugi::xml_node node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string(node.name()) != "setting") {
      faults.push_back(At(text, file, node) + ": <" + node.name() +
                       "> does not belong in the settings (only <setting>)");
      continue;
    }
    const std::string name = node.attribute("name").value();
    // An empty value passes here, as only a missing attribute is refused; the checks after the
    // loop decide which settings may not be empty.
    if (name.empty() || !node.attribute("value")) {
      faults.push_back(At(text, file, node) + ": a setting needs a name and a value");
      continue;
    }
    // emplace keeps the first value of a repeated name and reports false for the second, which is
    // how a duplicate is found.
    if (!settings.values.emplace(name, node.attribute("value").value()).second)
      faults.push_back(At(text, file, node) + ": setting \"" + name + "\" is given twice");
  }
  // A missing setting has no element of its own, so the fault is placed at the root's line.
  for (const char* name : kRequired)
    if (settings.Get(name).empty())
      faults.push_back(At(text, file, root) + ": setting \"" + name + "\" is missing or empty");
  // A probe without a marker would never find a connection.
  if ((settings.values.count(kProbeMarker) || !settings.Get(kProbeAddress).empty()) &&
      settings.Get(kProbeMarker).empty())
    faults.push_back(At(text, file, root) + ": setting \"" + kProbeMarker +
                     "\" is missing or empty (the connectivity probe looks for it)");
  for (const NumberRange& n : kNumbers) {
    auto it = settings.values.find(n.name);
    int v = 0;
    if (it != settings.values.end() && (!ParseNumber(it->second, v) || v < n.min || v > n.max))
      faults.push_back(At(text, file, root) + ": setting \"" + n.name +
                       "\" must be a whole number from " + std::to_string(n.min) + " to " +
                       std::to_string(n.max) + ", not \"" + it->second + "\"");
  }
  if (faults.size() != before) return std::nullopt;
  return settings;
}

std::optional<GameSettings> GameSettings::LoadFile(const std::string& path,
                                                   std::vector<std::string>& faults) {
  std::string text, error;
  if (!ReadTextFile(path, text, error)) {
    faults.push_back(error);
    return std::nullopt;
  }
  return Parse(text, path, faults);
}

// The reference stays valid for the run, but a change of root rewrites the object behind it, so
// copy a value that must outlast that.
const GameSettings& GameSettings::Current() {
  static std::string loadedPath;
  static GameSettings current;
  const std::string path = Resources::PathOf(kResource);
  if (path != loadedPath) {
    // Set before loading, so that a bad file is read and logged once, not on every call; a
    // repaired file at the same path is not noticed.
    loadedPath = path;
    std::vector<std::string> faults;
    if (auto s = LoadFile(path, faults)) {
      current = std::move(*s);
    } else {
      // Drops the former root's values, which would otherwise be served for this one.
      current = GameSettings{};
      for (const std::string& f : faults) Log::Error(f);
    }
  }
  return current;
}

bool CheckGameSettings(std::string& error) {
  std::vector<std::string> faults;
  if (GameSettings::LoadFile(Resources::PathOf(GameSettings::kResource), faults)) return true;
  error = faults.empty() ? "settings: unreadable" : faults.front();
  return false;
}

namespace {

void CheckSettingsFiles(AssetCheckContext&, const std::vector<AssetFile>& files,
                        std::vector<std::string>& problems) {
  if (files.size() > 1)
    problems.push_back(files[1].path + ": a second settings file (the game reads only one)");
  for (const AssetFile& file : files) {
    std::vector<std::string> faults;
    GameSettings::LoadFile(file.path, faults);
    problems.insert(problems.end(), faults.begin(), faults.end());
  }
}

// Initialising this constant runs the registration during static initialisation, with no call
// needed from elsewhere.
const bool registered = [] {
  RegisterAssetChecker({GameSettings::kRoot}, CheckSettingsFiles);
  return true;
}();

}  // namespace

}  // namespace sl
