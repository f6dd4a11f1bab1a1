// Who cast a skill piece: the summoner records the caster and its side on every skill object
// of a piece it shows or creates, and homing or pushing skills ask for the opponent to aim at.
#pragma once
#include "fighter/player_controller.h"

namespace sl {

// Writes the caster's side (skillType, isSkillOfEnemy) and the caster itself on every skill
// object (and damage zone) of piece and its children. Nothing happens without a caster.
void RecordCaster(GameObject& piece, PlayerController* caster);

// Whether a piece's recorded caster is still in the fight (there, standing, on the stage).
// A piece that outlives its caster (knocked out, handed over, replaced in survival, the match
// over) stops homing, pulling and holding.
bool CasterStillFighting(const PlayerController* caster);

// CasterStillFighting for a piece that may have been cast by nobody (a template on a test
// stage): such a piece never counts as having lost its caster.
class CasterWatch {
 public:
  // Takes note of the piece's recorded caster; call on the piece's first frame.
  void Begin(const Ref<PlayerController>& caster) {
    caster_ = caster;
    watching_ = static_cast<bool>(caster);
  }
  bool Lost() const { return watching_ && !CasterStillFighting(caster_.get()); }

 private:
  Ref<PlayerController> caster_;
  bool watching_ = false;
};

// The living fighter of another side than `side` nearest to `from`, or null when there is none.
PlayerController* NearestLivingHostile(Vec2 from, PlayerController::type_object side);

// As NearestLivingHostile, among the fighters ahead of `from` along direction (1 or -1; 0
// looks both ways).
PlayerController* NearestLivingHostileAhead(Vec2 from, int direction,
                                            PlayerController::type_object side);

// The lead living fighter of a side (the one placed first, as the spawner places each side's
// lead before its partner), or null when the side has nobody standing.
PlayerController* LeadLivingFighter(PlayerController::type_object side);

}  // namespace sl
