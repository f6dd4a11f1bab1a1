// The difficulty rows of the settings panel.
#include "menus/ai_level_setting.h"

#include <algorithm>

#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/saved_data.h"

namespace sl {

SL_DEFINE_COMPONENT(AiLevelSetting) {
  b.Field("levelLabel", &AiLevelSetting::levelLabel);
  b.Field("risingToggle", &AiLevelSetting::risingToggle);
  b.Op("NextLevel", &AiLevelSetting::NextLevel);
  b.Op("ToggleRising", &AiLevelSetting::ToggleRising);
}

namespace {
const char* const kNames[] = {"EASY", "NORMAL", "HARD"};
// Read as the match reads it: a stored value beyond either end plays as that end's level.
int StoredLevel() { return std::clamp(ReadSaved(savedkey::kAiLevel), 0, 2); }
}  // namespace

void AiLevelSetting::OnEnable() { Show(); }

void AiLevelSetting::Show() {
  if (Text* t = levelLabel.get()) t->SetText(std::string("AI: ") + kNames[StoredLevel()]);
  // Just a stored 1 shows the toggle as on; another value counts as off.
  if (Toggle* t = risingToggle.get()) t->SetIsOn(ReadSaved(savedkey::kAiRising) == 1);
}

void AiLevelSetting::NextLevel() {
  // Steps from the corrected level, so 0, 1, 2 wrap back to 0, and a stored 7, read as 1, becomes
  // 2.
  WriteSaved(savedkey::kAiLevel, (StoredLevel() + 1) % 3);
  Show();
}

void AiLevelSetting::ToggleRising() {
  // A stored value other than 1 turns into 1, matching how Show reads it.
  WriteSaved(savedkey::kAiRising, ReadSaved(savedkey::kAiRising) == 1 ? 0 : 1);
  Show();
}

}  // namespace sl
