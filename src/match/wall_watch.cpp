// The wall check over the fighters of both sides' slots.
#include "match/wall_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fighter/player_controller.h"
#include "match/background_script.h"
#include "match/character_holder.h"
#include "match/player_spawner.h"
#include "platform/collider2d.h"

namespace sl {

namespace {

// The wall's face toward the stage: the right side of the left wall's box, the left side
// of the right one's.
bool InnerFaces(float& left, float& right) {
  // On false, left and right keep the caller's values, so Observe measures nobody in that look.
  const BackgroundScript* bg = BackgroundScript::instance.get();
  if (!bg) return false;
  const GameObject* l = bg->boxLeft.get();
  const GameObject* r = bg->boxRight.get();
  const auto* lb = l ? l->GetComponent<BoxCollider2D>() : nullptr;
  const auto* rb = r ? r->GetComponent<BoxCollider2D>() : nullptr;
  if (!lb || !rb) return false;
  left = lb->bounds().max.x;
  right = rb->bounds().min.x;
  return true;
}

}  // namespace

// Works by mark and sweep: the marks are cleared, each fighter found outside is marked, and
// entries left unmarked are closed. A look that finds no holder or no walls marks nobody, so it
// closes every open stretch.
void WallWatch::Observe(double seconds) {
  for (Open& o : open_) o.seen = false;
  float left = 0, right = 0;
  const PlayerSpawner* spawner = PlayerSpawner::instance.get();
  const CharacterHolder* holder = spawner ? spawner->characterHolder.get() : nullptr;
  if (holder && InnerFaces(left, right)) {
    for (const auto* side : {&holder->players, &holder->enemies})
      for (const Ref<PlayerController>& slot : *side) {
        const PlayerController* f = slot.get();
        if (!f || f->health <= 0 || !f->gameObject()->activeInHierarchy()) continue;
        const float x = f->gameObject()->transform.position().x;
        // Only one of the two differences can be positive. With faces at -8 and 8, x = 9.5 gives
        // max(-17.5, 1.5) = 1.5, and x = 0 gives -8, which is inside.
        const float past = std::max(left - x, x - right);
        if (past <= 0) continue;
        auto it =
            std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.fighter == f; });
        if (it == open_.end()) {
          // The name is copied, so the report can still print it once the fighter is gone; the
          // pointer serves only to recognise the same fighter in the next look.
          open_.push_back({f, {f->gameObject()->name, past, seconds, seconds}, true});
        } else {
          it->e.farthest = std::max(it->e.farthest, past);
          // The end is the last look that saw the fighter outside, not the later one that found it
          // back.
          it->e.to = seconds;
          it->seen = true;
        }
      }
  }
  // A fighter back inside (or gone) closes its stretch.
  for (auto it = open_.begin(); it != open_.end();) {
    if (it->seen) {
      ++it;
      continue;
    }
    done_.push_back(it->e);
    it = open_.erase(it);
  }
}

std::vector<std::string> WallWatch::Lines() const {
  // Stretches still open are listed after the closed ones, without closing them.
  std::vector<WallExcursion> all = done_;
  for (const Open& o : open_) all.push_back(o.e);
  std::vector<std::string> lines;
  for (const WallExcursion& e : all) {
    char text[160];
    std::snprintf(text, sizeof text, "past a wall: %s %.1f m, %.1f s to %.1f s", e.fighter.c_str(),
                  e.farthest, e.from, e.to);
    lines.emplace_back(text);
  }
  return lines;
}

}  // namespace sl
