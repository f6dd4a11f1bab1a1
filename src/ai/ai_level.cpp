// The difficulty levels: reading the catalogue and applying a level.
#include "ai/ai_level.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "platform/data/numbers.h"
#include "platform/resources.h"
#include "progress/catalogue_xml.h"

namespace sl {

namespace {

// Lives for the whole process and is shared by each reader of Active(). Its multipliers of 1 and
// reaction time of 0 change no tuning until SetActive replaces it.
AiLevel g_active{"normal"};

// Survival never has more than a few hundred opponents in a run.
constexpr int kMostRisingEvery = 1000;

std::optional<AiLevels> Build(const pugi::xml_document& doc, const std::string& file,
                              const std::string& text, std::string& error) {
  AiLevels out;
  const pugi::xml_node root = doc.document_element();
  // An absent risingEvery keeps the default 0, so survival never rises; a present one must parse
  // and lie in range, or the whole catalogue is refused.
  if (pugi::xml_attribute a = root.attribute("risingEvery");
      a && (!ParseNumber(a.value(), out.risingEvery) || out.risingEvery < 0 ||
            out.risingEvery > kMostRisingEvery)) {
    error = file + ":" + std::to_string(LineOfOffset(text, root.offset_debug())) +
            ": risingEvery \"" + a.value() + "\" is not a whole number from 0 to " +
            std::to_string(kMostRisingEvery);
    return std::nullopt;
  }
  for (pugi::xml_node n : root.children("level")) {
    AiLevel l;
    l.name = n.attribute("name").as_string();
    if (l.name.empty()) {
      error = file + ": a level without a name";
      return std::nullopt;
    }
    for (auto [attr, field] : {std::pair{"reactionDelay", &AiLevel::reactionDelay},
                               std::pair{"skillUse", &AiLevel::skillUse},
                               std::pair{"guardChance", &AiLevel::guardChance}}) {
      // NAN stands in for a missing multiplier, so the finite check below refuses it. reactionTime
      // falls back to 0 instead and may be left out.
      const float v = AttributeFloat(n.attribute(attr), NAN);
      if (!(std::isfinite(v) && v > 0)) {
        error = file + ": level \"" + l.name + "\": " + attr + " must be a number above 0";
        return std::nullopt;
      }
      l.*field = v;
    }
    l.reactionTime = AttributeFloat(n.attribute("reactionTime"), 0);
    if (!(std::isfinite(l.reactionTime) && l.reactionTime >= 0 && l.reactionTime <= 5)) {
      error =
          file + ": level \"" + l.name + "\": reactionTime must be a number of seconds from 0 to 5";
      return std::nullopt;
    }
    out.levels.push_back(l);
  }
  if (out.levels.size() <= static_cast<std::size_t>(AiLevels::kNormal)) {
    error = file + ": needs the levels easy, normal and hard";
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<AiLevels> AiLevels::Load(std::string& error) {
  std::optional<std::string> text = Resources::LoadText(kCatalogue);
  if (!text) {
    // This second read is made only so that the shared loader fills in error; doc is thrown away.
    pugi::xml_document doc;
    LoadCatalogue(kCatalogue, kRoot, doc, error);  // says what is missing
    return std::nullopt;
  }
  return LoadFromText(*text, Resources::PathOf(kCatalogue), error);
}

std::optional<AiLevels> AiLevels::LoadFromText(const std::string& text, const std::string& file,
                                               std::string& error) {
  pugi::xml_document doc;
  if (ParseCatalogue(kCatalogue, file, text, kRoot, doc, error) != CatalogueFault::None)
    return std::nullopt;
  // The raw text goes along with the parsed document because Build turns a node's byte offset into
  // a line number for its message.
  return Build(doc, file, text, error);
}

// Needs a non-empty levels, since clamp requires 0 <= last; Build refuses a catalogue too short
// for kNormal. The division drops the remainder: with three levels, stored 0 and risingEvery 10,
// 25 kills give 0 + 2 = 2, and 40 kills stay at 2. Negative kills count as none, and the
// risingEvery > 0 test also prevents a division by zero.
int AiLevels::LevelFor(int stored, bool rising, int kills) const {
  const int last = static_cast<int>(levels.size()) - 1;
  int level = std::clamp(stored, 0, last);
  if (rising && risingEvery > 0) level = std::min(last, level + std::max(0, kills) / risingEvery);
  return level;
}

// Stores a copy, so the caller's list may go away afterwards. A reference held from Active() sees
// the new values.
void AiLevels::SetActive(const AiLevel& level) { g_active = level; }
const AiLevel& AiLevels::Active() { return g_active; }

// Works on its own copy of the record, so pass the catalogue's values each time: feeding a result
// back in would multiply twice. With reactionDelay 1.5 an idleCooldown of 2 becomes 3.
AIInfo ApplyLevel(AIInfo info, const AiLevel& l) {
  info.idleCooldown *= l.reactionDelay;
  info.delaySwitchDirectionAttack *= l.reactionDelay;
  info.delaySwitchDirectionSkill *= l.reactionDelay;
  info.delayChangeBehaviourAfterRunaway *= l.reactionDelay;
  info.timeAfterSkill *= l.reactionDelay;
  // Normal leaves the record untouched, even a chance the catalogue sets above 1.
  if (l.skillUse != 1)
    info.percentUseSKillIfAvailable = std::min(1.0f, info.percentUseSKillIfAvailable * l.skillUse);
  return info;
}

// A chance of 0.5 at guardChance 1.5 gives 0.75, while 0.8 would give 1.2 and is capped at 1.
float LevelGuardChance(float percentDefend, const AiLevel& l) {
  return l.guardChance == 1 ? percentDefend : std::min(1.0f, percentDefend * l.guardChance);
}

}  // namespace sl
