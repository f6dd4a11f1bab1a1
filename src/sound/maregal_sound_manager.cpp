#include "sound/maregal_sound_manager.h"

namespace sl {

Ref<MaregalSoundManager> MaregalSoundManager::Instance;

SL_DEFINE_COMPONENT(MaregalSoundManager) {
  b.Priority(0);
  b.Op("MakeNormalHitSound", &MaregalSoundManager::MakeNormalHitSound);
}

void MaregalSoundManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());  // a later copy gives way to the long-lived one
    return;
  }
  Instance = Ref<MaregalSoundManager>(this);
  Engine::Current().DontDestroyOnLoad(gameObject());
}

void MaregalSoundManager::MakeNormalHitSound() { ++normalHits; }

}  // namespace sl
