// What a fighter asks of the skill objects and effects, which sit above it: the skill
// framework answers through the one link it registers at start-up; with none, skill objects
// take no side and hits show no spark.
#pragma once

namespace sl {

class GameObject;
class PlayerController;

class SkillLink {
 public:
  virtual ~SkillLink() = default;

  // Writes the caster and its side on every skill object of piece and its children.
  virtual void RecordCaster(GameObject&, PlayerController*) const {}
  // Whether the object's projectile component says it belongs to the opponents.
  virtual bool IsSkillOfEnemy(const GameObject&) const { return false; }
  // A random hit spark on a struck object.
  virtual void HitSpark(GameObject*) const {}
};

// The registered link, or one that does nothing.
const SkillLink& Skills();
// Called once by the skill framework before main.
void RegisterSkillLink(const SkillLink& link);

}  // namespace sl
