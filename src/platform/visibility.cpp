#include "platform/visibility.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render.h"

namespace sl {

void VisibilitySystem::Evaluate() {
  Engine& engine = Engine::Current();
  // The lists keep their room from tick to tick; taken out while in use, should a handler
  // below come back here.
  std::vector<Rect> views = std::move(views_);
  std::vector<Ref<Renderer>> left = std::move(left_);
  views.clear();
  left.clear();
  engine.ForEachCamera([&](Camera2D& cam) {
    if (cam.isActiveAndEnabled()) views.push_back(cam.ViewRect());
  });
  // Without a camera (between scenes) nothing is seen or lost.
  if (views.empty()) {
    views_ = std::move(views);
    return;
  }

  // Every renderer, enabled or not: a disabled one is seen afresh when it comes back.
  engine.ForEachRenderer([&](Renderer& rr) {
    Renderer* r = &rr;
    if (!r->isActiveAndEnabled()) {
      r->view_.evaluated = false;
      return;
    }
    const Rect b = r->bounds();
    const bool inView =
        std::any_of(views.begin(), views.end(), [&](const Rect& v) { return v.Overlaps(b); });
    if (r->view_.evaluated && r->view_.inView && !inView) left.emplace_back(r);
    r->view_.evaluated = true;
    r->view_.inView = inView;
  });

  // Calls come after the pass: a handler may move, hide or create objects.
  for (const Ref<Renderer>& ref : left) {
    Renderer* r = ref.get();
    if (!r || !r->gameObject() || !r->gameObject()->activeInHierarchy()) continue;
    std::vector<Ref<Component>> targets;
    for (auto& c : r->gameObject()->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& t : targets)
      if (Component* c = t.get(); c && c->enabled() && c->gameObject()->activeInHierarchy())
        c->OnBecameInvisible();
  }
  left.clear();
  views_ = std::move(views);
  left_ = std::move(left);
}

int VisibilitySystem::SortingLayerIndex(const std::string& name) const {
  auto it = std::find(layers_.begin(), layers_.end(), name);
  if (it == layers_.end()) it = std::find(layers_.begin(), layers_.end(), "Default");
  return it == layers_.end() ? 0 : static_cast<int>(it - layers_.begin());
}

std::vector<Renderer*> VisibilitySystem::DrawOrder() const {
  std::vector<Renderer*> out;
  Engine::Current().ForEachRenderer([&](Renderer& r) {
    if (r.visible && r.isActiveAndEnabled()) out.push_back(&r);
  });
  std::stable_sort(out.begin(), out.end(), [&](const Renderer* a, const Renderer* b) {
    const int la = SortingLayerIndex(a->sortingLayer), lb = SortingLayerIndex(b->sortingLayer);
    return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void VisibilitySystem::DrawWorld(Canvas& canvas) const {
  const Camera2D* cam = Camera2D::main();
  if (!cam) return;
  const Vec3 bg = cam->backgroundColor;
  canvas.Clear({bg.x, bg.y, bg.z, 1});
  for (const Renderer* r : DrawOrder()) r->Draw(canvas, *cam);
}

}  // namespace sl
