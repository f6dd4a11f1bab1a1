/*
 * Runs a fighter as a state machine: each transition checks currentState and isJumping, sets the
 * new state and plays its clip. Update carries out the state's work for the frame, then takes
 * input and settles the guard energy; LateUpdate ends body freezes that have run out and brings
 * the fighter back inside the stage. States with a time limit end through the ReturnIdle routines,
 * and most transitions stop pending routines so that an old one cannot end the new state. Jumping
 * is a flag beside the state, so a fighter in the air can still be idle or moving. The table at
 * the end registers fields, operations and routines by name.
 */
#include "fighter/player_controller.h"

#include <algorithm>
#include <limits>

#include "fighter/ai_base.h"
#include "fighter/hud_bars.h"
#include "fighter/layer_collision_controller.h"
#include "fighter/match_link.h"
#include "fighter/skill_control_group.h"
#include "fighter/skill_helper.h"
#include "fighter/skill_link.h"
#include "fighter/skill_status.h"
#include "fighter/skill_time.h"
#include "platform/animation.h"
#include "platform/collider2d.h"
#include "platform/debug_lines.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rigidbody2d.h"
#include "platform/ui/slider.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

using S = PlayerController::type_state;
using O = PlayerController::type_object;

namespace {
// The guard's energy (currentTimeDefend) pays for a teleport: it takes kTeleportCost and needs
// more than that to start.
constexpr float kTeleportCost = 2.5f;
// A dash drains the energy this many times as fast as standing still recovers it.
constexpr float kDashDrainFactor = 2.5f;
}  // namespace

Ref<PlayerController> PlayerController::instance;

// ---- lifecycle ----

void PlayerController::Awake() { instance = Ref<PlayerController>(this); }

void PlayerController::Start() {
  FetchBodyAndAnimator();
  // Full health is whatever health holds at this point, so the fighter's tuned value has to be set
  // before its first frame.
  maxHealth = health;
  if (currentTypeObject == O::PLAYER && PlayerHealthBar::instance)
    PlayerHealthBar::instance->SetValue(1);
  box2D = Ref<BoxCollider2D>(GetComponent<BoxCollider2D>());
  aiController = Ref<AIBase>(GetComponent<AIBase>());
  // The side decides the layer; a fighter of type SKILL or DIE keeps the layer it already has.
  if (currentTypeObject == O::ENEMY) {
    LayerCollisionController::ChangeLayer(gameObject(),
                                          LayerCollisionController::normalLayerNameEnemy);
  } else if (currentTypeObject == O::PLAYER) {
    LayerCollisionController::ChangeLayer(gameObject(),
                                          LayerCollisionController::normalLayerNamePlayer);
    // The player guards by hand; a fighter the computer steers from the start keeps its own.
    if (auto* guard = GetComponent<GuardAIBase>(); guard && !autoController)
      guard->SetEnabled(false);
  }
  skillHelper = Ref<SkillHelper>(GetComponent<SkillHelper>());
  // A skill may run the fighter's clips in unscaled time; pause and the result panel still
  // stop them.
  if (Animator* a = animator.get()) a->stopsWithGame = true;
}

// After the clips have moved, so a clip replaced this tick releases its freeze this tick;
// and after every skill, hold and clip event has placed it this tick.
void PlayerController::LateUpdate() {
  ReleaseEndedFreeze();
  ReturnInsideStage();
}

