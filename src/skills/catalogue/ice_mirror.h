// Glassen's ice mirror: with an opponent ahead it throws a missile every spawnCooldown
// seconds for timeAlive seconds, from its spawn points in turn, then its end state brings its
// caster out of it ("GlassenAppear"). Nobody ahead: it ends at once. It is tied to the
// caster's skill: an interrupted caster ends the mirror, and a mirror that goes any other
// way (off the screen, destroyed) ends the caster's skill.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"
#include "skills/skill_session.h"

namespace sl {

class Animator;
class PlayerController;

class IceMirror : public Component {
  SL_COMPONENT(IceMirror, Component)
 public:
  float timeAlive = 0;
  float currentTimeSpawn = 0;
  float spawnCooldown = 1;
  std::string endName;
  bool isLooping = false;
  std::vector<Ref<GameObject>> spawnPoints;
  Ref<GameObject> playerAppearTransform;
  Ref<GameObject> spawnObject;  // the missile's template
  Ref<GameObject> rayOrigional;
  float rayLength = 0;
  Ref<PlayerController> parentObject;
  float delayToDissappear = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetParentObject(PlayerController* parent);
  void ChangeToLoop();
  void PlayerAppear();
  void SpawnGlassen();
  PlayerController* CastFirstEnemy(float viewLength) const;
  int GetIntDirection() const;

 private:
  Routine FinishThread();
  void PlayEnd();
  Ref<Animator> animator;
  int currentIndexSpawn = 0;
  SkillSession session_;
  bool ending_ = false;
  bool appeared_ = false;
};

}  // namespace sl
