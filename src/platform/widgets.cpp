/*
 * Sends the tick's input to controls by walking the object tree, and draws the same tree. A press
 * looks for the topmost control and records a hold; later moves and the release of that pointer go
 * to the held control, whatever lies under the pointer by then. holds_ lasts from tick to tick,
 * while taken_ is refilled by each Dispatch. Hits and drawing both take a parent before its
 * children and the active scene before the persistent one, so what is drawn last is hit first. A
 * hold leaves the list before its EndHold runs, so a callback finds the list already up to date.
 */
#include "platform/widgets.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui/pictures.h"

namespace sl {

namespace {

// Walks the shown objects in draw order, remembering the last hit as the topmost.
void FindTopmost(const GameObject& obj, Vec2 at, const CanvasLayout& layout,
                 const Component*& topmost) {
  // A hidden object ends the walk for its whole subtree.
  if (!obj.activeInHierarchy()) return;
  if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
    if (rt->CanvasRect(layout).Contains(at)) {
      for (auto& c : obj.components()) {
        if (auto* s = dynamic_cast<const Selectable*>(c.get())) {
          // A control that is not interactive leaves the earlier hit standing, so by itself it
          // does not stop a press.
          if (s->IsInteractive()) topmost = s;
        } else if (auto* img = dynamic_cast<const Image*>(c.get())) {
          if (img->raycastTarget && img->enabled()) topmost = img;
        }
      }
    }
  }
  // Children are tried even where the parent's rectangle misses, so a child that sticks out of its
  // parent can still be hit.
  for (auto& child : obj.children()) FindTopmost(*child, at, layout, topmost);
}

void DrawTree(const GameObject& obj, const CanvasLayout& layout, Canvas& canvas) {
  if (!obj.activeInHierarchy()) return;
  if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
    const Rect r = layout.ToScreen(rt->CanvasRect(layout));
    for (auto& c : obj.components()) {
      if (!c->enabled()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get())) {
        const Rect filled = img->FilledPart(r);
        if (img->sprite.empty()) {
          canvas.FillRect(filled, img->GetColor());
        } else {
          // A partly filled picture is cut, not squeezed.
          canvas.PushClip(filled);
          // Draws over the full rectangle while the clip lets only the filled part through. When
          // DrawPicture returns false, the name goes to DrawSprite instead.
          if (!DrawPicture(img->sprite, canvas, r, img->GetColor()))
            canvas.DrawSprite(img->sprite, r, img->GetColor());
          canvas.PopClip();
        }
      } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
        // The font size grows with the layout: size 20 at scale 1.5 is drawn at 30.
        canvas.DrawText(text->text, r, static_cast<float>(text->fontSize) * layout.scale,
                        text->GetColor(), text->alignment);
      }
    }
  }
  for (auto& child : obj.children()) DrawTree(*child, layout, canvas);
}

// Does not skip hidden objects as drawing does, so the wiring of a panel that starts hidden is
// checked too. Lines already in problems stay, and found counts only the new ones.
void CheckTree(const GameObject& obj, std::vector<std::string>& problems, int& found) {
  for (const Selectable* s : obj.GetComponents<Selectable>()) {
    std::string error;
    if (!s->CheckWiring(error)) {
      problems.push_back(error);
      ++found;
    }
  }
  for (auto& child : obj.children()) CheckTree(*child, problems, found);
}

}  // namespace

int CheckWidgetWiring(const GameObject& root, std::vector<std::string>& problems) {
  int found = 0;
  CheckTree(root, problems, found);
  return found;
}

void WidgetSystem::Draw(Canvas& canvas) const {
  Engine& engine = Engine::Current();
  const CanvasLayout layout = CanvasLayout::Current();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : scene->roots()) DrawTree(*root, layout, canvas);
}

Selectable* WidgetSystem::ControlAt(IVec2 pixel) const {
  Engine& engine = Engine::Current();
  const CanvasLayout layout = CanvasLayout::Current();
  const Vec2 at = layout.ToCanvas(pixel);
  const Component* topmost = nullptr;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : scene->roots()) FindTopmost(*root, at, layout, topmost);
  // An image on top makes the cast null, which is how a backdrop keeps a press from the control
  // beneath it.
  return const_cast<Selectable*>(dynamic_cast<const Selectable*>(topmost));
}

bool WidgetSystem::BlocksPointerAt(IVec2 pixel) const {
  Engine& engine = Engine::Current();
  const CanvasLayout layout = CanvasLayout::Current();
  const Vec2 at = layout.ToCanvas(pixel);
  const Component* topmost = nullptr;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : scene->roots()) FindTopmost(*root, at, layout, topmost);
  return topmost != nullptr;
}