// Movement comes before input, so a walk begun by a key this frame first shifts the fighter on the
// next Update.
void PlayerController::Update() {
  const float dt = Time::deltaTime();
  if (currentState == S::DEFEND) {
    // Only the hand-steered fighter pays for guarding here; a computer-steered one can hold its
    // guard without this drain.
    if (IsPlayerControlled()) {
      currentTimeDefend -= dt;
      ShowDefendBar();
      // The state is IDLE from here on, so the recovery step further down already applies in this
      // same frame: at -0.01 with a 0.02 s frame and recovery speed 1, the energy ends at 0.01.
      if (currentTimeDefend <= 0) ChangeToIdle();
    }
  } else if (currentState == S::MOVING) {
    Transform& t = gameObject()->transform;
    Vec3 p = t.position();
    // Facing gives the sign: at speed 3 and a 0.02 s frame, a fighter facing left moves by -0.06.
    p.x += static_cast<float>(GetIntDirection()) * moveSpeed * dt;
    t.SetPosition(p);
    if (const std::optional<StageSpan> span = CurrentMatch().WalkingLimits()) {
      if (p.x < span->minX)
        t.SetPosition({span->minX, p.y, 0});
      else if (p.x > span->maxX)
        t.SetPosition({span->maxX, p.y, 0});
    }
  }

  // Done before input and attacks, so whatever they start this frame begins from a place inside
  // the limits.
  ReturnInsideStage();

  // Counts down: this is the time left to continue the combo. When it runs out, currentTypeAtk
  // returns to 0 and the next blow is the combo's first again.
  if (currentComboTime > 0) {
    currentComboTime -= dt;
    if (currentComboTime <= 0) currentTypeAtk = 0;
  }

  if (currentTypeObject == O::ENEMY)
    DeveloperKeys();
  else if (currentTypeObject == O::PLAYER)
    ListenInput();
  // Replayed keys go through the same ListenKeys layout as the keyboard, whichever side the
  // fighter is on. The recording steps to its next tick first, so that the layout reads this
  // frame's presses and releases.
  if (recordedKeys) {
    recordedKeys->BeginTick();
    ListenKeys(*recordedKeys);
  }

  // isDoingCombo stays set while the attack key is held, so Attack is called each frame. Coming
  // after the input, a press acts in the frame it is read.
  if (isDoingCombo) Attack();

  if (currentState != S::DEFEND && IsPlayerControlled()) {
    // The exact float comparison works because StartMove copies fastMoveSpeed into moveSpeed
    // unchanged. If both speeds were tuned to the same value, a plain walk would count as a dash
    // and drain energy.
    bool dashing = currentState == S::MOVING && moveSpeed == fastMoveSpeed;
    if (!dashing) {
      // Every state except a guard and a dash recovers energy, stun and skills included, up to
      // maxTimeDefend.
      currentTimeDefend = std::min(currentTimeDefend + dt * recoverDefendSpeed, maxTimeDefend);
    } else {
      // With the default recovery speed of 1 the drain is 2.5 per second, so a full 5 lasts for 2
      // seconds of dashing.
      currentTimeDefend -= dt * recoverDefendSpeed * kDashDrainFactor;
      if (currentTimeDefend < 0) {
        currentTimeDefend = 0;
        // The state stays MOVING; only the speed drops, which makes dashing false on the next
        // frame and lets the energy recover while the fighter walks on.
        moveSpeed = normalMoveSpeed;
        Play("Move");  // out of energy: the dash becomes a walk
      }
    }
    ShowDefendBar();
  }
  if (Debug::Recording()) {
    Vec2 at = gameObject()->transform.position().xy();
    Debug::DrawRay(at, {static_cast<float>(GetIntDirection()) * attackLength, 0}, kDiagnosticRed);
  }
}

void PlayerController::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  if (isJumping) {
    // Cleared before the calls below: ChangeToIdle plays its clip, and ChangeToNormalLayer changes
    // the layer, only when the fighter is not jumping.
    isJumping = false;
    currentNumJump = 0;
    // A fighter that was moving in the air walks on, and a stunned one keeps its stun until the
    // routine that ends it.
    if (currentState == S::MOVING)
      Play("Move");
    else if (currentState != S::STUN)
      ChangeToIdle();
  }
  ChangeToNormalLayer();
}

void PlayerController::DeveloperKeys() {
  // On a desktop these keys are the player's controls; only developers get them here.
  if (!IsDevMode()) return;
  Input& in = Engine::Current().input();
  if (in.GetKeyDown("W")) health = 200;
  if (in.GetKeyDown("E")) Log::Debug("currenthealth: " + std::to_string(health));
  if (in.GetKeyDown("T")) {
    Vec3 p = gameObject()->transform.position();
    gameObject()->transform.SetPosition({1, p.y, 0});
  }
}

// ---- helpers ----

bool PlayerController::AiEnabled() const { return aiController && aiController->enabled(); }

// Without an animator the call does nothing, so state changes still work and only the clip is
// absent.
void PlayerController::Play(const std::string& state) {
  if (Animator* a = animator.get()) a->Play(state);
}

void PlayerController::ApplyForce(Vec2 force) {
  if (Rigidbody2D* body = rig2d.get()) body->AddForce(force);
}

