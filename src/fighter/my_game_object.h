// Base of fighters and skill objects: remembered scale, show / hide / remove, facing.
#pragma once
#include "platform/engine.h"

namespace sl {

class Rigidbody2D;
class Animator;

class MyGameObject : public Component {
  SL_COMPONENT(MyGameObject, Component)
 public:
  std::string startSprite;
  float startScaleX = 1, startScaleY = 1;

  void Start() override;
  void Hide();
  void OnBecameInvisible() override;
  void Show();
  void Remove();
  Vec2 GetVectorDirection() const;
  virtual int GetIntDirection() const;

 protected:
  void RecordStartLook();
};

class AbstractCharacterControler : public MyGameObject {
  SL_COMPONENT(AbstractCharacterControler, MyGameObject)
 public:
  float health = 100;
  Ref<Animator> animator;
  Ref<Rigidbody2D> rig2d;

  virtual void GetDamage(float damage);
  virtual void Die();

 protected:
  void FetchBodyAndAnimator();  // the base first-frame step
};

}  // namespace sl
