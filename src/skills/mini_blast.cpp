/*
 * Settles the hit in a fixed order: the piece stops, the blast and sounds play, the victim is
 * turned and then hurt, and Remove comes last.
 */
#include "skills/mini_blast.h"

#include "skills/struck_fighter_effects.h"

namespace sl {

SL_DEFINE_COMPONENT(MiniBlast) {}

void MiniBlast::OnTriggerEnter2D(Collider2D* other) {
  PlayerController* f = HostileFighter(other);
  if (!f) return;
  HitSound();
  moveSpeedX = 0;
  moveSpeedY = 0;
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
    fx->GenMiniBlastEffect(f->gameObject());
  BombSound();
  TurnVictim(*f);
  f->GetLightAttack(damage);
  Remove();
}

}  // namespace sl