void PlayerController::ShowDefendBar() const {
  // Maps empty to 0.35 and full to 0.90 on the bar: 2.5 of 5 gives 0.35 + 0.275 = 0.625.
  if (PlayerDefendBar* bar = PlayerDefendBar::instance.get())
    bar->SetValue(0.35f + 0.55f * currentTimeDefend / maxTimeDefend);
}

// ---- transitions ----

void PlayerController::ChangeToIdle() {
  // A fallen fighter never returns to rest, whichever routine or key asks for it.
  if (health <= 0) return;
  // Drops any pending return to rest, which would otherwise fire later and cut short whatever the
  // fighter does next.
  StopAllRoutines();
  unGetDamageWhileLying = false;
  currentState = S::IDLE;
  ChangeToNormalLayer();
  // A skill or jump attack cut short may have left the body held still in the air; a fighter
  // at rest falls, or it would hang there (on another fighter's head) for good.
  ChangeToDynamicBody();
  isTeleporting_fix = false;
  // In the air the current clip goes on; OnCollisionEnter2D picks the clip on landing.
  if (!isJumping) Play("Idle");
}

void PlayerController::StartMove(bool right, bool fast) {
  if (currentState == S::STUN) return;
  // UnCharge brings a charging fighter to IDLE, which the next check needs. If it refuses, in the
  // air or without health, the state is still CHARGE and the move is dropped.
  if (currentState == S::CHARGE) UnCharge();
  // A fighter already moving is turned away too, so the opposite direction takes effect only after
  // it has come to rest.
  if (currentState != S::IDLE) return;
  moveSpeed = fast ? fastMoveSpeed : normalMoveSpeed;
  // ReturnIdleAfterAttack sets IDLE at once but calls ChangeToIdle only after its wait; left
  // running, it would stop this walk partway.
  StopAllRoutines();
  unGetDamageWhileLying = false;
  ChangeDirection(right ? "right" : "left");
  currentState = S::MOVING;
  if (!isJumping) Play(fast ? "FastMove" : "Move");
}

void PlayerController::ChangeToMoveLeft() { StartMove(false, false); }
void PlayerController::ChangeToMoveRight() { StartMove(true, false); }
void PlayerController::ChangeToFastMoveLeft() { StartMove(false, true); }
void PlayerController::ChangeToFastMoveRight() { StartMove(true, true); }

void PlayerController::ProcessMoveLeft() {
  // The state is read here because StartMove ends the charge: moving out of a charge gives a dash,
  // from any other state a walk.
  if (currentState == S::CHARGE)
    ChangeToFastMoveLeft();
  else
    ChangeToMoveLeft();
  // While isTeleporting_fix is set, the press still turns the fighter even if StartMove refused
  // the move.
  if (isTeleporting_fix) ChangeDirection("left");
}

void PlayerController::ProcessMoveRight() {
  if (currentState == S::CHARGE)
    ChangeToFastMoveRight();
  else
    ChangeToMoveRight();
  if (isTeleporting_fix) ChangeDirection("right");
}

void PlayerController::StopMove() {
  if (currentState == S::MOVING) ChangeToIdle();
}

void PlayerController::Jump() {
  if (currentState == S::STUN) return;
  if (currentState == S::CHARGE) UnCharge();
  if (currentState != S::IDLE && currentState != S::MOVING) return;
  // Counted before the limit is checked, and reset only on landing. With maxNumJump 1 the first
  // press makes 1 and jumps; a second in the air makes 2 and is refused.
  ++currentNumJump;
  StopAllRoutines();
  unGetDamageWhileLying = false;
  if (currentNumJump > maxNumJump) return;
  // currentState is left alone, so a walking fighter keeps moving sideways through the jump.
  isJumping = true;
  // Halts the body first, so that the force gives each jump the same rise instead of adding to
  // motion it already had.
  StopBody();
  ApplyForce({0, jumpForce});
  Play("Jump");
  // The layer lasts for the whole jump, since ChangeToNormalLayer does nothing until landing
  // clears isJumping.
  ChangeToInvisibleLayer();
}

void PlayerController::ChangeToTeleport() {
  if (currentState == S::STUN) return;
  if (currentState == S::CHARGE) UnCharge();
  if (isJumping) return;
  if (currentState != S::IDLE && currentState != S::MOVING) return;
  // Exactly 2.5 is not enough. The energy is only checked here; DecreaseTeleportEnegry is the
  // separate step that takes it.
  if (!(currentTimeDefend > kTeleportCost)) return;
  Play("Teleport");
  currentState = S::TELEPORTING;
  ChangeToTeleportLayer();
  // A return to rest still pending from a blow would otherwise end the teleport early.
  StopAllRoutines();
}

