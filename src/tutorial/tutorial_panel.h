// The help pages: a title, a text and a picture per page, turned by Next and wrapping round
// after the last. Back, or the back key, returns to the main menu.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class Text;

class TutorialPanel : public Component {
  SL_COMPONENT(TutorialPanel, Component)
 public:
  Ref<GameObject> background;  // shows the page's picture (an image)
  Ref<Text> title, content;
  // Labels under content for a text of several lines: a page's text is split at '|', its
  // first line going to content and the rest to these.
  std::vector<Ref<Text>> moreLines;
  std::vector<std::string> bgs, titles, contents;
  int currentId = -1;
  int maxId = 1;

  void Start() override;
  void Update() override;

  void Next();
  void Back();
};

}  // namespace sl
