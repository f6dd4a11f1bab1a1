// The fighter: every combatant on the stage, steered by the player or by the AI. Holds its
// tuning, its state machine, movement and facing, melee attacks (player_melee.cpp), hit
// reactions and death (player_hits_taken.cpp).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "fighter/match_link.h"
#include "fighter/my_game_object.h"
#include "platform/physics.h"

namespace sl {

class AIBase;
class SkillStatus;
class SkillHelper;
class BoxCollider2D;
class Slider;
class Input;

class PlayerController : public AbstractCharacterControler {
  SL_COMPONENT(PlayerController, AbstractCharacterControler)
 public:
  enum class type_object { PLAYER = 0, ENEMY = 1, SKILL = 2, DIE = 3 };
  enum class type_state {
    IDLE = 0,
    MOVING = 1,
    ATTACKING = 2,
    DEFEND = 3,
    SKILL = 4,
    STUN = 5,
    CHARGE = 6,
    TELEPORTING = 7
  };

  // Lengths are in stage units, times in seconds of game time, speeds in units per second,
  // forces as given to Rigidbody2D::AddForce (applied for one tick), damage and health in
  // health points. The guard's energy is counted in seconds of guarding.
  type_object currentTypeObject = type_object::PLAYER;
  type_state currentState = type_state::IDLE;
  float moveSpeed = 0;        // units/s, the current one
  float normalMoveSpeed = 3;  // units/s, walking
  float fastMoveSpeed = 6;    // units/s, dashing
  float jumpForce = 600;      // force, upward, once per jump
  bool isJumping = false;
  int maxTypeAtk = 3;                                 // blows in a combo
  int currentTypeAtk = 0;                             // the combo's next blow, 0 to maxTypeAtk - 1
  float currentComboTime = 0;                         // s since the last blow
  float MAX_COMBO_TIME = 1;                           // s: a later blow starts the combo again
  float currentTimeToIdle = 0, MAX_TIME_TO_IDLE = 0;  // s
  float delayTimeAtk = 0.3f;                          // s from a blow back to rest
  float attackLength = 1;                             // units, the blows' reach
  std::vector<float> attackDamages;                   // health points, per blow of the combo
  std::vector<float> skillAttackDamages;              // health points, per skill
  float currentAtkDamage = 0;                         // health points, the blow under way
  float delayTimeAfterSkill = 0.2f;                   // s from a skill's end back to rest
  float stunDelay = 0.4f;                             // s stunned by a light hit
  float shockDelay = 1;                               // s lying after a knock-down
  float shockXForce = 0, shockYFoce = 0;  // force of a knock-down, away from the blow and up
  std::vector<Ref<SkillStatus>> skillStatus;
  Ref<Slider> healthBar;
  float maxHealth = 0;  // health points
  Ref<BoxCollider2D> box2D;
  std::vector<RaycastHit2D> hits;
  Ref<AIBase> aiController;
  bool unGetDamageWhileLying = false;
  bool unShockable = false;
  bool isDoingCombo = false;
  bool isImmortal = false;
  bool isDefend = false;
  bool autoController = false;
  int currentNumJump = 0;
  int maxNumJump = 1;            // jumps before landing again
  float defendValue = 0.5f;      // the share of a blow's damage a guard lets through, 0 to 1
  float currentTimeDefend = 5;   // s of guard energy left
  float maxTimeDefend = 5;       // s of guard energy when full
  float recoverDefendSpeed = 1;  // s of energy regained per second
  float pushBackForce = 0;       // force, backward, on a guarded strong blow
  Ref<SkillHelper> skillHelper;
  bool isTeleporting_fix = false;
  bool isJumpingAtk = false;
  // Hits that took health, and how many of them were guarded (the training readouts).
  int hitsTaken = 0, guardedHitsTaken = 0;
  int hitCasts = 0;  // CastAttack and CastLastHit so far
  // A training dummy's replayed keys: a tick of them is read each frame like the keyboard.
  Input* recordedKeys = nullptr;

  // The most recently created fighter.
  static Ref<PlayerController> instance;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void LateUpdate() override;
  void OnBecameInvisible() override {}

  // Transitions.
  void ChangeToIdle();
  void ChangeToMoveLeft();
  void ChangeToMoveRight();
  void ChangeToFastMoveLeft();
  void ChangeToFastMoveRight();
  void ProcessMoveLeft();
  void ProcessMoveRight();
  void StopMove();
  void Jump();
  void ChangeToTeleport();
  void StartEnd();
  void Charge();
  void ChangeToCharge();
  void UnCharge();
  void ChangeToDefend();
  void ChangeToUnDefend();
  void UseSkill(int index);
  void DecreaseTeleportEnegry();

