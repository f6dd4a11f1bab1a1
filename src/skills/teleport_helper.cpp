#include "skills/teleport_helper.h"

#include <algorithm>

#include "fighter/player_controller.h"

namespace sl {

SL_DEFINE_COMPONENT(TeleportHelper) {
  using T = TeleportHelper;
  b.Field("teleportPoint", &T::teleportPoint);
  b.Field("points", &T::points);
  b.Op("Teleport", &T::Teleport);
  b.Op("Teleports", &T::Teleports);
  b.Op("TeleportBack", &T::TeleportBack);
}

void TeleportHelper::Start() { KeepReturnPoint(); }

// Once: a clip that teleports before this script's first frame still returns to the start.
void TeleportHelper::KeepReturnPoint() {
  if (hasReturnPoint_) return;
  hasReturnPoint_ = true;
  const Vec3 p = gameObject()->transform.position();
  orX = p.x;
  orY = p.y;
}

void TeleportHelper::MoveTo(const GameObject* point) {
  KeepReturnPoint();
  if (!point) return;
  Vec3 at = point->transform.position();
  // A fighter lands within the stage's walking limits, whatever the point.
  if (const auto* fighter = GetComponent<PlayerController>()) {
    const PlayerController::StageSpan stage = fighter->StageLimits();
    at.x = std::clamp(at.x, stage.minX, stage.maxX);
  }
  gameObject()->transform.SetPosition(at);
}

void TeleportHelper::Teleport() { MoveTo(teleportPoint.get()); }

void TeleportHelper::Teleports(int i) {
  if (i >= 0 && static_cast<std::size_t>(i) < points.size()) MoveTo(points[i].get());
}

void TeleportHelper::TeleportBack() {
  KeepReturnPoint();
  gameObject()->transform.SetPosition({orX, orY, 0});
}

}  // namespace sl
