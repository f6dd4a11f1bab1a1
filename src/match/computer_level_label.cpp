/*
 * Upper-cases the active AI level's name and writes it after the prefix on every enable; without a
 * set label it uses the object's own Text, and with neither does nothing.
 */
#include "match/computer_level_label.h"

#include <cctype>

#include "ai/ai_level.h"
#include "platform/ui/text.h"

namespace sl {

SL_DEFINE_COMPONENT(ComputerLevelLabel) {
  b.Field("label", &ComputerLevelLabel::label);
  b.Field("prefix", &ComputerLevelLabel::prefix);
}

void ComputerLevelLabel::OnEnable() { Show(); }

void ComputerLevelLabel::Show() {
  Text* t = label.get();
  if (!t) t = GetComponent<Text>();
  if (!t) return;
  std::string name = AiLevels::Active().name;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  t->SetText(prefix + name);
}

}  // namespace sl
