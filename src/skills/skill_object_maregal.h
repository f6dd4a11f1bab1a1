// The common skill object: flies along its own axes, hits hostile fighters on contact, by
// ray or by box, clashes with hostile skills and explodes. Every fighter's skill object and
// the ready-made variants are built on it.
#pragma once
#include <vector>

#include "fighter/my_game_object.h"
#include "fighter/player_controller.h"
#include "platform/physics_queries.h"

namespace sl {

class Animator;
class Collider2D;

class SkillObjectMaregal : public MyGameObject {
  SL_COMPONENT(SkillObjectMaregal, MyGameObject)
 public:
  using Side = PlayerController::type_object;

  // The caster's side, written by the summoner; a fighter or skill of another side is hostile.
  Side skillType = Side::PLAYER;
  float damage = 0;
  float moveSpeedX = 0;  // along the object's own axes, so it turns with the object
  float moveSpeedY = 0;
  Ref<GameObject> rayOrighinal;
  float rayLength = 0;
  bool hasExplosionState = false;
  bool isStayWhenDissappear = false;
  bool isLightSkill = false;
  bool isAtkWhenOnTriggerEnter = false;
  bool isAtkWhenTriggerExit = false;
  float lastHitDamage = 0;
  bool isExplosing = false;  // set once it starts exploding; never cleared
  bool isAlignCenter = false;
  bool hasExplosionSound = false;
  // The fighter whose skill made this object, written with the side by the summoner
  // (RecordCaster); empty for a template or a piece nobody cast.
  Ref<PlayerController> caster;

  // Engine steps. A variant that defines its own step of a kind replaces this one.
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
  void OnBecameInvisible() override;

  // Animation events: 0 is a light hit, anything else strong.
  virtual void CastAttack(int isStrongAtk);
  virtual void CastAttackByBoxCollider(int isStrongAtk);
  void CastAttackByBoxColliderNoDamage(int isStrongAtk);
  virtual void CastAttackByBoxColliderCenterSkill(int isStrongAtk);
  void PupetCastAtk(int isStrongAtk);
  virtual void ChangeToExplosion();

  bool IsEnemy(const Collider2D* other) const;
  bool IsEnemySkill(const Collider2D* other) const;
  bool IsFaceRight() const;
  int GetIntDirection() const override;

 protected:
  std::vector<RaycastHit2D> hits;  // the last ray hit, nearest first
  Ref<Animator> animator;

  // Shared pieces of the hits, for variants.
  std::vector<RaycastHit2D> CastRay() const;  // the ray, kept by callers in hits
  void DrawLookOut() const;                   // the same ray, green, for development views
  std::vector<Collider2D*> CastBox() const;   // what overlaps the object's own box
  PlayerController* HostileFighter(const Collider2D* other) const;  // null when friend or none
  void TurnVictim(PlayerController& victim) const;                  // faces the skill
  void StrongOrLight(PlayerController& victim, bool strong, float amount) const;
  // One fighter a cast strikes: it faces the skill, the skill's effect shows on effectOn (the
  // object the ray met, or the fighter), and the hit lands.
  void Strike(PlayerController& victim, GameObject* effectOn, bool strong, float amount) const;
  static void HitSound();
  static void BombSound();
  static void RandomSkillEffect(GameObject* on);

 private:
  // Strikes each hostile fighter on the ray, kept in hits (a puppet's blow also lifts the
  // protections it finds), or in the object's box; the hit sounds unless the skill explodes.
  void StrikeRay(bool strong, bool liftProtections);
  void StrikeBox(bool strong, float amount);
};

}  // namespace sl
