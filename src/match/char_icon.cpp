/*
 * Puts character portraits and names on the screen by looking an index up in lists filled from the
 * scene. CharIconControler changes its pictures and texts only when one of its methods is called,
 * while CharIcon reads the stored choice again every tick. Both go through the same bounded
 * lookup.
 */
#include "match/char_icon.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/saved_data.h"

namespace sl {

namespace {
void SetFrom(const std::vector<std::string>& pictures, int index, const Ref<Image>& target) {
  if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return;
  if (Image* img = target.get()) img->sprite = pictures[static_cast<std::size_t>(index)];
}
// Names have their own bound, so with a shorter name list the portrait can change while the old
// name stays.
void NameFrom(const std::vector<std::string>& names, int index, const Ref<Text>& target) {
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return;
  if (Text* t = target.get()) t->SetText(names[static_cast<std::size_t>(index)]);
}
}  // namespace

Ref<CharIconControler> CharIconControler::instance;

SL_DEFINE_COMPONENT(CharIconControler) {
  b.Field("charIcons", &CharIconControler::charIcons);
  b.Field("playerIcon", &CharIconControler::playerIcon);
  b.Field("enemyIcon", &CharIconControler::enemyIcon);
  b.Field("charNames", &CharIconControler::charNames);
  b.Field("playerName", &CharIconControler::playerName);
  b.Field("enemyName", &CharIconControler::enemyName);
  b.Op("SetIconForPlayer", &CharIconControler::SetIconForPlayer);
  b.Op("SetIconForEnemy", &CharIconControler::SetIconForEnemy);
}

void CharIconControler::Awake() { instance = Ref<CharIconControler>(this); }
void CharIconControler::SetIconForPlayer(int index) {
  SetFrom(charIcons, index, playerIcon);
  NameFrom(charNames, index, playerName);
}
void CharIconControler::SetIconForEnemy(int index) {
  SetFrom(charIcons, index, enemyIcon);
  NameFrom(charNames, index, enemyName);
}

// Writes the same text as SetIconForPlayer or SetIconForEnemy, so it has to come after them or the
// single name replaces the team's. An index without a name shows as "?": a known lead "A" with
// mate -1 gives "A + ?".
void CharIconControler::NameTeam(int lead, int mate, bool playerSide) {
  const Ref<Text>& target = playerSide ? playerName : enemyName;
  auto name = [&](int i) {
    return i >= 0 && static_cast<std::size_t>(i) < charNames.size()
               ? charNames[static_cast<std::size_t>(i)]
               : std::string("?");
  };
  if (Text* t = target.get()) t->SetText(name(lead) + " + " + name(mate));
}

SL_DEFINE_COMPONENT(CharIcon) {
  b.Field("charSprites", &CharIcon::charSprites);
  b.Field("img", &CharIcon::img);
}

void CharIcon::Update() { SetFrom(charSprites, ReadSaved(savedkey::kCurrentPlayer), img); }

}  // namespace sl
