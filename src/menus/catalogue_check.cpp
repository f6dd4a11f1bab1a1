/*
 * Checks the skill, price and two AI tuning catalogues and gathers readable faults instead of
 * stopping at the first. Each check opens its file with Open, finds the container element with
 * RequireChild and then tests the values inside; if either of the first two steps fails, that
 * check ends and the next catalogue is still examined. Messages about an element start with the
 * text from At, which names the catalogue, file and line. CheckCatalogues reduces the list to a
 * yes or no and its first fault.
 */
#include "menus/catalogue_check.h"

#include <optional>

#include "ai/ai_info.h"
#include "menus/catalogue_xml.h"
#include "menus/char_price_info.h"
#include "menus/skill_status_info.h"
#include "platform/resources.h"

namespace sl {
namespace {

// A catalogue's text and parsed document, kept together so faults can name the line.
struct Opened {
  std::string name;
  std::string file;
  std::string text;
  pugi::xml_document doc;
};

// Returns true with a parsed document, or false after adding one fault, in which case the caller
// must not use the document.
bool Open(const std::string& name, const char* root, Opened& out,
          std::vector<std::string>& faults) {
  out.name = name;
  out.file = Resources::PathOf(name);
  std::optional<std::string> text = Resources::LoadText(name);
  std::string error;
  if (!text) {
    faults.push_back("catalogue \"" + name + "\" is missing: " + out.file + " cannot be read");
    return false;
  }
  // Stored before parsing so that the parser's offsets and the line lookup in At refer to the same
  // text.
  out.text = std::move(*text);
  if (ParseCatalogue(name, out.file, out.text, root, out.doc, error) != CatalogueFault::None) {
    faults.push_back(error);
    return false;
  }
  return true;
}

std::string At(const Opened& c, const pugi::xml_node& node) {
  return "catalogue \"" + c.name + "\" (" + c.file + ":" +
         std::to_string(LineOfOffset(c.text, node.offset_debug())) + "): ";
}

// Returns an empty node when the child is absent, which callers test before going on. The fault
// gives the parent's line, since the missing child has none.
pugi::xml_node RequireChild(const Opened& c, const pugi::xml_node& parent, const char* name,
                            std::vector<std::string>& faults) {
  pugi::xml_node child = parent.child(name);
  if (!child) faults.push_back(At(c, parent) + "<" + parent.name() + "> has no <" + name + ">");
  return child;
}

// Every element `item` under `list` must hold a number of 0 or more; returns how many there are.
int CheckNumbers(const Opened& c, const pugi::xml_node& list, const char* item, bool whole,
                 const char* what, std::vector<std::string>& faults) {
  // Serves as the position in messages, starting at 0, and as the total. Bad elements count too,
  // so one unreadable price among enough entries gives one fault and not a shortage as well.
  int count = 0;
  for (pugi::xml_node element : list.children(item)) {
    std::string text = element.text().get();
    std::optional<float> value;
    if (whole) {
      // The float is used just for the test against 0, so rounding of a large whole number does no
      // harm.
      if (auto n = ParseWholeNumber(text)) value = static_cast<float>(*n);
    } else {
      value = ParseDecimalNumber(text);
    }
    std::string which = std::string(item) + " " + std::to_string(count);
    if (!value)
      faults.push_back(At(c, element) + which + " is \"" + text + "\", not " + what);
    else if (*value < 0)
      faults.push_back(At(c, element) + which + " is " + text + ", below 0");
    ++count;
  }
  return count;
}

void CheckSkillInfo(std::vector<std::string>& faults) {
  Opened c;
  if (!Open(SkillStatusInfo::kCatalogue, SkillStatusInfo::kRoot, c, faults)) return;
  pugi::xml_node list = RequireChild(c, c.doc.document_element(), "skillCooldowns", faults);
  if (!list) return;
  int count = CheckNumbers(c, list, "skillCooldown", false, "a number of seconds", faults);
  // Extra entries pass; just a shortage is a fault.
  if (count < SkillStatusInfo::kCooldownCount) {
    faults.push_back(At(c, list) + "holds " + std::to_string(count) + " cooldowns, needs " +
                     std::to_string(SkillStatusInfo::kCooldownCount) +
                     " (three for the player's side, three for the opponents)");
  }
}

void CheckPrices(int rosterSize, std::vector<std::string>& faults) {
  Opened c;
  if (!Open(CharPriceInfo::kCatalogue, CharPriceInfo::kRoot, c, faults)) return;
  pugi::xml_node list = RequireChild(c, c.doc.document_element(), "characters", faults);
  if (!list) return;
  int count = CheckNumbers(c, list, "price", true, "a whole number of coins", faults);
  // With a roster of 12, 10 prices are a fault and 13 are accepted.
  if (count < rosterSize) {
    faults.push_back(At(c, list) + "holds " + std::to_string(count) + " prices, the roster has " +
                     std::to_string(rosterSize) + " fighters");
  }
}

// Goes through the known fields, so an element with an unknown name goes unreported. Unlike
// CheckNumbers, it accepts negative values.
void CheckAiTuning(const char* name, std::vector<std::string>& faults) {
  Opened c;
  if (!Open(name, AiInfoContainer::kRoot, c, faults)) return;
  pugi::xml_node record = RequireChild(c, c.doc.document_element(), "aiInfo", faults);
  if (!record) return;
  // An absent field is allowed (it reads 0); a present one must hold a number.
  for (const AIInfoField& field : AIInfoFields()) {
    pugi::xml_node element = record.child(field.name);
    if (!element) continue;
    std::string text = element.text().get();
    bool ok =
        field.whole ? ParseWholeNumber(text).has_value() : ParseDecimalNumber(text).has_value();
    if (!ok) {
      faults.push_back(At(c, element) + field.name + " is \"" + text + "\", not " +
                       (field.whole ? "a whole number" : "a decimal number"));
    }
  }
}

}  // namespace

// The order here decides which fault CheckCatalogues reports when several catalogues are wrong.
std::vector<std::string> CatalogueFaults(int rosterSize) {
  std::vector<std::string> faults;
  CheckSkillInfo(faults);
  CheckPrices(rosterSize, faults);
  CheckAiTuning(AiInfoContainer::kSoloCatalogue, faults);
  CheckAiTuning(AiInfoContainer::kTeamCatalogue, faults);
  return faults;
}

// Leaves error untouched when there is no fault.
bool CheckCatalogues(std::string& error, int rosterSize) {
  std::vector<std::string> faults = CatalogueFaults(rosterSize);
  if (faults.empty()) return true;
  error = faults.front();
  return false;
}

}  // namespace sl