// Plays the clip only; currentState, the layer and the running routines stay as they are.
void PlayerController::StartEnd() { Play("Idle"); }

void PlayerController::Charge() {
  if (currentState == S::STUN || isJumping) return;
  if (currentState != S::IDLE && currentState != S::MOVING) return;
  ChangeToCharge();
}

// Checks nothing but health, so callers must test the state and the jump themselves, as Charge and
// the keyboard layout do.
void PlayerController::ChangeToCharge() {
  if (health <= 0) return;
  StopAllRoutines();
  unGetDamageWhileLying = false;
  currentState = S::CHARGE;
  Play("Charge");
}

void PlayerController::UnCharge() {
  // The key release calls this whatever the fighter is doing, so outside a charge it must change
  // nothing.
  if (currentState != S::CHARGE || isJumping || health <= 0) return;
  unGetDamageWhileLying = false;
  // Set directly instead of through ChangeToIdle, so the layer, the body and pending routines are
  // untouched.
  currentState = S::IDLE;
  Play("Idle");
}

void PlayerController::ChangeToDefend() {
  if (isJumping) return;
  if (currentState != S::IDLE && currentState != S::MOVING) return;
  currentState = S::DEFEND;
  Play("Defend");
}

// Ends only a guard, so a late release of the button cannot cut short another action.
void PlayerController::ChangeToUnDefend() {
  if (currentState != S::DEFEND || isJumping) return;
  ChangeToIdle();
}

void PlayerController::UseSkill(int index) {
  // Skills count from 1 and the lists from 0: skill 1 uses entry 0 and the clip Skill1. Testing
  // for less than 1 first keeps a negative index from becoming a huge unsigned number.
  if (index < 1 || static_cast<std::size_t>(index) > skillStatus.size()) return;
  SkillStatus* slot = skillStatus[index - 1].get();
  if (!slot) return;
  bool testMode = CurrentMatch().TestSkillMode();
  if (!slot->canUseSkill && !testMode) {
    // A press on a recovering skill says so instead of doing nothing in silence.
    if (IsPlayerControlled())
      if (SkillControlGroup* group = SkillControlGroup::instance.get()) group->NotReady(index - 1);
    return;
  }
  // Any other state gives way to a skill on the ground, so it can break off a walk, a guard, a
  // charge or a blow.
  if (currentState == S::SKILL || currentState == S::STUN || isJumping) return;
  // A skill without an entry deals 0: with two damages listed, skill 3 gets 0 instead of reading
  // past the end.
  currentAtkDamage = static_cast<std::size_t>(index) <= skillAttackDamages.size()
                         ? skillAttackDamages[index - 1]
                         : 0;
  unGetDamageWhileLying = false;
  StopAllRoutines();
  currentState = S::SKILL;
  Play("Skill" + std::to_string(index));
  ChangeToInvisibleLayer();
  slot->canUseSkill = false;
  // The cooldown starts with the skill, not at its end, and is set in test mode too, where it does
  // not block the next use.
  slot->cooldown = slot->MAX_COOLDOWN;
  if (currentTypeObject == O::ENEMY) {
    if (AIBase* ai = aiController.get()) ai->NoteSkillUse();
  } else if (currentTypeObject == O::PLAYER) {
    if (AiEnabled()) aiController->NoteSkillUse();
    if (!autoController)
      if (SkillControlGroup* group = SkillControlGroup::instance.get())
        group->UpdateSkillBtnStatus(index - 1, 1);
  }
}

// Subtracts without a floor, relying on the check in ChangeToTeleport: 3.0 becomes 0.5.
void PlayerController::DecreaseTeleportEnegry() { currentTimeDefend -= kTeleportCost; }

// The walls stop bodies, but a teleport, a rush, a hold, a throw or a pull sets a fighter's
// place by code and may put it past them; left there, an opponent that walks to it stops at
// the limit out of reach and the match never ends. A living fighter stands at the walking
// limit instead, whatever it is doing, as a walk out there would put it.
void PlayerController::ReturnInsideStage() {
  // A fallen fighter is left where it lies, even beyond the limits.
  if (health <= 0) return;
  const StageSpan span = StageLimits();
  Transform& t = gameObject()->transform;
  const Vec3 p = t.position();
  if (p.x < span.minX)
    t.SetPosition({span.minX, p.y, p.z});
  else if (p.x > span.maxX)
    t.SetPosition({span.maxX, p.y, p.z});
}

