/*
 * Reads the game's catalogues and gathers readable messages about what is wrong in them.
 * CatalogueFaults loads the text of each name and hands it to CatalogueTextFaults, which picks the
 * checker for that name. The XML checkers here share one path: Parse fills an Opened, RequireChild
 * finds the list or record, and the values are then tested one by one, with At putting the place
 * in front of the message. Faults are appended to one vector, so a bad value does not hide those
 * after it, while a document that fails to parse or lacks its main element ends that catalogue's
 * check.
 */
#include "match/catalogue_check.h"

#include <cmath>
#include <optional>

#include "ai/ai_info.h"
#include "ai/ai_level.h"
#include "platform/data/numbers.h"
#include "platform/resources.h"
#include "progress/catalogue_xml.h"
#include "progress/char_price_info.h"
#include "progress/skill_status_info.h"

namespace sl {
namespace {

// A catalogue's text and parsed document, kept together so faults can name the line.
struct Opened {
  std::string name;
  std::string file;
  std::string text;
  pugi::xml_document doc;
};

// Fills out before parsing, because the parse and the later line lookups both use the text stored
// there; the parameter is empty of use after the move. A failed parse adds exactly one message,
// and the callers then return without looking at any element.
bool Parse(const std::string& name, const std::string& file, std::string text, const char* root,
           Opened& out, std::vector<std::string>& faults) {
  out.name = name;
  out.file = file;
  out.text = std::move(text);
  std::string error;
  if (ParseCatalogue(name, out.file, out.text, root, out.doc, error) != CatalogueFault::None) {
    faults.push_back(error);
    return false;
  }
  return true;
}

// The node must come from c.doc: its offset is a position in c.text, which is turned into a line
// number for the message.
std::string At(const Opened& c, const pugi::xml_node& node) {
  return "catalogue \"" + c.name + "\" (" + c.file + ":" +
         std::to_string(LineOfOffset(c.text, node.offset_debug())) + "): ";
}

// When the child is missing, the fault is placed at the parent's line and an empty node comes
// back, which callers test before going on.
pugi::xml_node RequireChild(const Opened& c, const pugi::xml_node& parent, const char* name,
                            std::vector<std::string>& faults) {
  pugi::xml_node child = parent.child(name);
  if (!child) faults.push_back(At(c, parent) + "<" + parent.name() + "> has no <" + name + ">");
  return child;
}

// Every element `item` under `list` must hold a number of 0 or more; returns how many there are.
int CheckNumbers(const Opened& c, const pugi::xml_node& list, const char* item, bool whole,
                 const char* what, std::vector<std::string>& faults) {
  int count = 0;
  for (pugi::xml_node element : list.children(item)) {
    std::string text = element.text().get();
    std::optional<float> value;
    if (whole) {
      if (auto n = ParseInt(text)) value = static_cast<float>(*n);
    } else {
      value = ParseFloat(text);
    }
    // Messages count from 0, so the first element is called "skillCooldown 0".
    std::string which = std::string(item) + " " + std::to_string(count);
    if (!value)
      faults.push_back(At(c, element) + which + " is \"" + text + "\", not " + what);
    else if (*value < 0)
      faults.push_back(At(c, element) + which + " is " + text + ", below 0");
    // Faulty elements count too, so one bad value does not also cause a message about too few.
    ++count;
  }
  return count;
}

void CheckSkillInfo(const std::string& file, std::string text, std::vector<std::string>& faults) {
  Opened c;
  if (!Parse(SkillStatusInfo::kCatalogue, file, std::move(text), SkillStatusInfo::kRoot, c, faults))
    return;
  pugi::xml_node list = RequireChild(c, c.doc.document_element(), "skillCooldowns", faults);
  if (!list) return;
  int count = CheckNumbers(c, list, "skillCooldown", false, "a number of seconds", faults);
  // A slot's start: seconds left when the match begins, from 0 to its cooldown.
  for (pugi::xml_node element : list.children("skillCooldown")) {
    pugi::xml_attribute start = element.attribute("start");
    if (!start) continue;
    // A start that cannot be read becomes NaN, which the isfinite test below turns into a fault.
    const float value = AttributeFloat(start, NAN);
    // An unreadable cooldown becomes NaN as well. No comparison with NaN holds, so the start
    // passes the upper limit and the slot gets only the fault CheckNumbers already added. With a
    // cooldown of 5, a start of 5 passes and 5.5 does not.
    const float full = ParseFloat(element.text().get()).value_or(NAN);
    if (!(std::isfinite(value) && value >= 0 && !(value > full)))
      faults.push_back(At(c, element) + "start \"" + start.value() +
                       "\" is not a number of seconds from 0 to the slot's cooldown");
  }
  // Only too few is a fault; further entries are accepted, though their values are checked above.
  if (count < SkillStatusInfo::kCooldownCount) {
    faults.push_back(At(c, list) + "holds " + std::to_string(count) + " cooldowns, needs " +
                     std::to_string(SkillStatusInfo::kCooldownCount) +
                     " (three for the player's side, three for the opponents)");
  }
}

// Whole numbers of coins, 0 free; an opponent-only entry is never sold and holds the
// not-for-sale mark instead, which no other entry may hold.
void CheckPrices(const std::string& file, std::string text, int rosterSize,
                 std::vector<std::string>& faults) {
  Opened c;
  if (!Parse(CharPriceInfo::kCatalogue, file, std::move(text), CharPriceInfo::kRoot, c, faults))
    return;
  pugi::xml_node list = RequireChild(c, c.doc.document_element(), "characters", faults);
  if (!list) return;
  int count = 0;
  for (pugi::xml_node element : list.children("price")) {
    // The position in the list is the fighter's roster index, so a price left out in the middle
    // shifts all later ones to the wrong fighter.
    const int i = count++;
    const std::string text = element.text().get();
    const std::string which = "price " + RosterLabel(i);
    const std::optional<int> value = ParseInt(text);
    const std::string notForSale = std::to_string(kNotForSalePrice);
    // The order of these branches matters. Unreadable text goes first because the others read
    // *value, and the roster bound is tested before IsOpponentOnly is asked about i. Entries past
    // the roster belong to no fighter: they may hold the mark or any price from 0.
    if (!value) {
      faults.push_back(At(c, element) + which + " is \"" + text +
                       "\", not a whole number of coins");
    } else if (i < rosterSize && IsOpponentOnly(i)) {
      if (*value != kNotForSalePrice)
        faults.push_back(At(c, element) + which + " is " + text +
                         "; an opponent-only fighter is never sold, its price must be " +
                         notForSale + " (not for sale)");
    } else if (*value == kNotForSalePrice && i < rosterSize) {
      faults.push_back(At(c, element) + which + " is " + notForSale +
                       " (not for sale), but only opponent-only fighters are never sold");
    } else if (*value < 0 && *value != kNotForSalePrice) {
      faults.push_back(At(c, element) + which + " is " + text + ", below 0 (" + notForSale +
                       " alone means not for sale)");
    }
  }
  if (count < rosterSize) {
    faults.push_back(At(c, list) + "holds " + std::to_string(count) + " prices, the roster has " +
                     std::to_string(rosterSize) + " fighters");
  }
}

// Serves both the solo and the team tuning, which share a root and a record layout; name only
// tells them apart in the messages.
void CheckAiTuning(const std::string& name, const std::string& file, std::string text,
                   std::vector<std::string>& faults) {
  Opened c;
  if (!Parse(name, file, std::move(text), AiInfoContainer::kRoot, c, faults)) return;
  pugi::xml_node record = RequireChild(c, c.doc.document_element(), "aiInfo", faults);
  if (!record) return;
  // An absent field is allowed (it reads 0); a present one must hold a number.
  for (const AIInfoField& field : AIInfoFields()) {
    pugi::xml_node element = record.child(field.name);
    if (!element) continue;
    std::string text = element.text().get();
    std::optional<float> value;
    if (field.whole) {
      // Whole values are turned into float so that one range test serves both kinds of field.
      if (auto n = ParseInt(text)) value = static_cast<float>(*n);
    } else {
      value = ParseFloat(text);
    }
    if (!value) {
      faults.push_back(At(c, element) + field.name + " is \"" + text + "\", not " +
                       (field.whole ? "a whole number" : "a decimal number"));
    } else if (!(*value >= field.lo && *value <= field.hi)) {
      // The range test is written as a negation so that NaN, which fails both comparisons, is
      // reported too. Both ends of the range are allowed.
      faults.push_back(At(c, element) + field.name + " is " + FormatFloat(*value) +
                       "; it must be from " + FormatFloat(field.lo) + " to " +
                       FormatFloat(field.hi));
    }
  }
}

}  // namespace

const std::vector<std::string>& CatalogueNames() {
  // Built on the first call and kept for the rest of the run, so callers may hold the reference.
  // The order decides which fault CheckCatalogues reports first.
  static const std::vector<std::string> names = {
      SkillStatusInfo::kCatalogue, CharPriceInfo::kCatalogue, AiInfoContainer::kSoloCatalogue,
      AiInfoContainer::kTeamCatalogue, AiLevels::kCatalogue};
  return names;
}

std::vector<std::string> CatalogueTextFaults(const std::string& name, const std::string& file,
                                             const std::string& text, int rosterSize) {
  std::vector<std::string> faults;
  if (name == SkillStatusInfo::kCatalogue)
    CheckSkillInfo(file, text, faults);
  else if (name == CharPriceInfo::kCatalogue)
    CheckPrices(file, text, rosterSize, faults);
  else if (name == AiInfoContainer::kSoloCatalogue || name == AiInfoContainer::kTeamCatalogue)
    CheckAiTuning(name, file, text, faults);
  else if (name == AiLevels::kCatalogue) {
    std::string error;
    // The levels have their own reader, which hands back one message, so this catalogue adds at
    // most one fault.
    if (!AiLevels::LoadFromText(text, file, error)) faults.push_back(error);
  } else
    faults.push_back("catalogue \"" + name + "\" is not one of the game's catalogues");
  return faults;
}

std::vector<std::string> CatalogueFaults(int rosterSize) {
  std::vector<std::string> faults;
  for (const std::string& name : CatalogueNames()) {
    std::string file = Resources::PathOf(name);
    std::optional<std::string> text = Resources::LoadText(name);
    if (!text) {
      // A catalogue that cannot be loaded costs one message, and the remaining ones are still
      // checked.
      faults.push_back(MissingCatalogueMessage(name));
      continue;
    }
    for (std::string& fault : CatalogueTextFaults(name, file, *text, rosterSize))
      faults.push_back(std::move(fault));
  }
  return faults;
}

std::vector<std::string> CatalogueFaultsUnder(const std::string& assetsDir, int rosterSize) {
  // The readers find catalogues through the resources root; borrow it for the check.
  const std::string previous = Resources::Root();
  // previous is a copy, so it still holds the old root after this call. Until the root is put
  // back, other loads through Resources would look in assetsDir as well.
  Resources::SetRoot(assetsDir);
  std::vector<std::string> faults = CatalogueFaults(rosterSize);
  Resources::SetRoot(previous);
  return faults;
}

bool CheckCatalogues(std::string& error, int rosterSize) {
  // Every catalogue is checked even though only the first fault is kept. error is left untouched
  // when there is none.
  std::vector<std::string> faults = CatalogueFaults(rosterSize);
  if (faults.empty()) return true;
  error = faults.front();
  return false;
}

}  // namespace sl
