/*
 * Turns the fighters' health into the two bar values and decides when a side is beaten. Start
 * takes the starting sums as the maxima, UpdateHealthBar makes a new sum from the holder, and
 * Update calls it when a fighter has disappeared since the last one. CharacterHolder supplies the
 * fighters, and GameController receives the outcome.
 */
#include "match/health_watcher.h"

#include "fighter/hud_bars.h"
#include "fighter/player_controller.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/player_spawner.h"

namespace sl {

Ref<HealthWatcher> HealthWatcher::instance;

SL_DEFINE_COMPONENT(HealthWatcher) {
  b.Priority(30);
  b.Op("UpdateHealthBar", &HealthWatcher::UpdateHealthBar);
}

void HealthWatcher::Start() {
  instance = Ref<HealthWatcher>(this);
  // The spawner must have filled its holder by now, because the maxima are summed here and later
  // arrivals do not raise them.
  if (PlayerSpawner::instance) characterHolder = PlayerSpawner::instance->characterHolder;
  if (CharacterHolder* holder = characterHolder.get()) {
    for (auto& p : holder->players)
      if (p) maxPlayerHealth += p->health;
    for (auto& e : holder->enemies)
      if (e) maxEnemyHealth += e->health;
  }
  currentPlayersHealth = maxPlayerHealth;
  currentEnemiesHealth = maxEnemyHealth;
  fightersAtLastSum = PresentFighters();
}

void HealthWatcher::Update() {
  // A fallen fighter that a hold or a special hit lifted back to 1 health is still removed,
  // and nothing else sums again: its side would keep that 1 and the match would never end.
  if (PresentFighters() < fightersAtLastSum) UpdateHealthBar();
}

int HealthWatcher::PresentFighters() const {
  const CharacterHolder* holder = characterHolder.get();
  if (!holder) return 0;
  int n = 0;
  for (const auto* side : {&holder->players, &holder->enemies})
    for (const Ref<PlayerController>& f : *side) n += f ? 1 : 0;
  return n;
}

namespace {
// A side whose maximum is 0 shows an empty bar rather than NaN.
float Fraction(float current, float max) { return max > 0 ? current / max : 0.0f; }
}  // namespace

void HealthWatcher::UpdateHealthBar() {
  currentPlayersHealth = 0;
  currentEnemiesHealth = 0;
  CharacterHolder* holder = characterHolder.get();
  if (holder) {
    for (std::size_t i = 0; i < holder->players.size(); ++i) {
      PlayerController* p = holder->players[i].get();
      if (!p) continue;
      if (p->health <= 0) {
        // Clamping keeps overkill out of the sum: 50 and -20 count as 50, not 30.
        p->health = 0;
        p->RemoveComponentWhenDie();
        // Slot 0 is the lead; a fallen partner hands over nothing.
        if (i == 0) holder->SwtichPlayer();
      }
      currentPlayersHealth += p->health;
    }
    for (auto& ref : holder->enemies) {
      PlayerController* e = ref.get();
      if (!e) continue;
      if (e->health <= 0) {
        e->health = 0;
        e->RemoveComponentWhenDie();
      }
      currentEnemiesHealth += e->health;
    }
  }
  // A new baseline for Update; it also takes in fighters added since the last sum.
  fightersAtLastSum = PresentFighters();
  if (EnemyHealthBar* bar = EnemyHealthBar::instance.get())
    bar->SetValue(Fraction(currentEnemiesHealth, maxEnemyHealth));
  if (PlayerHealthBar* bar = PlayerHealthBar::instance.get())
    bar->SetValue(Fraction(currentPlayersHealth, maxPlayerHealth));

  GameController* gc = GameController::Instance.get();
  // A side without fighters also sums to 0 and counts as beaten.
  if (currentPlayersHealth <= 0 && gc) gc->StartRoutine("GameOver");
  if (currentEnemiesHealth <= 0 && gc) {
    // In survival a beaten opponent brings the next one; the match ends through the player's side.
    if (PlayerSpawner::instance && PlayerSpawner::instance->mode == PlayerSpawner::MODE_SURVIVAL)
      gc->GenNextEnemy();
    else
      gc->StartRoutine("GameOver");
  }
}

}  // namespace sl
