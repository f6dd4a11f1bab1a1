// The roster: every character index, its fighter template, the name the screens show and
// whether it is an opponent only (picked against the player, drawn in survival, never the
// player's fighter or team mate and never sold). The scenes, the price list and the fighter
// files are checked against this table.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace sl {

struct RosterEntry {
  std::string_view name;   // the fighter's template, assets/fighters/<lower-case name>.xml
  std::string_view shown;  // as the menus and the HUD spell it
  bool opponentOnly = false;
};

inline constexpr std::array<RosterEntry, 16> kRoster = {{
    {"Brennic", "BRENNIC"},
    {"Corvel", "CORVEL"},
    {"Oskel", "OSKEL"},
    {"Vaskor", "VASKOR"},
    {"Plumbek", "PLUMBEK"},
    {"Glassen", "GLASSEN"},
    {"Marotte", "MAROTTE"},
    {"Rubeck", "RUBECK"},
    {"Tyrax", "TYRAX"},
    {"Tesval", "TESVAL"},
    {"Serpanth", "SERPANTH"},
    {"Gumra", "GUMRA"},
    {"KidGumra", "KID GUMRA"},
    {"Warden", "WARDEN", true},
    {"Umbra", "UMBRA", true},
    {"Cogwright", "COGWRIGHT", true},
}};

inline constexpr int kRosterFighterCount = static_cast<int>(kRoster.size());

// The price list's mark for an entry that is never sold (an opponent only).
inline constexpr int kNotForSalePrice = -1;

constexpr bool InRoster(int index) { return index >= 0 && index < kRosterFighterCount; }
// False outside the roster too: only a real opponent-only entry answers true.
constexpr bool IsOpponentOnly(int index) {
  return InRoster(index) && kRoster[static_cast<std::size_t>(index)].opponentOnly;
}
// May stand on the player's side (the player's fighter or a team mate).
constexpr bool IsPlayerPick(int index) { return InRoster(index) && !IsOpponentOnly(index); }
// How many entries may stand on the player's side.
constexpr int PlayerPickCount() {
  int n = 0;
  for (const RosterEntry& e : kRoster) n += e.opponentOnly ? 0 : 1;
  return n;
}

// "13 (Warden)" for messages; an index outside the roster is shown alone.
std::string RosterLabel(int index);

}  // namespace sl
