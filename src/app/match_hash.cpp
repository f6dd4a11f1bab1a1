#include "app/match_hash.h"

#include <cstring>
#include <string>

#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/rigidbody2d.h"

namespace sl {

namespace {

// FNV-1a over the exact bytes, so one bit of drift shows.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Fixed-width values only: a size_t is 8 bytes on the desktop and 4 in the browser, and a
  // match must hash the same on both.
  template <class T>
  void Value(T v) {
    Bytes(&v, sizeof v);
  }
  void Text(const std::string& s) {
    Value(static_cast<std::uint64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
};

}  // namespace

std::uint64_t MatchStateHash(Engine& engine) {
  Hasher h;
  h.Value(engine.random().State());
  h.Value(engine.timeScale());
  for (PlayerController* p : engine.activeScene().FindObjectsOfType<PlayerController>()) {
    Vec3 pos = p->gameObject()->transform.position();
    h.Value(pos.x), h.Value(pos.y);
    if (auto* body = p->GetComponent<Rigidbody2D>()) {
      Vec2 v = body->velocity();
      h.Value(v.x), h.Value(v.y);
    }
    h.Value(p->health);
    h.Value(static_cast<int>(p->currentState));
    if (auto* anim = p->GetComponent<Animator>()) {
      h.Text(anim->currentState());
      h.Value(anim->time());
    }
    h.Value(p->currentTypeAtk), h.Value(p->currentComboTime);
    h.Value(p->currentTimeDefend), h.Value(p->isDefend);
    for (auto& slot : p->skillStatus)
      if (SkillStatus* s = slot.get()) h.Value(s->cooldown);
  }
  return h.h;
}

}  // namespace sl
