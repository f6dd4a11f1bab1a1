/*
 * Shows help pages out of three parallel lists, titles, contents and bgs, with currentId as their
 * common index. Start rewinds and calls Next, which does all the filling of the widgets; further
 * calls turn one page on and wrap round. Back and the back key both load the menu scene.
 */
#include "tutorial/tutorial_panel.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tutorial/lesson_input.h"

namespace sl {

SL_DEFINE_COMPONENT(TutorialPanel) {
  using P = TutorialPanel;
  b.Field("background", &P::background);
  b.Field("title", &P::title);
  b.Field("content", &P::content);
  b.Field("moreLines", &P::moreLines);
  b.Field("bgs", &P::bgs);
  b.Field("titles", &P::titles);
  b.Field("contents", &P::contents);
  b.Field("currentId", &P::currentId);
  b.Field("maxId", &P::maxId);
  b.Op("Next", &P::Next);
  b.Op("Back", &P::Back);
}

namespace {

constexpr int kMenuScene = 0;

std::vector<std::string> Lines(const std::string& text) {
  // Starting with one empty line means an empty text still gives one line, and "a||b" gives three
  // with the middle one empty.
  std::vector<std::string> out(1);
  for (char ch : text) {
    if (ch == '|')
      out.emplace_back();
    else
      out.back() += ch;
  }
  return out;
}

const std::string* Page(const std::vector<std::string>& list, int id) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return id >= 0 && static_cast<std::size_t>(id) < list.size() ? &list[static_cast<std::size_t>(id)]
                                                               : nullptr;
}

}  // namespace

void TutorialPanel::Start() {
  // One before the first page, so that the step in Next lands on page 0, whatever currentId was
  // loaded with.
  currentId = -1;
  Next();
}

void TutorialPanel::Update() {
  if (CurrentInput().GetKeyDown("Escape") || CurrentInput().GetKeyDown("Back"))
    LoadScene(kMenuScene);
}

void TutorialPanel::Next() {
  LessonClickSound();
  // maxId is the last page's index, not the page count: with maxId 1 the pages run 0, 1, 0.
  currentId = currentId + 1 > maxId ? 0 : currentId + 1;
  const std::string* t = Page(titles, currentId);
  const std::string* c = Page(contents, currentId);
  const std::string* bg = Page(bgs, currentId);
  if (!t || !c || !bg) {
    Log::Error("TutorialPanel: page " + std::to_string(currentId) + " (maxId " +
               std::to_string(maxId) + ") has no title, text or picture; it shows what it has");
  }
  // Each widget is set only if its piece exists; otherwise it keeps what it showed before.
  if (Text* label = title.get(); label && t) label->SetText(*t);
  const std::vector<std::string> lines = c ? Lines(*c) : std::vector<std::string>{};
  auto lineAt = [&lines](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  if (Text* label = content.get(); label && c) label->SetText(lineAt(0));
  // Labels beyond the page's last line get an empty string, which clears what a longer page left
  // in them.
  for (std::size_t i = 0; i < moreLines.size(); ++i)
    if (Text* label = moreLines[i].get(); label && c) label->SetText(lineAt(i + 1));
  if (GameObject* o = background.get(); o && bg)
    if (Image* image = o->GetComponent<Image>()) image->sprite = *bg;
}

void TutorialPanel::Back() {
  LessonClickSound();
  LoadScene(kMenuScene);
}

}  // namespace sl
