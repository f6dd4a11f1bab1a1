// The sounds of the fighters' skills, by what happens: a blow lands, a blow whiffs, a blade,
// a blast, a flight, a punch.
#pragma once

namespace sl {

enum class SkillSound { Hit, Whiff, Sword, Bomb, Fly, Dap };

void PlaySkillSound(SkillSound sound);

}  // namespace sl
