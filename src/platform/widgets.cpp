/*
 * Draws the widget trees, finds what lies under a pointer and turns input events into holds on
 * controls. Drawing and hit testing walk the scenes in the same order, parents before children and
 * the persistent scene last, so what is painted on top is also hit first. A press records a hold,
 * and later moves and releases go to the held control by pointer, not by position. A hold is
 * removed from the list before its control is told of the end. Two further walks check a tree's
 * label fit and widget wiring and append what they find as messages.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui/pictures.h"
#include "platform/ui/text_fit.h"

namespace sl {

namespace {

// Walks the shown objects in draw order, remembering the last hit as the topmost.
void FindTopmost(const GameObject& obj, Vec2 at, const CanvasLayout& layout,
                 const Component*& topmost) {
  // An inactive object ends the walk for its whole subtree. An object that is merely missed by the
  // point does not: its children may reach outside its rectangle.
  if (!obj.activeInHierarchy()) return;
  if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
    if (rt->CanvasRect(layout).Contains(at)) {
      for (auto& c : obj.components()) {
        if (auto* s = dynamic_cast<const Selectable*>(c.get())) {
          if (s->IsInteractive()) topmost = s;
        } else if (auto* img = dynamic_cast<const Image*>(c.get())) {
          if (img->raycastTarget && img->enabled()) topmost = img;
        }
      }
    }
  }
  for (auto& child : obj.children()) FindTopmost(*child, at, layout, topmost);
}

// The topmost interactive control or pointer-catching image at a pixel, over both scenes.
const Component* TopmostAt(IVec2 pixel) {
  // The pixel is brought into canvas units once, and the persistent scene is walked second, so its
  // widgets win over the active scene's.
  Engine& engine = Engine::Current();
  const CanvasLayout layout = CanvasLayout::Current();
  const Vec2 at = layout.ToCanvas(pixel);
  const Component* topmost = nullptr;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : scene->roots()) FindTopmost(*root, at, layout, topmost);
  return topmost;
}

Color Faded(Color c, float fade) { return {c.r, c.g, c.b, c.a * fade}; }

void DrawLabel(const Text& text, const Rect& r, const CanvasLayout& layout, Canvas& canvas,
               float fade) {
  if (text.text.empty()) return;
  // The rectangle is in screen pixels, so the font size is scaled to match, and lines are measured
  // by the canvas that will draw them.
  const FittedText fit = FitText(
      text.text, {r.w, r.h}, static_cast<float>(text.fontSize) * layout.scale, text.wrap,
      [&canvas](const std::string& line, float size) { return canvas.MeasureText(line, size); });
  if (fit.lines.size() == 1) {
    canvas.DrawText(fit.lines[0], r, fit.size, Faded(text.GetColor(), fade), text.alignment);
    return;
  }
  // Lines stacked from the top of a block centred on the box.
  const float block = fit.lineHeight * static_cast<float>(fit.lines.size());
  // The y axis points up here. In a box from 0 to 100, two lines of height 20 make a block of 40,
  // so top starts at 70 and the lines take 50 to 70, then 30 to 50.
  float top = r.y + (r.h + block) / 2;
  for (const std::string& line : fit.lines) {
    top -= fit.lineHeight;
    canvas.DrawText(line, {r.x, top, r.w, fit.lineHeight}, fit.size, Faded(text.GetColor(), fade),
                    text.alignment);
  }
}

std::string PathOf(const GameObject& obj) {
  std::string path = obj.name;
  for (const GameObject* p = obj.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// The button a label is drawn on: its own object's or its parent's.
const RectTransform* ButtonUnder(const GameObject& obj) {
  // The label's own object is tried first; a button further up than the parent is not found, and
  // such a label stays out of the gap check.
  for (const GameObject* o : {&obj, static_cast<const GameObject*>(obj.parent())})
    if (o && o->GetComponent<Button>()) return o->GetComponent<RectTransform>();
  return nullptr;
}

// Where a button's label is drawn, to be kept apart from the next button's.
struct LabelInk {
  std::string path, text;
  Rect ink, plate;
  float size = 0;
};

LabelInk InkOf(const GameObject& obj, const Text& text, const Rect& box, const FittedText& fit,
               float widest, const Rect& plate) {
  // The ink is narrower than the box: a centred label 60 wide in a box from 10 to 110 starts at
  // 30, a right-aligned one at 50.
  float left = box.x;
  if (text.alignment == TextAlign::Center) left = box.x + (box.w - widest) / 2;
  if (text.alignment == TextAlign::Right) left = box.xMax() - widest;
  const float tall = fit.lineHeight * static_cast<float>(fit.lines.size());
  return {
      PathOf(obj), text.text, {left, box.y + (box.h - tall) / 2, widest, tall}, plate, fit.size};
}

// Strict comparisons: spans that only touch, such as 0 to 10 and 10 to 20, do not meet.
bool Meet(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

// Side by side: each plate's middle at the height of the other.
bool OneRow(const Rect& a, const Rect& b) {
  // Plates spanning 0 to 40 and 10 to 50 have middles 20 and 30, each inside the other, and form a
  // row; 0 to 40 and 30 to 70 do not.
  const float am = a.y + a.h / 2, bm = b.y + b.h / 2;
  return am > b.y && am < b.yMax() && bm > a.y && bm < a.yMax();
}

// Two buttons side by side whose labels come closer than a letter's height read as one
// label: "A B" and "C D" as "A B C D". Buttons whose plates overlap are never shown
// together (one panel covers the other's), so they are left to the layout's own check.
void CheckLabelGaps(const std::vector<LabelInk>& labels, std::vector<std::string>& problems,
                    int& found) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const LabelInk& a = labels[i];
      const LabelInk& b = labels[j];
      if (Meet(a.plate.x, a.plate.xMax(), b.plate.x, b.plate.xMax()) &&
          Meet(a.plate.y, a.plate.yMax(), b.plate.y, b.plate.yMax()))
        continue;
      if (!OneRow(a.plate, b.plate)) continue;
      // The larger difference is the real gap, whichever label is on the left: ink at 0 to 50 and
      // 60 to 100 gives max(10, -100) = 10. Overlapping ink gives a negative gap and is reported
      // too.
      const float gap = std::max(b.ink.x - a.ink.xMax(), a.ink.x - b.ink.xMax());
      const float least = std::max(a.size, b.size);
      if (gap >= least) continue;
      // The gap is rounded down, so 23.5 against a height of 24 is printed as 23 and not as an
      // equal number.
      problems.push_back("\"" + a.path + "\" and \"" + b.path + "\": the labels \"" + a.text +
                         "\" and \"" + b.text + "\" are " +
                         std::to_string(static_cast<int>(std::floor(gap))) +
                         " apart, closer than their letters' height (" +
                         std::to_string(static_cast<int>(least)) + "): they read as one");
      ++found;
    }
}

// Hidden objects are walked as well, unlike in DrawTree, so a panel that starts out hidden is
// checked too.
void CheckTexts(const GameObject& obj, const CanvasLayout& layout,
                std::vector<std::string>& problems, int& found, std::vector<LabelInk>& labels) {
  const RectTransform* rt = obj.GetComponent<RectTransform>();
  for (const Text* text : obj.GetComponents<Text>()) {
    if (!rt || text->text.empty()) continue;
    const Rect box = rt->CanvasRect(layout);
    auto measure = [](const std::string& line, float size) {
      return GameFont::Shared().Measure(line, size);
    };
    const FittedText fit = FitText(text->text, {box.w, box.h}, static_cast<float>(text->fontSize),
                                   text->wrap, measure);
    // FittedText does not keep the widest line, so it is measured again at the size the fit
    // settled on.
    float widest = 0;
    for (const std::string& line : fit.lines) widest = std::max(widest, measure(line, fit.size).x);
    // Only labels that fit go on to the gap check; the others are reported below.
    if (fit.fits) {
      if (const RectTransform* button = ButtonUnder(obj))
        labels.push_back(InkOf(obj, *text, box, fit, widest, button->CanvasRect(layout)));
      continue;
    }
    problems.push_back("\"" + PathOf(obj) + "\": the text \"" + text->text +
                       "\" does not fit its " + std::to_string(static_cast<int>(box.w)) + " x " +
                       std::to_string(static_cast<int>(box.h)) + " box even at size " +
                       std::to_string(static_cast<int>(fit.size)) + " (" +
                       std::to_string(fit.lines.size()) + " line(s), widest " +
                       std::to_string(static_cast<int>(std::ceil(widest))) + ")");
    ++found;
  }
  for (auto& child : obj.children()) CheckTexts(*child, layout, problems, found, labels);
}

// The fade is passed by value and multiplied on the way down, so a group at 0.5 inside another at
// 0.5 draws at 0.25 while its siblings are untouched. At zero the whole subtree is skipped.
void DrawTree(const GameObject& obj, const CanvasLayout& layout, Canvas& canvas, float fade) {
  if (!obj.activeInHierarchy()) return;
  for (const CanvasGroup* g : obj.GetComponents<CanvasGroup>())
    if (g->enabled()) fade *= std::clamp(g->alpha, 0.0f, 1.0f);
  if (fade <= 0) return;
  if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
    const Rect r = layout.ToScreen(rt->CanvasRect(layout));
    // Components draw in list order, so an image listed before a text on the same object lies
    // beneath it.
    for (auto& c : obj.components()) {
      if (!c->enabled()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get())) {
        const Rect filled = img->FilledPart(r);
        const Color colour = Faded(img->GetColor(), fade);
        if (img->sprite.empty()) {
          canvas.FillRect(filled, colour);
        } else {
          // A partly filled picture is cut, not squeezed.
          canvas.PushClip(filled);
          // The picture is given the full rectangle and the clip does the cutting. DrawSprite is
          // the fallback when DrawPicture returns false; either way the clip must be popped again.
          if (!DrawPicture(img->sprite, canvas, r, colour))
            canvas.DrawSprite(img->sprite, r, colour);
          canvas.PopClip();
        }
      } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
        DrawLabel(*text, r, layout, canvas, fade);
      }
    }
  }
  for (auto& child : obj.children()) DrawTree(*child, layout, canvas, fade);
}

void CheckTree(const GameObject& obj, std::vector<std::string>& problems, int& found) {
  for (const Selectable* s : obj.GetComponents<Selectable>()) {
    std::string error;
    // CheckWiring hands back one message, so a control adds at most one problem here however many
    // of its calls are wrong.
    if (!s->CheckWiring(error)) {
      problems.push_back(error);
      ++found;
    }
  }
  for (auto& child : obj.children()) CheckTree(*child, problems, found);
}

}  // namespace

int CheckTextFit(const GameObject& root, std::vector<std::string>& problems) {
  // Without the typeface nothing can be measured, so a result of 0 then does not mean that the
  // labels fit.
  if (!GameFont::Shared().available()) return 0;
  int found = 0;
  std::vector<LabelInk> labels;
  // A default layout is used, not the current one. The walk must finish before the gaps are
  // compared, since neighbouring labels may sit in different branches.
  CheckTexts(root, CanvasLayout{}, problems, found, labels);
  CheckLabelGaps(labels, problems, found);
  return found;
}

int CheckWidgetWiring(const GameObject& root, std::vector<std::string>& problems) {
  int found = 0;
  CheckTree(root, problems, found);
  return found;
}

void WidgetSystem::Draw(Canvas& canvas) const {
  Engine& engine = Engine::Current();
  const CanvasLayout layout = CanvasLayout::Current();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : scene->roots()) DrawTree(*root, layout, canvas, 1);
}

Selectable* WidgetSystem::ControlAt(IVec2 pixel) const {
  // Null both when nothing is hit and when an image is topmost, so an image that catches pointers
  // shields the controls beneath it.
  return const_cast<Selectable*>(dynamic_cast<const Selectable*>(TopmostAt(pixel)));
}

bool WidgetSystem::BlocksPointerAt(IVec2 pixel) const { return TopmostAt(pixel) != nullptr; }

// Compares exact pixels with the presses controls took in the latest Dispatch. A press stopped by
// a mere image is not among them; BlocksPointerAt covers that.
bool WidgetSystem::TookPressAt(IVec2 pixel) const {
  return std::find(taken_.begin(), taken_.end(), pixel) != taken_.end();
}

bool WidgetSystem::Inside(const Selectable& s, IVec2 pixel) const {
  const RectTransform* rt = s.rectTransform();
  if (!rt) return false;
  const CanvasLayout layout = CanvasLayout::Current();
  return rt->CanvasRect(layout).Contains(layout.ToCanvas(pixel));
}

// The result points into holds_ and is good only until that list changes, so callers take the
// control out before erasing.
WidgetSystem::Hold* WidgetSystem::FindHold(PointerId p) {
  for (Hold& h : holds_)
    if (h.pointer == p) return &h;
  return nullptr;
}

void WidgetSystem::Dispatch() {
  const Input& input = Engine::Current().input();
  // Game code may have hidden or destroyed a held control since the last tick, so stale holds go
  // before the first event, and again after each one.
  LetGoOfLost();
  // Events are copied: a callback may not touch input, but it may load a scene or rebuild
  // widgets, and each event must see what the previous one's callbacks did.
  const std::vector<InputEvent> events = input.events();
  taken_.clear();
  for (const InputEvent& e : events) {
    const IVec2 at{e.x, e.y};
    switch (e.kind) {
      case InputEventKind::PointerDown:
        PointerDown(PointerId::Mouse(), at);
        break;
      case InputEventKind::PointerMove:
        PointerMove(PointerId::Mouse(), at);
        break;
      case InputEventKind::PointerUp:
        PointerUp(PointerId::Mouse(), at);
        break;
      case InputEventKind::TouchDown:
        PointerDown(PointerId::Finger(e.id), at);
        break;
      case InputEventKind::TouchMove:
        PointerMove(PointerId::Finger(e.id), at);
        break;
      case InputEventKind::TouchUp:
        PointerUp(PointerId::Finger(e.id), at);
        break;
      case InputEventKind::FocusLost:
        // A release may not arrive once focus is gone, so holds end now, without a click.
        LetGoOfAll();
        break;
      default:
        break;
    }
    LetGoOfLost();
  }
}

void WidgetSystem::PointerDown(PointerId p, IVec2 pixel) {
  // Keeps one hold per pointer: a second press without a release in between is ignored.
  if (FindHold(p)) return;
  Selectable* control = ControlAt(pixel);
  if (!control) return;
  taken_.push_back(pixel);
  // Recorded before BeginHold, so that whatever it sets off already finds the hold in place.
  holds_.push_back({p, Ref<Selectable>(control)});
  control->BeginHold(p, CanvasLayout::Current().ToCanvas(pixel));
}

void WidgetSystem::PointerMove(PointerId p, IVec2 pixel) {
  Hold* h = FindHold(p);
  if (!h) return;
  Selectable* control = h->control.get();
  if (!control) return;
  // A control that answers false, such as a slider, keeps following the pointer outside its
  // rectangle.
  if (control->ReleasesOnLeave() && !Inside(*control, pixel)) {
    std::erase_if(holds_, [&](const Hold& x) { return x.pointer == p; });
    control->EndHold(p, false);
    return;
  }
  control->DragHold(p, CanvasLayout::Current().ToCanvas(pixel));
}

void WidgetSystem::PointerUp(PointerId p, IVec2 pixel) {
  Hold* h = FindHold(p);
  if (!h) return;
  Ref<Selectable> control = h->control;
  // After this erase h no longer points at this hold, which is why the reference was copied first.
  // Whether the pointer is still inside is passed on to EndHold.
  std::erase_if(holds_, [&](const Hold& x) { return x.pointer == p; });
  if (Selectable* s = control.get()) s->EndHold(p, Inside(*s, pixel));
}

// A control that was hidden, disabled, destroyed or made non-interactive while held lets
// go of its holders (release, no click), so nothing stays pressed for ever.
void WidgetSystem::LetGoOfLost() {
  for (std::size_t i = 0; i < holds_.size();) {
    Selectable* s = holds_[i].control.get();
    if (s && s->IsInteractive() && s->IsHeldBy(holds_[i].pointer)) {
      ++i;
      continue;
    }
    const PointerId p = holds_[i].pointer;
    // Erasing moves the next hold into slot i, so i is not advanced. The pointer id was copied
    // beforehand because EndHold needs it after the entry is gone.
    holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
    if (s) s->EndHold(p, false);
  }
}

void WidgetSystem::LetGoOfAll() {
  // The list is emptied before the first EndHold, so callbacks run from there find no old holds.
  const std::vector<Hold> all = std::move(holds_);
  holds_.clear();
  for (const Hold& h : all)
    if (Selectable* s = h.control.get()) s->EndHold(h.pointer, false);
}

}  // namespace sl
