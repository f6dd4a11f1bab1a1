#include "app/match_driver.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "ai/autoplay.h"
#include "app/match_picks.h"
#include "fighter/input_controller.h"
#include "fighter/player_controller.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/player_spawner.h"
#include "platform/debug_lines.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace sl {

namespace fs = std::filesystem;

bool MatchDecided() {
  GameController* gc = GameController::Instance.get();
  return gc && gc->gameoverPanel && gc->gameoverPanel->activeInHierarchy();
}

bool AutoplayOnceStarted() {
  InputController* controls = InputController::instance.get();
  return controls && controls->hasStart && AutoplayLeadFighter();
}

namespace {

constexpr char kRunDirPrefix[] = "strikeline-run-";
constexpr char kOwnerFile[] = "owner";

// Folders of earlier runs that were killed before they could remove theirs: ours by name, with
// an owner file naming a process that is gone. The names are read bare: a shared temporary
// folder holds hundreds of others, and a path made for each cost more than the match's own
// folder. Ours are listed first and removed after, so the listing never sees its own changes.
void SweepStaleRunDirs(const fs::path& temp) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(temp.c_str()), closedir);
  if (!listing) return;
  std::vector<fs::path> ours;
  while (const dirent* entry = readdir(listing.get()))
    if (std::string_view(entry->d_name).starts_with(kRunDirPrefix))
      ours.push_back(temp / entry->d_name);
  listing.reset();
  for (const fs::path& dir : ours) {
    std::error_code statEc;
    if (fs::symlink_status(dir, statEc).type() != fs::file_type::directory) continue;
    long pid = 0;
    std::ifstream owner(dir / kOwnerFile);
    if (!(owner >> pid) || pid <= 0) continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    fs::remove_all(dir, statEc);
  }
}

// Health as a whole number; a value beyond int (or not a number) must not wrap on the way.
long long Whole(float value) {
  if (!std::isfinite(value)) return 0;
  return std::llround(std::clamp<double>(value, -1e15, 1e15));
}

std::string FighterLine(const FighterNote& note) {
  if (note.name.empty()) return {};
  return note.name + " " + std::to_string(Whole(note.health)) + "/" +
         std::to_string(Whole(note.maxHealth));
}

// Where a fighter stands and what it does: the first thing to look at in a match that never
// ends.
std::string PositionLine(PlayerController* p) {
  Vec3 at = p->gameObject()->transform.position();
  char text[96];
  std::snprintf(text, sizeof text, "%s at (%.2f, %.2f) state %d facing %d",
                p->gameObject()->name.c_str(), at.x, at.y, static_cast<int>(p->currentState),
                p->GetIntDirection());
  return text;
}

void Note(std::vector<FighterNote>& notes, const std::vector<Ref<PlayerController>>& slots,
          int count) {
  if (notes.size() < static_cast<std::size_t>(count)) notes.resize(count);
  for (int i = 0; i < count && i < static_cast<int>(slots.size()); ++i)
    if (PlayerController* p = slots[i].get()) {
      FighterNote& note = notes[i];
      if (note.name != p->gameObject()->name) note.name = p->gameObject()->name;
      note.health = p->health;
      note.maxHealth = p->maxHealth;
    }
}

CharacterHolder* Holder() {
  return PlayerSpawner::instance ? PlayerSpawner::instance->characterHolder.get() : nullptr;
}

}  // namespace

