// The arena the fighters' skill tables share: a headless team battle from the game's own data
// with every AI off; the caster, its friend, its target and the target's friend placed for a
// slot at the AI's reach; a cast watched for four seconds, a cut at a phase of the skill, the
// skill pieces left behind, and a sheet of chosen moments (STRIKELINE_PICTURES=dir).
#pragma once
#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "match/battle_harness.h"
#include "platform/software_canvas.h"

namespace sl::test {

enum class Reaction { Hurt, KnockDown, Pull };

struct SkillCase {
  int fighter;
  int slot;
  const char* what;
  Reaction reaction;
  float seconds;                // the caster is back in idle within this
  bool pieces = false;          // it makes skill pieces or objects of its own (dust, a shadow)
  bool outlastsPieces = false;  // the skill runs on with its pieces destroyed
  bool piecesHold = false;      // a piece made holds the target on after its caster is cut
  bool launches = false;        // the target goes up in the air first
  float gap = 0;                // caster to target; 0: the AI's reach for the slot
};

// Who fights where: the roster entries of char0..char3 (the player's lead and partner, then
// the opponents').
struct Lineup {
  std::array<int, 4> chars;
  bool byOpponent = false;     // the caster leads the opponents; else the player's side
  bool dodgeOff = false;       // the dodge detectors off too
  bool nobodyOnKeys = false;   // else the player's lead takes the keys, nobody else
  bool friendInTheWay = true;  // halfway to the target; else both partners stand far off
  bool operator==(const Lineup&) const = default;
};

// How a cast is cut short.
enum class Cut { StunCaster, KnockOutCaster, DestroyPieces, RemoveCaster, RemoveTarget };

class SkillArena : public BattleHarness {
 public:
  void TearDown() override;

  // What a cast did over four seconds, and how things stood just before it.
  struct Watch {
    int piecesBefore = 0;
    float health = 0, friendHealth = 0, targetX = 0, friendX = 0;
    bool knocked = false, friendStunned = false;
    float idleAt = -1;  // seconds after the cast, -1 while never back in idle
    float lowest = 0;   // the target's lowest health
    float nearest = 0;  // the closest the target came to the caster
    float rose = 0;     // the target's highest rise above where it stood
    bool stunned = false;
    std::size_t roots = 0;  // the scene's roots before the cast
  };

  // Moments of casts gathered into one picture of `columns` by three cells.
  struct Sheet {
    explicit Sheet(int columns, float textSize = 14);
    int columns;
    float textSize;
    SoftwareCanvas canvas;
    int next = 0;
  };
  // The ticks after the cast that go on the sheet ("start", "later"), besides the return to
  // idle ("end"); nothing is taken without a sheet.
  struct Snaps {
    Sheet* sheet = nullptr;
    int start = -1;
    std::vector<int> later;
  };

 protected:
  void Arena(const Lineup& lineup);
  PlayerController* Caster();
  PlayerController* Friend();
  PlayerController* Target();
  PlayerController* Other();  // the target's friend

  float Reach(const SkillCase& c);  // the case's gap, else the AI's reach for the slot
  static float X(PlayerController* p);
  static void Put(PlayerController* p, float x, const char* facing);
  // Everyone back on their feet at full health and in place: the caster at 4 from the
  // middle facing it, the target at the reach facing the caster; the friend halfway and the
  // target's friend 3.5 behind the caster, or both partners far off at the stage's ends.
  void Place(const SkillCase& c);
  void Cast(const SkillCase& c);

  // Skill pieces of either family in the scene that no fighter carries.
  int LoosePieces();
  // The body dynamic and the size unchanged.
  static bool Free(PlayerController* p);

  void CastAndWatch(const SkillCase& c, Watch& w, const Snaps& snaps);
  // What is asked of every cast: back in idle in time with no shield left, the target hurt
  // and stunned (knocked down, launched or pulled in exactly as the case says), a friend in
  // the way untouched, the game at full speed; a second later nothing the skill made left,
  // both bodies free and the target on its feet.
  void ExpectLanded(const SkillCase& c, const Watch& w);

  // A hundred casts in a row, at the target in reach or at nobody, make their objects and
  // leave none behind once their time is up.
  void ExpectHundredCastsClean(const SkillCase& c, bool atNobody);

  // Each case cut short by each cut at each phase before its time; then `after` looks at what
  // follows, given the loose pieces there were before the cast (the caster is gone after
  // RemoveCaster). The arena is built afresh for another lineup and once the caster was
  // knocked out or removed. Stops at the first failure.
  void EachCutShort(std::span<const SkillCase> cases, std::span<const Cut> cuts,
                    std::span<const float> phases,
                    const std::function<Lineup(const SkillCase&)>& lineup,
                    const std::function<void(const SkillCase&, Cut, int piecesBefore)>& after);

  // Each case with its target taken off the stage at each phase (a survival replacement, a
  // team mate's end): the caster is back in idle and free once its skill's time is up.
  void ExpectCasterFreeOnceTargetRemoved(std::span<const SkillCase> cases,
                                         std::span<const float> phases,
                                         const std::function<Lineup(const SkillCase&)>& lineup);

  void Snap(Sheet& sheet, const std::string& label);
  void WriteSheet(const Sheet& sheet, const std::string& name);
  static const char* PicturesDir();

 private:
  // False when there was nothing to cut (no piece made yet).
  bool CutShort(Cut cut);

  Lineup lineup_{};
  bool built_ = false;
};

}  // namespace sl::test
