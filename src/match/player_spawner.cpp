/*
 * Sets up a match from the stored mode and picks, then feeds in further survival opponents. Start
 * chooses the AI level and loads aiInfo before it places anyone, because GenPlayer and GenEnemy
 * take their charge speeds from there. Both go through Place, which copies a roster template to a
 * spawn point and sets its side, palette and cooldowns, and then hand the fighter to the
 * CharacterHolder. The player's side goes first, since an opponent is compared with the fighters
 * already held. Fighters placed by Start wait with their AI off until StartGame.
 */
#include "match/player_spawner.h"

#include <algorithm>

#include "ai/ai.h"
#include "ai/ai_level.h"
#include "ai/autoplay.h"
#include "fighter/fighter_figure.h"
#include "fighter/hud_bars.h"
#include "fighter/input_controller.h"
#include "fighter/player_defend_detector.h"
#include "fighter/skill_status.h"
#include "match/char_icon.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/portraits.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/pictures.h"
#include "progress/roster.h"
#include "progress/saved_data.h"
#include "progress/skill_status_info.h"

namespace sl {

Ref<PlayerSpawner> PlayerSpawner::instance;

SL_DEFINE_COMPONENT(PlayerSpawner) {
  b.Priority(10);
  b.Field("players", &PlayerSpawner::players);
  b.Field("spawnPoint", &PlayerSpawner::spawnPoint);
  b.Field("centerPoint", &PlayerSpawner::centerPoint);
  b.Field("readyText", &PlayerSpawner::readyText);
  b.Field("refreshPositionBtn", &PlayerSpawner::refreshPositionBtn);
  b.Field("helpBtn", &PlayerSpawner::helpBtn);
  b.Field("defendBtn", &PlayerSpawner::defendBtn);
  b.Field("isTestSkillMode", &PlayerSpawner::isTestSkillMode);
  b.Field("isTeamBattle", &PlayerSpawner::isTeamBattle);
  b.Field("teamBattleModes", &PlayerSpawner::teamBattleModes);
  b.Field("mode", &PlayerSpawner::mode);
  b.Field("isTrainingMode", &PlayerSpawner::isTrainingMode);
  b.Op("StartGame", &PlayerSpawner::StartGame);
  b.Op("RefreshBtnClick", &PlayerSpawner::RefreshBtnClick);
}

namespace {

// An object the scene leaves unset is skipped.
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

// A negative index leaves that side's portrait as it is.
void ShowPortraits(int playerIndex, int enemyIndex) {
  CharIconControler* icons = CharIconControler::instance.get();
  if (!icons) return;
  if (playerIndex >= 0) icons->SetIconForPlayer(playerIndex);
  if (enemyIndex >= 0) icons->SetIconForEnemy(enemyIndex);
}

// The opponent's HUD portrait wears the same second palette as its figure.
void ShowMirrorPortrait(PlayerController* enemy) {
  // The suffix is added to the sprite name set at this moment, so this has to run after
  // ShowPortraits and after Place has marked the figure. A figure without a second palette has no
  // such picture registered and keeps the plain portrait.
  const FighterFigure* figure = enemy ? enemy->GetComponent<FighterFigure>() : nullptr;
  CharIconControler* icons = CharIconControler::instance.get();
  Image* img = icons ? icons->enemyIcon.get() : nullptr;
  if (!figure || !figure->secondPalette || !img) return;
  const std::string second = img->sprite + kSecondPaletteSuffix;
  if (HasPicture(second)) img->sprite = second;
}

void SwitchAi(PlayerController* p, bool on) {
  if (!p) return;
  if (AI* ai = p->GetComponent<AI>()) ai->SetEnabled(on);
}

}  // namespace

// The active level is static and outlives this component, so it is put back to normal for whatever
// runs next.
void PlayerSpawner::OnDestroy() { AiLevels::SetActive(AiLevel{"normal"}); }

// Reads the member mode, so mode has to be set first. The kills raise the level in survival alone,
// and there only when the stored rising setting is 1. If the levels cannot be loaded, the match
// goes on at normal.
void PlayerSpawner::ChooseAiLevel(int kills) {
  std::string error;
  std::optional<AiLevels> levels = AiLevels::Load(error);
  if (!levels) {
    Log::Error("PlayerSpawner: " + error + "; the opponents play at normal");
    AiLevels::SetActive(AiLevel{"normal"});
    return;
  }
  const bool rising = mode == MODE_SURVIVAL && ReadSaved(savedkey::kAiRising) == 1;
  const int level = levels->LevelFor(ReadSaved(savedkey::kAiLevel), rising, kills);
  // The level is used directly as an index, so LevelFor has to return one inside levels.
  AiLevels::SetActive(levels->levels[static_cast<std::size_t>(level)]);
}

void PlayerSpawner::Awake() {
  instance = Ref<PlayerSpawner>(this);
  characterHolder = Ref<CharacterHolder>(GetComponent<CharacterHolder>());
}

// With a roster of 5, a stored 5 or -1 reads as 0. The range is tested first, so IsOpponentOnly
// and RosterLabel get a valid index. The fallback 0 is not tested again, so entry 0 has to be a
// fighter the player's side may use.
int PlayerSpawner::StoredPick(const std::string& key, bool playerSide) const {
  const int value = ReadSaved(key);
  if (value < 0 || value >= rosterSize()) {
    Log::Warn("PlayerSpawner: stored \"" + key + "\" = " + std::to_string(value) +
              " is outside the roster of " + std::to_string(rosterSize()) + "; using 0");
    return 0;
  }
  if (playerSide && IsOpponentOnly(value)) {
    Log::Warn("PlayerSpawner: stored \"" + key + "\" = " + RosterLabel(value) +
              " is an opponent only, never on the player's side; using 0");
    return 0;
  }
  return value;
}

// On failure the error is logged and aiInfo keeps the values it had, so fighters can still be
// placed.
void PlayerSpawner::LoadAiInfo(bool team) {
  const char* name = AiInfoContainer::CatalogueFor(team);
  std::string error;
  if (auto c = AiInfoContainer::Load(name, error))
    aiInfo = c->aiInfo;
  else
    Log::Error("PlayerSpawner: " + error);
}

void PlayerSpawner::Start() {
  mode = ReadSaved(savedkey::kMode);
  // A listed mode can turn the flag on but an unlisted one does not turn it off: a flag set in the
  // scene stays set.
  if (std::find(teamBattleModes.begin(), teamBattleModes.end(), mode) != teamBattleModes.end())
    isTeamBattle = true;
  if (mode != MODE_SOLO && mode != MODE_TEAM && mode != MODE_SURVIVAL) {
    Log::Warn("PlayerSpawner: stored \"mode\" = " + std::to_string(mode) +
              " is none of 1 (solo), 2 (team), 3 (survival); no fighter is placed");
    return;
  }
  if (players.empty()) {
    Log::Error("PlayerSpawner: the roster is empty; no fighter is placed");
    return;
  }
  ChooseAiLevel(0);
  if (mode == MODE_TEAM) return SetUpTeam();
  LoadAiInfo(false);
  if (mode == MODE_SURVIVAL) {
    // The last roster entry is never drawn; the player's own fighter may be.
    return SetUpSolo(StoredPick(savedkey::kPlayerIndex, true), Rand().Range(0, rosterSize() - 1));
  }
  // Read for solo matches alone; team and survival keep the scene's value. It must be known before
  // SetUpSolo, which picks the buttons and the opponent's health by it.
  isTrainingMode = ReadSaved(savedkey::kIsTraining) == 1;
  SetUpSolo(StoredPick(savedkey::kPlayerIndex, true), StoredPick(savedkey::kEnemyIndex, false));
}

// Serves solo, training and the first survival pair. The portraits come first so that the mirror
// portrait can build on the sprite name, and the player comes before the enemy so that Place can
// spot a mirror match. Skill test mode stops after the portraits and the ready text, with no
// fighter placed.
void PlayerSpawner::SetUpSolo(int playerIndex, int enemyIndex) {
  ShowPortraits(playerIndex, enemyIndex);
  Show(readyText, true);
  if (isTestSkillMode) return;
  GenPlayer(playerIndex);
  ShowMirrorPortrait(GenEnemy(enemyIndex));
  Show(refreshPositionBtn, isTrainingMode);
  Show(helpBtn, isTrainingMode);
  // Outside training the defend button is left as the scene has it.
  if (isTrainingMode) Show(defendBtn, false);
}

// Picks 0 and 1 are the player's side, 2 and 3 the opponents, with the lead first in each pair.
// The HUD portraits show the two leads.
void PlayerSpawner::SetUpTeam() {
  for (int i = 0; i < 4; ++i)
    teamCharsIndex[static_cast<std::size_t>(i)] = StoredPick(savedkey::TeamPick(i), i < 2);
  LoadAiInfo(true);
  ShowPortraits(teamCharsIndex[0], teamCharsIndex[2]);
  // Each side's bar names both of its fighters, the lead first.
  if (CharIconControler* icons = CharIconControler::instance.get()) {
    icons->NameTeam(teamCharsIndex[0], teamCharsIndex[1], true);
    icons->NameTeam(teamCharsIndex[2], teamCharsIndex[3], false);
  }
  GenPlayer(teamCharsIndex[0]);
  // GenPlayer places at slot 0 each time, so the second's point is moved into that slot once the
  // lead stands. This overwrites the spawner's own list, and it stays so after the set-up. With
  // fewer than four points, the partner appears at the lead's point.
  if (spawnPoint.size() >= kSpawnPoints) spawnPoint[0] = spawnPoint[2];
  if (PlayerController* partner = GenPlayer(teamCharsIndex[1])) {
    // Run by the AI, the partner charges like an opponent.
    for (auto& slot : partner->skillStatus)
      if (SkillStatus* s = slot.get()) s->fastChargeSpeed = aiInfo.enemyChargeSpeed;
  }
  ShowMirrorPortrait(GenEnemy(teamCharsIndex[2]));
  // The same swap for slot 1; it has to stand between the two GenEnemy calls.
  if (spawnPoint.size() >= kSpawnPoints) spawnPoint[1] = spawnPoint[3];
  GenEnemy(teamCharsIndex[3]);
  Show(readyText, true);
  Show(refreshPositionBtn, false);
  Show(helpBtn, false);
}

// Returns null after logging when the template, the spawn point or the PlayerController is
// missing, so callers must check before use. spawnSlot must not be negative; the callers pass 0
// for the player's side and 1 for opponents.
PlayerController* PlayerSpawner::Place(int index, int spawnSlot, Side side, bool aiOn,
                                       int cooldownOffset, float chargeSpeed) {
  const GameObject* tmpl =
      index >= 0 && index < rosterSize() ? players[static_cast<std::size_t>(index)].get() : nullptr;
  const GameObject* point = spawnSlot < static_cast<int>(spawnPoint.size())
                                ? spawnPoint[static_cast<std::size_t>(spawnSlot)].get()
                                : nullptr;
  if (!tmpl || !point) {
    Log::Error("PlayerSpawner: no roster entry " + std::to_string(index) + " or spawn point " +
               std::to_string(spawnSlot) + "; fighter not placed");
    return nullptr;
  }
  GameObject* obj = Instantiate(*tmpl, point->transform.position(), point->transform.eulerAngles());
  auto* fighter = obj->GetComponent<PlayerController>();
  if (!fighter) {
    Log::Error("PlayerSpawner: roster entry " + std::to_string(index) + " (" + tmpl->name +
               ") has no PlayerController");
    // The copy is already in the scene here, so it has to be removed again.
    Destroy(obj);
    return nullptr;
  }
  // One roster serves both sides: the side decides the tag skill objects look for.
  fighter->currentTypeObject = side;
  obj->tag = side == Side::PLAYER ? "Player" : "Enemy";
  // A mirror match: the opponent's copy of a fighter the player's side has wears its second
  // palette, so the two can be told apart.
  if (CharacterHolder* holder = characterHolder.get(); holder && side == Side::ENEMY)
    for (int slot = 0; slot < 2; ++slot)
      if (PlayerController* mine = holder->Player(slot);
          mine && mine->gameObject()->name == obj->name)
        if (auto* figure = obj->GetComponent<FighterFigure>()) figure->secondPalette = true;
  // Off for fighters placed before the countdown ends; GenRandomEnemy passes true, as its opponent
  // joins a running fight.
  SwitchAi(fighter, aiOn);

  std::string error;
  std::optional<SkillStatusInfo> info = SkillStatusInfo::Load(SkillStatusInfo::kCatalogue, error);
  if (!info) Log::Error("PlayerSpawner: " + error);
  std::vector<SkillStatus*> slots;
  for (auto& s : fighter->skillStatus)
    if (s) slots.push_back(s.get());
  // A fighter that lists no skill slots falls back to the SkillStatus components on its root
  // object.
  if (slots.empty()) slots = obj->GetComponents<SkillStatus>();
  for (std::size_t k = 0; k < slots.size(); ++k) {
    // Both sides share one flat table, and the offset picks where a side begins: with an offset of
    // 4, the third slot (k = 2) reads entry 6. Unset slots were dropped above, so k counts the
    // filled ones. A slot past the end keeps its template's cooldown.
    const std::size_t at = static_cast<std::size_t>(cooldownOffset) + k;
    if (info && at < info->skillCooldown.size()) {
      slots[k]->MAX_COOLDOWN = slots[k]->cooldown = info->skillCooldown[at];
      // Checked apart from skillCooldown, because the two lists may differ in length.
      if (at < info->startCooldown.size()) slots[k]->startCooldown = info->startCooldown[at];
    }
    // Set even when the cooldown table could not be loaded.
    slots[k]->fastChargeSpeed = chargeSpeed;
  }
  return fighter;
}

PlayerController* PlayerSpawner::GenPlayer(int index) {
  // The computer on both sides: the player's side under the opponents' rules.
  const bool even = EvenSides();
  PlayerController* p = Place(index, 0, Side::PLAYER, false,
                              even ? SkillStatusInfo::kEnemyOffset : SkillStatusInfo::kPlayerOffset,
                              even ? aiInfo.enemyChargeSpeed : aiInfo.chargeSpeed);
  if (!p) return nullptr;
  if (even) {
    // Computer-steered from the first frame, so its guard starts as an opponent's does; and
    // no dodge of its own, which only the player's fighter has.
    p->autoController = true;
    if (auto* dodge = p->gameObject()->GetComponentInChildren<PlayerDefendDetector>(true))
      dodge->SetEnabled(false);
  }
  // Holds the latest fighter placed, so after a team set-up this is the partner, not the lead.
  newPlayerController = Ref<PlayerController>(p);
  if (CharacterHolder* holder = characterHolder.get()) holder->AddPlayer(p);
  return p;
}

PlayerController* PlayerSpawner::GenEnemy(int index) {
  PlayerController* e =
      Place(index, 1, Side::ENEMY, false, SkillStatusInfo::kEnemyOffset, aiInfo.enemyChargeSpeed);
  if (!e) return nullptr;
  newEnemyController = Ref<PlayerController>(e);
  if (CharacterHolder* holder = characterHolder.get()) holder->AddEnemy(e);
  // Sets the current health alone; maxHealth is not touched here.
  if (isTrainingMode) e->health = kTrainingHealth;
  return e;
}

// Unlike GenEnemy, this starts the AI at once, registers through AddEnemySurvival, updates the
// portrait itself and heals the player's lead.
PlayerController* PlayerSpawner::GenRandomEnemy() {
  if (players.empty()) return nullptr;
  const int index = Rand().Range(0, rosterSize() - 1);  // a roster of one draws 0
  // Done before Place, so the level is already active when the new opponent appears. Without a
  // GameController the level stays as it was.
  if (const GameController* gc = GameController::Instance.get()) ChooseAiLevel(gc->numKill);
  PlayerController* e =
      Place(index, 1, Side::ENEMY, true, SkillStatusInfo::kEnemyOffset, aiInfo.enemyChargeSpeed);
  if (!e) return nullptr;
  newEnemyController = Ref<PlayerController>(e);
  CharacterHolder* holder = characterHolder.get();
  if (!holder) return e;
  ShowPortraits(-1, index);
  ShowMirrorPortrait(e);
  holder->AddEnemySurvival(e);
  // A lead that is gone or down (a double knock-out) is neither raised nor touched.
  PlayerController* lead = holder->Player(0);
  if (lead && lead->health > 0) {
    // With a maximum of 200 and 50 health left, the lead goes up by 60 to 110, and the bar shows
    // 0.55.
    lead->health += kSurvivalHeal * lead->maxHealth;
    if (PlayerHealthBar* bar = PlayerHealthBar::instance.get())
      bar->SetValue(lead->maxHealth > 0 ? lead->health / lead->maxHealth : 0.0f);
  }
  return e;
}

// In training and skill test mode the AIs stay off, but the player's controls are released in
// every case.
void PlayerSpawner::StartGame() {
  CharacterHolder* holder = characterHolder.get();
  if (holder && !isTrainingMode && !isTestSkillMode) {
    // SwitchAi accepts null, so an empty holder slot needs no check.
    SwitchAi(holder->Enemy(0), true);
    // Both sides' computers start in the same tick.
    if (EvenSides()) SwitchAi(holder->Player(0), true);
    if (mode == MODE_TEAM) {
      SwitchAi(holder->Enemy(1), true);
      if (PlayerController* partner = holder->Player(1)) {
        SwitchAi(partner, true);
        // When the sides are even, GenPlayer has already set this; otherwise the partner becomes
        // computer-steered here.
        partner->autoController = true;
      }
    }
  }
  if (InputController* controls = InputController::instance.get()) controls->hasStart = true;
}

// Brings the first opponent back to the centre point and replays its "Start" animation. Its facing
// and health are left alone, and nothing happens if the opponent or the centre point is missing.
void PlayerSpawner::RefreshBtnClick() {
  CharacterHolder* holder = characterHolder.get();
  PlayerController* target = holder ? holder->Enemy(0) : nullptr;
  if (!target || !centerPoint) return;
  target->gameObject()->transform.SetPosition(centerPoint->transform.position());
  if (Animator* animator = target->GetComponent<Animator>()) animator->Play("Start");
}

}  // namespace sl