// A data folder of its own, never the player's, removed when the match ends (a run killed
// outright leaves it for the next run to sweep).
class MatchDriver::RunFolder {
 public:
  RunFolder() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) return;
    SweepStaleRunDirs(temp);
    std::string pattern = (temp / (std::string(kRunDirPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    std::ofstream(fs::path(path_) / kOwnerFile) << getpid() << "\n";
  }
  ~RunFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

MatchDriver::MatchDriver() = default;

MatchDriver::~MatchDriver() {
  // The engine first: its components may still write to the store, then the store, then
  // the folder under it.
  engine_.reset();
  store_.reset();
  folder_.reset();
  SetEvenSides(false);
}

const std::string& MatchDriver::dataDir() const {
  return folder_ ? folder_->path() : setup_.dataDir;
}

bool MatchDriver::Open(const MatchSetup& setup, std::vector<std::string>& errors,
                       BattleShape* shape) {
  setup_ = setup;
  if (setup_.dataDir.empty()) {
    folder_ = std::make_unique<RunFolder>();
    if (folder_->path().empty()) {
      errors.push_back("cannot make a temporary data folder");
      return false;
    }
  }
  store_ = std::make_unique<Store>(dataDir(), setup_.sync);
  engine_ = std::make_unique<Engine>(EngineConfig{setup_.seed, setup_.dev});
  engine_->SetStore(store_.get());
  return LoadGameData(*engine_, Resources::Root(), errors, shape, setup_.scope);
}

void MatchDriver::Begin(const MatchPicks& picks) {
  picks_ = picks;
  // The spawner reads the rules both sides play under as it places them.
  SetEvenSides(setup_.computerLead);
  WritePicks(*store_, picks_);
  engine_->LoadSceneNow(kBattleSceneIndex);
  ticks_ = 0;
  playerNotes_.clear();
  enemyNotes_.clear();
}

void MatchDriver::Step() {
  engine_->debugLines().EndFrame(engine_->frameCount());  // as if the last tick had been drawn
  engine_->Tick();
  ++ticks_;
  walls_.Observe(static_cast<double>(ticks_) / 60.0);
  if (setup_.computerLead) AutoplayOnceStarted();
  NoteFighters();
}

void MatchDriver::Steps(std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i) Step();
}

Verdict MatchDriver::PlayOut(std::uint64_t limit) {
  for (std::uint64_t i = 0; i < limit && !decided(); ++i) Step();
  return verdict();
}

void MatchDriver::NoteFighters() {
  if (CharacterHolder* h = Holder()) {
    Note(playerNotes_, h->players, h->currentIndexPlayer);
    Note(enemyNotes_, h->enemies, h->currentIndexEnemy);
  }
}

PlayerController* MatchDriver::Player(int slot) const {
  CharacterHolder* h = Holder();
  return h ? h->Player(slot) : nullptr;
}

PlayerController* MatchDriver::Enemy(int slot) const {
  CharacterHolder* h = Holder();
  return h ? h->Enemy(slot) : nullptr;
}

bool MatchDriver::decided() const { return MatchDecided(); }

Verdict MatchDriver::verdict() const {
  if (!decided()) return Verdict::Undecided;
  return GameController::Instance->isWin ? Verdict::PlayerWins : Verdict::EnemyWins;
}

void MatchDriver::WriteSummary(std::ostream& out, double limitSeconds) const {
  GameController* gc = GameController::Instance.get();
  out << "mode: " << picks_.mode << "\n";
  out << "seed: " << setup_.seed << (setup_.seedDrawn ? " (random)" : "") << "\n";
  out << "stage: " << picks_.stage << "\n";
  out << "level: " << LevelName(picks_.level.value_or(kNormalLevel))
      << (setup_.computerLead ? "" : " (novice at the keys)") << "\n";
  auto list = [&](const char* label, const std::vector<FighterNote>& notes) {
    out << label << ":";
    for (std::size_t i = 0; i < notes.size(); ++i) out << (i ? ", " : " ") << FighterLine(notes[i]);
    out << "\n";
  };
  list("player side", playerNotes_);
  list("opponents", enemyNotes_);
  out << "ticks: " << ticks_ << " (" << ticks_ / 60.0 << " s of game time)\n";
  if (decided()) {
    out << "result: " << (gc->isWin ? "You Win" : "You Loose") << "\n";
  } else {
    out << "result: undecided after " << limitSeconds << " s\n";
    out << "positions:";
    const char* sep = " ";
    if (CharacterHolder* h = Holder())
      for (const auto* side : {&h->players, &h->enemies})
        for (const Ref<PlayerController>& f : *side)
          if (f) {
            out << sep << PositionLine(f.get());
            sep = ", ";
          }
    out << "\n";
  }
  for (const std::string& line : walls_.Lines()) out << line << "\n";
  if (gc && picks_.mode == "survival") out << "survival kills: " << gc->numKill << "\n";
  if (gc) out << "reward: " << gc->rewardCoin << " coins\n";
}

}  // namespace sl
