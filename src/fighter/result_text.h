// The verdict sign of the match HUD: a short picture (attack, miss, defend, success,
// fail) flashed over the action. Its own animation hides it again.
#pragma once
#include <string>
#include <vector>

#include "fighter/my_game_object.h"

namespace sl {

class Image;

// Verdict codes; ResultText::textSprite is indexed by them.
struct TypeText {
  static constexpr int TYPE_MISS = 0;
  static constexpr int TYPE_ATTACK = 1;
  static constexpr int TYPE_DEFEND = 2;
  static constexpr int TYPE_SUCCESS = 3;
  static constexpr int TYPE_FAIL = 4;
};

class ResultText : public MyGameObject {
  SL_COMPONENT(ResultText, MyGameObject)
 public:
  std::vector<std::string> textSprite;  // picture name per verdict code
  Ref<Image> sprite;                    // the sign's picture on the HUD canvas

  void Start() override;
  // A code without a picture leaves the sign as it was.
  void SetText(int code);

 private:
  void FetchSprite();
};

class ResultTextControler : public Component {
  SL_COMPONENT(ResultTextControler, Component)
 public:
  Ref<GameObject> resultText;
  static Ref<ResultTextControler> instance;

  void Awake() override;
  void ShowInfoText(int type);
};

}  // namespace sl