// ---- queries and facing ----

PlayerController::StageSpan PlayerController::StageLimits() const {
  if (const std::optional<StageSpan> span = CurrentMatch().WalkingLimits()) return *span;
  // With infinite limits neither comparison in ReturnInsideStage can be true, so a fighter without
  // a match is not moved.
  const float far = std::numeric_limits<float>::infinity();
  return {-far, far};
}

bool PlayerController::HasTouchEdgeScreen() const {
  const AIBase* ai = aiController.get();
  // Only the AI component knows the edges, so a fighter without one answers false wherever it
  // stands.
  if (!ai) return false;
  return ai->AtEdge(gameObject()->transform.position().x);
}

int PlayerController::GetIntDirection() const {
  // The exact test relies on ForceChangeDirection writing 0 or 180; any other angle counts as
  // facing left.
  return gameObject()->transform.eulerAngles().y == 0 ? 1 : -1;
}

void PlayerController::ChangeDirection(const std::string& direction) {
  // Facing is locked during a skill or a stun; code that must turn the fighter then calls
  // ForceChangeDirection.
  if (currentState == S::SKILL || currentState == S::STUN) return;
  ForceChangeDirection(direction);
}

void PlayerController::ForceChangeDirection(const std::string& direction) {
  // Every string other than "right" turns the fighter left, a misspelled one included.
  gameObject()->transform.SetEulerAngles(direction == "right" ? Vec3{0, 0, 0} : Vec3{0, 180, 0});
}

void PlayerController::SwitchDirection() {
  ChangeDirection(GetIntDirection() == 1 ? "left" : "right");
}

// ---- layers and body ----

void PlayerController::ChangeToNormalLayer() {
  if (isJumping) return;
  if (currentTypeObject == O::PLAYER)
    LayerCollisionController::ChangeLayer(gameObject(),
                                          LayerCollisionController::normalLayerNamePlayer);
  else if (currentTypeObject == O::ENEMY)
    LayerCollisionController::ChangeLayer(gameObject(),
                                          LayerCollisionController::normalLayerNameEnemy);
}

void PlayerController::ChangeToInvisibleLayer() {
  LayerCollisionController::ChangeLayer(gameObject(), LayerCollisionController::invisibleLayerName);
}

void PlayerController::ChangeToTeleportLayer() {
  LayerCollisionController::ChangeLayer(gameObject(), LayerCollisionController::teleportName);
}

// A freeze asked for from outside (a skill holding this fighter) is the holder's to end.
void PlayerController::ChangeToStaticBody() {
  // Clearing the mark keeps ReleaseEndedFreeze from ending a hold that belongs to someone else.
  ownFreeze_ = OwnFreeze::None;
  if (Rigidbody2D* body = rig2d.get()) body->SetBodyType(RigidbodyType2D::Static);
}