// Matches the exact pixel of a press handled by the latest Dispatch, so ask after Dispatch has run
// in the tick.
bool WidgetSystem::TookPressAt(IVec2 pixel) const {
  return std::find(taken_.begin(), taken_.end(), pixel) != taken_.end();
}

// Tests the control's own rectangle only; something lying over it makes no difference to a hold.
bool WidgetSystem::Inside(const Selectable& s, IVec2 pixel) const {
  const RectTransform* rt = s.rectTransform();
  if (!rt) return false;
  const CanvasLayout layout = CanvasLayout::Current();
  return rt->CanvasRect(layout).Contains(layout.ToCanvas(pixel));
}

// The pointer returned is good only until holds_ next changes.
WidgetSystem::Hold* WidgetSystem::FindHold(PointerId p) {
  for (Hold& h : holds_)
    if (h.pointer == p) return &h;
  return nullptr;
}

void WidgetSystem::Dispatch() {
  const Input& input = Engine::Current().input();
  // Controls lost since the last tick are let go before any new event is handled.
  LetGoOfLost();
  // Events are copied: a callback may not touch input, but it may load a scene or rebuild
  // widgets, and each event must see what the previous one's callbacks did.
  const std::vector<InputEvent> events = input.events();
  // Cleared at the start and not at the end, so TookPressAt can answer for the rest of the tick.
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
        LetGoOfAll();
        break;
      default:
        break;
    }
    // One event's callback may hide a control that another finger holds; that finger is let go
    // before the next event.
    LetGoOfLost();
  }
}

void WidgetSystem::PointerDown(PointerId p, IVec2 pixel) {
  // A second press of a pointer that already holds something is ignored, which keeps one entry per
  // pointer.
  if (FindHold(p)) return;
  Selectable* control = ControlAt(pixel);
  if (!control) return;
  taken_.push_back(pixel);
  // Listed before BeginHold, so anything that call sets off already finds the pointer held.
  holds_.push_back({p, Ref<Selectable>(control)});
  control->BeginHold(p, CanvasLayout::Current().ToCanvas(pixel));
}

void WidgetSystem::PointerMove(PointerId p, IVec2 pixel) {
  Hold* h = FindHold(p);
  if (!h) return;
  Selectable* control = h->control.get();
  // A destroyed control is left for LetGoOfLost, which Dispatch runs after each event.
  if (!control) return;
  if (control->ReleasesOnLeave() && !Inside(*control, pixel)) {
    // control was read out beforehand because the erase makes h invalid. Sliding back in does not
    // press again; that takes a new press.
    std::erase_if(holds_, [&](const Hold& x) { return x.pointer == p; });
    control->EndHold(p, false);
    return;
  }
  control->DragHold(p, CanvasLayout::Current().ToCanvas(pixel));
}

void WidgetSystem::PointerUp(PointerId p, IVec2 pixel) {
  Hold* h = FindHold(p);
  if (!h) return;
  // Copied as a Ref, since the erase below invalidates h.
  Ref<Selectable> control = h->control;
  std::erase_if(holds_, [&](const Hold& x) { return x.pointer == p; });
  if (Selectable* s = control.get()) s->EndHold(p, Inside(*s, pixel));
}

// A control that was hidden, disabled, destroyed or made non-interactive while held lets
// go of its holders (release, no click), so nothing stays pressed for ever.
void WidgetSystem::LetGoOfLost() {
  // i stays put after an erase because the next hold moves into its place: with a lost A and a
  // good B, A goes, B is looked at as entry 0, and the loop ends at 1. The size is read afresh
  // each round, as EndHold may change the list.
  for (std::size_t i = 0; i < holds_.size();) {
    Selectable* s = holds_[i].control.get();
    if (s && s->IsInteractive() && s->IsHeldBy(holds_[i].pointer)) {
      ++i;
      continue;
    }
    const PointerId p = holds_[i].pointer;
    holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
    if (s) s->EndHold(p, false);
  }
}

void WidgetSystem::LetGoOfAll() {
  // The holds move to a local list, so callbacks cannot disturb the loop; an EndHold may destroy a
  // later control, hence the null test on each.
  const std::vector<Hold> all = std::move(holds_);
  holds_.clear();
  for (const Hold& h : all)
    if (Selectable* s = h.control.get()) s->EndHold(h.pointer, false);
}

}  // namespace sl
