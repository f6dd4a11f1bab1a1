/*
 * Keeps an arrow's picture in step with the lesson by picking an entry of sprites; a missing image
 * or an index past the list leaves the old picture.
 */
#include "tutorial/arrow_script.h"

#include "platform/ui/image.h"

namespace sl {

SL_DEFINE_COMPONENT(ArrowScript) {
  b.Field("sprites", &ArrowScript::sprites);
  b.Field("currentDirection", &ArrowScript::currentDirection);
  b.Op("SetSPrite", &ArrowScript::SetSPrite);
}

void ArrowScript::Awake() { currentSprite = Ref<Image>(GetComponent<Image>()); }

void ArrowScript::ShowSprite(std::size_t index) {
  Image* image = currentSprite.get();
  if (image && index < sprites.size()) image->sprite = sprites[index];
}

void ArrowScript::SetSPrite(const std::string& direction) {
  currentDirection = direction;
  // Any string but "right" counts as left.
  ShowSprite(direction == "right" ? 1 : 0);
}

void ArrowScript::SetSpriteWhenPress(bool isCorrect) { ShowSprite(isCorrect ? 2 : 3); }

}  // namespace sl