void PlayerController::ChangeToDynamicBody() {
  ownFreeze_ = OwnFreeze::None;
  if (Rigidbody2D* body = rig2d.get()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

void PlayerController::FreezeOwnBody(RigidbodyType2D type) {
  // Passing through static halts the body before it takes the requested type. This call also
  // clears ownFreeze_, so the mark has to be set after it.
  ChangeToStaticBody();
  if (Rigidbody2D* body = rig2d.get()) body->SetBodyType(type);
  ownFreeze_ = IsUsingSkill() ? OwnFreeze::Skill : OwnFreeze::Clip;
  const Animator* a = animator.get();
  // Remembers the clip playing now; ReleaseEndedFreeze compares against this name to notice that
  // another has replaced it.
  frozenClip_ = a ? a->currentState() : std::string();
}

void PlayerController::ReleaseEndedFreeze() {
  bool over = false;
  if (ownFreeze_ == OwnFreeze::Skill) {
    over = !IsUsingSkill();
  } else if (ownFreeze_ == OwnFreeze::Clip) {
    const Animator* a = animator.get();
    // With no animator there is no clip to wait for, so the freeze ends at the next check.
    over = !a || !a->IsInState(frozenClip_);
  }
  if (over) ChangeToDynamicBody();
}

// The body always ends up dynamic, so this also lifts a freeze or hold that was in force.
void PlayerController::StopBody() {
  ChangeToStaticBody();
  ChangeToDynamicBody();
}

// ---- returns to rest ----

Routine PlayerController::ReturnIdleAfterAttack() {
  currentState = S::IDLE;  // a held attack button chains the next blow next frame
  co_await Wait(delayTimeAtk);
  // A skill or stun that began during the wait keeps its state and ends through its own routine.
  if (currentState != S::SKILL && currentState != S::STUN) ChangeToIdle();
}

Routine PlayerController::ReturnIdleAfterUseSkill() {
  if (AiEnabled()) aiController->ChangeToIdleAfterSKill();
  co_await Wait(delayTimeAfterSkill);
  unShockable = false;
  // Restored apart from ChangeToIdle, because a fighter stunned during the wait skips that call
  // and would stay on the skill's layer.
  if (!isJumping) ChangeToNormalLayer();
  if (currentState != S::STUN) ChangeToIdle();
}

Routine PlayerController::ReturnIdleAfterStun() {
  co_await Wait(stunDelay);
  ChangeToIdle();
  if (AiEnabled()) aiController->AwakeAfterShock();
}

// Unlike the version without a time, this sets IDLE directly: it does not wake the AI or reset the
// layer and body.
Routine PlayerController::ReturnIdleAfterStun(float time) {
  co_await Wait(time);
  Play("Idle");
  currentState = S::IDLE;
}

Routine PlayerController::ReturnIdleAfterShock() {
  co_await Wait(shockDelay);
  unGetDamageWhileLying = false;
  // A fallen fighter stays down and its AI is not woken.
  if (health > 0) {
    ChangeToIdle();
    ChangeToNormalLayer();
    if (AiEnabled()) aiController->AwakeAfterShock();
  }
}

std::string PlayerController::StateName(type_state s) {
  // The order must match type_state, and the bound of 8 below must grow with it; a value out of
  // range gives "?".
  static const char* names[] = {"IDLE",  "MOVING", "ATTACKING", "DEFEND",
                                "SKILL", "STUN",   "CHARGE",    "TELEPORTING"};
  int i = static_cast<int>(s);
  return i >= 0 && i < 8 ? names[i] : "?";
}

// ---- class table ----

SL_DEFINE_COMPONENT(PlayerController) {
  using P = PlayerController;
  // Each string is the name a member is registered under, so renaming a member in the code should
  // leave its string unchanged.
  b.Field("currentTypeObject", &P::currentTypeObject);
  b.Field("currentState", &P::currentState);
  b.Field("moveSpeed", &P::moveSpeed);
  b.Field("normalMoveSpeed", &P::normalMoveSpeed);
  b.Field("fastMoveSpeed", &P::fastMoveSpeed);
  b.Field("jumpForce", &P::jumpForce);
  b.Field("isJumping", &P::isJumping);
  b.Field("maxTypeAtk", &P::maxTypeAtk);
  b.Field("currentTypeAtk", &P::currentTypeAtk);
  b.Field("MAX_COMBO_TIME", &P::MAX_COMBO_TIME);
  b.Field("currentTimeToIdle", &P::currentTimeToIdle);
  b.Field("MAX_TIME_TO_IDLE", &P::MAX_TIME_TO_IDLE);
  b.Field("delayTimeAtk", &P::delayTimeAtk);
  b.Field("attackLength", &P::attackLength);
  b.Field("attackDamages", &P::attackDamages);
  b.Field("skillAttackDamages", &P::skillAttackDamages);
  b.Field("delayTimeAfterSkill", &P::delayTimeAfterSkill);
  b.Field("stunDelay", &P::stunDelay);
  b.Field("shockDelay", &P::shockDelay);
  b.Field("shockXForce", &P::shockXForce);
  b.Field("shockYFoce", &P::shockYFoce);
  b.Field("skillStatus", &P::skillStatus);
  b.Field("unGetDamageWhileLying", &P::unGetDamageWhileLying);
  b.Field("unShockable", &P::unShockable);
  b.Field("isImmortal", &P::isImmortal);
  b.Field("isDefend", &P::isDefend);
  b.Field("autoController", &P::autoController);
  b.Field("maxNumJump", &P::maxNumJump);
  b.Field("defendValue", &P::defendValue);
  b.Field("currentTimeDefend", &P::currentTimeDefend);
  b.Field("maxTimeDefend", &P::maxTimeDefend);
  b.Field("recoverDefendSpeed", &P::recoverDefendSpeed);
  b.Field("pushBackForce", &P::pushBackForce);
  b.Field("isTeleporting_fix", &P::isTeleporting_fix);
  b.Field("isJumpingAtk", &P::isJumpingAtk);

  b.Op("ChangeToIdle", &P::ChangeToIdle);
  b.Op("ChangeToMoveLeft", &P::ChangeToMoveLeft);
  b.Op("ChangeToMoveRight", &P::ChangeToMoveRight);
  b.Op("ChangeToFastMoveLeft", &P::ChangeToFastMoveLeft);
  b.Op("ChangeToFastMoveRight", &P::ChangeToFastMoveRight);
  b.Op("ProcessMoveLeft", &P::ProcessMoveLeft);
  b.Op("ProcessMoveRight", &P::ProcessMoveRight);
  b.Op("StopMove", &P::StopMove);
  b.Op("Jump", &P::Jump);
  b.Op("ChangeToTeleport", &P::ChangeToTeleport);
  b.Op("StartEnd", &P::StartEnd);
  b.Op("Charge", &P::Charge);
  b.Op("ChangeToCharge", &P::ChangeToCharge);
  b.Op("UnCharge", &P::UnCharge);
  b.Op("ChangeToDefend", &P::ChangeToDefend);
  b.Op("ChangeToUnDefend", &P::ChangeToUnDefend);
  b.Op("UseSkill", &P::UseSkill);
  b.Op("DecreaseTeleportEnegry", &P::DecreaseTeleportEnegry);
  b.Op("StartDoingCombo", &P::StartDoingCombo);
  b.Op("FinishDoingCombo", &P::FinishDoingCombo);
  b.Op("Attack", &P::Attack);
  b.Op("JumpAttack", &P::JumpAttack);
  b.Op("CastAttack", &P::CastAttack);
  b.Op("CastLastHit", &P::CastLastHit);
  b.Op("GetLastHit", &P::GetLastHit);
  b.OpFloat("GetLightAttack", [](P& p, float d) { p.GetLightAttack(d); });
  // GetStrongAttack also has a form that takes forces; the lambda settles on the one with damage
  // alone. GetShock below needs the same.
  b.OpFloat("GetStrongAttack", [](P& p, float d) { p.GetStrongAttack(d); });
  b.OpFloat("GetStunForever", [](P& p, float d) { p.GetStunForever(d); });
  b.OpFloat("GetStunForTime", [](P& p, float t) { p.GetStunForTime(t); });
  b.OpNone("GetShock", [](P& p) { p.GetShock(); });
  b.Op("ChangeToBatTu", &P::ChangeToBatTu);
  b.Op("ChangeToNonBatTu", &P::ChangeToNonBatTu);
  b.Op("ChangeToNonShock", &P::ChangeToNonShock);
  b.Op("RemoveComponentWhenDie", &P::RemoveComponentWhenDie);
  b.Op("ChangeDirection", &P::ChangeDirection);
  b.Op("ForceChangeDirection", &P::ForceChangeDirection);
  b.Op("SwitchDirection", &P::SwitchDirection);
  b.Op("ChangeToNormalLayer", &P::ChangeToNormalLayer);
  b.Op("ChangeToInvisibleLayer", &P::ChangeToInvisibleLayer);
  b.Op("ChangeToTeleportLayer", &P::ChangeToTeleportLayer);
  b.Op("ChangeToStaticBody", &P::ChangeToStaticBody);
  b.Op("ChangeToDynamicBody", &P::ChangeToDynamicBody);
  b.RoutineNamed("ReturnIdleAfterAttack", &P::ReturnIdleAfterAttack);
  b.RoutineNamed("ReturnIdleAfterUseSkill", &P::ReturnIdleAfterUseSkill);
  // Both forms share one registered name and differ only in the float argument, so the casts are
  // needed to pick each overload.
  b.RoutineNamed("ReturnIdleAfterStun", static_cast<Routine (P::*)()>(&P::ReturnIdleAfterStun));
  b.RoutineNamed("ReturnIdleAfterStun",
                 static_cast<Routine (P::*)(float)>(&P::ReturnIdleAfterStun));
  b.RoutineNamed("ReturnIdleAfterShock", &P::ReturnIdleAfterShock);
}

// Adds nothing to the base table; the side is decided by currentTypeObject, not by this class.
SL_DEFINE_COMPONENT(EnemyControler) {}

}  // namespace sl