  // Melee.
  void StartDoingCombo();
  void FinishDoingCombo();
  void Attack();
  void JumpAttack();
  void CastAttack(int isStrongAtk);
  void CastLastHit();
  void GetLastHit(float atkDamage);
  std::vector<RaycastHit2D> CastView(float castLength) const;
  void DrawRayView(float castLength) const;

  // Hits taken.
  void GetLightAttack(float damage);
  void GetStrongAttack(float damage);
  void GetStrongAttack(float damage, float xForce, float yForce);
  void GetSpecialHit(float damage, float xForce, float yForce);
  void GetStunForever(float damage);
  void GetStunForTime(float time);
  void GetShock();
  void GetShock(float xForce, float yForce);
  void ChangeToBatTu();
  void ChangeToNonBatTu();
  void ChangeToNonShock();
  void UpdateHealthBar();
  void RemoveComponentWhenDie();
  void ProcessWhenDie();

  // Queries.
  bool IsStun() const { return currentState == type_state::STUN; }
  bool IsMoving() const { return currentState == type_state::MOVING; }
  bool IsCharging() const { return currentState == type_state::CHARGE; }
  bool IsUsingSkill() const { return currentState == type_state::SKILL; }
  bool CanDefend() const { return !isJumping && currentState == type_state::IDLE; }
  bool HasTouchEdgeScreen() const;
  // The match controller's walking limits; unbounded when there is no match.
  using StageSpan = sl::StageSpan;
  StageSpan StageLimits() const;
  void ReturnInsideStage();
  int GetIntDirection() const override;
  // The fighter the player steers (player side and not handed to the AI).
  bool IsPlayerControlled() const {
    return currentTypeObject == type_object::PLAYER && !autoController;
  }

  // The keyboard layout read from the given input (the player's keys, a training dummy's
  // recording).
  void ListenKeys(const Input& in);

  // Facing.
  void ChangeDirection(const std::string& direction);
  void ForceChangeDirection(const std::string& direction);
  void SwitchDirection();

  // Layers and body.
  void ChangeToNormalLayer();
  void ChangeToInvisibleLayer();
  void ChangeToTeleportLayer();
  void ChangeToStaticBody();
  void ChangeToDynamicBody();
  void StopBody();
  // Freezes the fighter's own body (static, or kinematic to be moved by a skill) for as long
  // as what froze it lasts: the skill it is in, else the clip playing now (a jump attack).
  // Once that ends or is interrupted (a hit, a stun, a dodge that replaces the clip), the
  // body turns dynamic and the fighter falls.
  void FreezeOwnBody(RigidbodyType2D type = RigidbodyType2D::Static);
  bool HasOwnFreeze() const { return ownFreeze_ != OwnFreeze::None; }

  // Returns to rest.
  Routine ReturnIdleAfterAttack();
  Routine ReturnIdleAfterUseSkill();
  Routine ReturnIdleAfterStun();
  Routine ReturnIdleAfterStun(float time);
  Routine ReturnIdleAfterShock();

 protected:
  // Keyboard controls of the player's fighter (keyboard_input.cpp).
  virtual void ListenInput();
  void DeveloperKeys();
  // A hit's health loss (a guard lets part through and wears down); a special hit or a hold
  // is not lethal: it leaves at least 1 health before the health watcher hears of it.
  enum class Lethal { Yes, No };
  void DecreaseHealth(float damage, Lethal lethal);
  // A light or strong blow: it lands unless the fighter is down, lying or immortal, then the
  // fighter reacts, or falls for good.
  void TakeBlow(float damage, void (PlayerController::*react)());
  // A special hit (pushed) or a hold: never lethal, and stunned until what holds the fighter
  // lets go.
  void TakeHold(float damage, std::optional<Vec2> push);
  void ProcessPhysicGetLightAttack();
  void ProcessPhysicGetStrongAttack();
  void AIGetDamage();
  bool IsDie() const { return health <= 0; }
  bool AiEnabled() const;
  void ShowDefendBar() const;
  void PushBack();
  void Play(const std::string& state);
  void ApplyForce(Vec2 force);
  void StartMove(bool right, bool fast);
  void DeliverHit(PlayerController& target);
  // A blow's ray and what each fighter it strikes takes: a light or strong hit, or a combo's
  // last blow.
  enum class Blow { Light, Strong, Last };
  void CastBlow(Blow blow);
  static std::string StateName(type_state s);

 private:
  void ReleaseEndedFreeze();
  enum class OwnFreeze { None, Skill, Clip };
  OwnFreeze ownFreeze_ = OwnFreeze::None;
  std::string frozenClip_;
};

class EnemyControler : public PlayerController {
  SL_COMPONENT(EnemyControler, PlayerController)
};

}  // namespace sl
