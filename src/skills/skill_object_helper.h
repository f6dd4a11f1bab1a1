// The summoner on a skill object: places, shows and creates further skill objects for it, each
// fighting for the carrying object's side; and slow motion for its skill.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class PlayerController;

class SkillObjectHelper : public Component {
  SL_COMPONENT(SkillObjectHelper, Component)
 public:
  std::vector<Ref<GameObject>> objects;     // pieces placed beforehand, or templates to copy
  std::vector<Ref<GameObject>> transforms;  // where each piece goes, by the same index

  void SumonObject(int i);  // moves a placed piece to its point and shows it
  void SumonDestroyableObject(int i);
  void SumonDumbObject(int i);
  void ShowObject(int i);  // where it stands
  void SlowTimeScale();
  void NormalTimeScale();

 private:
  bool HasObject(int i) const;
  void GiveCarrierSide(GameObject* piece) const;
  PlayerController* CarrierCaster() const;
};

}  // namespace sl
