// The game's own settings file ("settings", assets/settings.xml): the store and social
// addresses, the package identifier and the services' identifiers, probe and tuning, so
// that no address or identifier is written into the code.
//   <settings>
//     <setting name="packageIdentifier" value="..."/>
//   </settings>
// Every setting is a name and a text value; names are unique. The four the menu needs must
// be present and not empty; other work may add its own. The services' whole-number settings
// may be left out (their defaults hold) but, when given, must lie in their range; a probe
// address needs a marker that is not empty.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct GameSettings {
  static constexpr char kResource[] = "settings";
  static constexpr char kRoot[] = "settings";
  static constexpr char kPackageIdentifier[] = "packageIdentifier";
  static constexpr char kStoreDetailsAddress[] = "storeDetailsAddress";  // the id is appended
  static constexpr char kDeveloperPageAddress[] = "developerPageAddress";
  static constexpr char kSocialPageAddress[] = "socialPageAddress";
  // Services.
  static constexpr char kGameId[] = "gameID";            // the advertising service's id
  static constexpr char kRewardValue[] = "rewardValue";  // coins of a menu video
  static constexpr char kOfflineVideoShows[] = "offlineVideoShows";
  static constexpr char kVideoSeconds[] = "videoSeconds";
  static constexpr char kProbeAddress[] = "probeAddress";
  static constexpr char kProbeMarker[] = "probeMarker";
  static constexpr char kProbeTimeoutSeconds[] = "probeTimeoutSeconds";
  static constexpr char kRemoveAdsProduct[] = "removeAdsProduct";
  static constexpr char kSecondProduct[] = "secondProduct";

  std::map<std::string, std::string> values;

  std::string Get(const std::string& name) const;  // empty when absent
  // A whole-number setting; fallback when absent (a bad one never passes Parse).
  int GetInt(const std::string& name, int fallback) const;
  // The game's own page in the store: the details address followed by the package id.
  std::string StorePageAddress() const;
  std::string DeveloperPageAddress() const { return Get(kDeveloperPageAddress); }
  std::string SocialPageAddress() const { return Get(kSocialPageAddress); }

  // Reads settings text; faults are "file:line: what", one each. Empty on any fault.
  static std::optional<GameSettings> Parse(const std::string& text, const std::string& file,
                                           std::vector<std::string>& faults);
  static std::optional<GameSettings> LoadFile(const std::string& path,
                                              std::vector<std::string>& faults);
  // The settings of the current resources root, read once per root. A missing or bad file
  // is logged (the start-up check stops the game before that) and reads as no settings.
  static const GameSettings& Current();
};

// True when the current root's settings file is sound; otherwise error holds its first fault.
bool CheckGameSettings(std::string& error);

}  // namespace sl
