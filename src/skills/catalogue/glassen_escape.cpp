#include "skills/catalogue/glassen_escape.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "platform/rigidbody2d.h"

namespace sl {

SL_DEFINE_COMPONENT(GlassenEscape) {
  b.Field("deltaY", &GlassenEscape::deltaY);
  b.Op("TeleportEscape", &GlassenEscape::TeleportEscape);
  b.Op("TeleportAppear", &GlassenEscape::TeleportAppear);
}

void GlassenEscape::Start() { rig2D = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>()); }

void GlassenEscape::TeleportEscape() {
  FirstUse(*this, rig2D);
  auto* fighter = GetComponent<PlayerController>();
  if (fighter && !fighter->IsUsingSkill()) return;
  // A fighter's freeze lasts as long as its skill: whatever ends it lets the body go.
  if (fighter)
    fighter->FreezeOwnBody();
  else if (rig2D)
    rig2D->SetBodyType(RigidbodyType2D::Static);
  Transform& t = gameObject()->transform;
  originPosition = t.position().xy();
  t.SetLocalScale({1, 1, 0});
  liftedPosition = {originPosition.x, originPosition.y + deltaY};
  t.SetPosition({liftedPosition.x, liftedPosition.y, 0});
  lifted_ = true;
}

void GlassenEscape::TeleportAppear() {
  if (!lifted_) return;
  lifted_ = false;
  gameObject()->transform.SetPosition({originPosition.x, originPosition.y, 0});
  if (auto* fighter = GetComponent<PlayerController>())
    fighter->ChangeToDynamicBody();
  else if (rig2D)
    rig2D->SetBodyType(RigidbodyType2D::Dynamic);
}

void GlassenEscape::Update() {
  if (!lifted_) return;
  auto* fighter = GetComponent<PlayerController>();
  if (!fighter || fighter->IsUsingSkill()) return;
  // The skill ended with her still up and away: back where she stood. Moved elsewhere
  // meanwhile (a mirror brought her out), she stays there.
  const Vec2 at = gameObject()->transform.position().xy();
  if (Vec2::Distance(at, liftedPosition) < 0.01f) TeleportAppear();
  lifted_ = false;
}

}  // namespace sl
