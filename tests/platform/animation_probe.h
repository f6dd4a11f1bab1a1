// A fighter-like component for the animation tests: operations that events call, fields
// that flag tracks set, and a routine started by name.
#pragma once
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"

namespace sl::test {

class AnimProbe : public Component {
  SL_COMPONENT(AnimProbe, Component)
 public:
  bool isDefend = false;
  int combo = 0;
  float reach = 1.5f;
  std::string name = "probe";  // a field of a kind flags cannot set

  std::vector<std::string> calls;  // "what@tick"
  std::string playOnCast;          // CastAttack plays this state, when set,
  Animator* castTarget = nullptr;  // on this animator (else its own)

  void CastAttack();
  void Kick(int strength) { Note("Kick(" + std::to_string(strength) + ")"); }
  void KickPlain() { Note("Kick()"); }
  void Say(const std::string& s) { Note("Say(" + s + ")"); }
  Routine ReturnIdle();
  void Note(const std::string& what) {
    calls.push_back(what + "@" + std::to_string(Engine::Current().frameCount()));
  }
  int Count(const std::string& what) const;
};

}  // namespace sl::test
