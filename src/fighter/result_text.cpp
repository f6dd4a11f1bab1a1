#include "fighter/result_text.h"

#include "platform/ui/image.h"

namespace sl {

Ref<ResultTextControler> ResultTextControler::instance;

SL_DEFINE_COMPONENT(ResultText) {
  b.Field("textSprite", &ResultText::textSprite);
  b.Field("sprite", &ResultText::sprite);
  b.Op("SetText", &ResultText::SetText);
}

SL_DEFINE_COMPONENT(ResultTextControler) {
  b.Field("resultText", &ResultTextControler::resultText);
  b.Op("ShowInfoText", &ResultTextControler::ShowInfoText);
}

// Unlike other kinds of MyGameObject the sign keeps no start look.
void ResultText::Start() { FetchSprite(); }

void ResultText::FetchSprite() {
  if (!sprite) sprite = Ref<Image>(GetComponent<Image>());
}

void ResultText::SetText(int code) {
  // The first verdict is set while the sign is still hidden, before its first frame.
  FetchSprite();
  Image* image = sprite.get();
  if (!image || code < 0 || static_cast<std::size_t>(code) >= textSprite.size()) return;
  image->sprite = textSprite[code];
}

void ResultTextControler::Awake() { instance = Ref<ResultTextControler>(this); }

void ResultTextControler::ShowInfoText(int type) {
  GameObject* sign = resultText.get();
  if (!sign) return;
  if (auto* text = sign->GetComponent<ResultText>()) text->SetText(type);
  sign->SetActive(true);
}

}  // namespace sl
