/*
 * Moves a button's place, size and opacity between its components, the store and a remembered
 * default. Awake notes the default before it applies saved values; ResetToDefault relies on that
 * order. Current and Apply are the only code here that touches the RectTransform and Image, and
 * each skips a component that is absent. Without a store or a key, nothing is read or written.
 */
#include "platform/ui/touch_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sl {

namespace {
// Rounds to the nearest whole number, halves away from zero: -2.5 becomes -3.
int Whole(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

Store* TouchLayoutItem::store() const {
  return Engine::HasCurrent() ? Engine::Current().store() : nullptr;
}

TouchLayoutItem::Layout TouchLayoutItem::Current() const {
  Layout l;
  if (auto* rt = GetComponent<RectTransform>())
    l.position = rt->anchoredPosition, l.size = rt->sizeDelta;
  if (auto* img = GetComponent<Image>()) l.alpha = img->alpha;
  return l;
}

void TouchLayoutItem::Apply(const Layout& l) {
  if (auto* rt = GetComponent<RectTransform>())
    rt->anchoredPosition = l.position, rt->sizeDelta = l.size;
  if (auto* img = GetComponent<Image>()) img->alpha = l.alpha;
}

void TouchLayoutItem::Awake() {
  // Must come before ApplySaved, or the player's layout would be taken for the default.
  defaults_ = Current();
  haveDefaults_ = true;
  ApplySaved();
}

// The x entry stands for the whole set, since Save writes all five together.
bool TouchLayoutItem::HasSaved() const {
  Store* s = store();
  return s && !key.empty() && s->HasKey(Key("x"));
}

void TouchLayoutItem::ApplySaved() {
  if (!HasSaved()) return;
  Store& s = *store();
  // The current layout supplies the fallback for any entry that is absent.
  Layout l = Current();
  l.position = {static_cast<float>(s.GetInt(Key("x"), Whole(l.position.x))),
                static_cast<float>(s.GetInt(Key("y"), Whole(l.position.y)))};
  // A size or opacity of nothing would leave a button the player cannot find again.
  l.size = {static_cast<float>(std::max(16, s.GetInt(Key("w"), Whole(l.size.x)))),
            static_cast<float>(std::max(16, s.GetInt(Key("h"), Whole(l.size.y))))};
  // Stored 85 gives 0.85; stored 5 is raised to 10 and gives 0.1.
  l.alpha = std::clamp(s.GetInt(Key("alpha"), Whole(l.alpha * 100)), 10, 100) / 100.0f;
  Apply(l);
}

// Stores rounded values but leaves the button as it is, so a position of 10.4 comes back as 10
// after a load.
void TouchLayoutItem::Save() {
  Store* s = store();
  if (!s || key.empty()) return;
  const Layout l = Current();
  s->SetInt(Key("x"), Whole(l.position.x));
  s->SetInt(Key("y"), Whole(l.position.y));
  s->SetInt(Key("w"), Whole(l.size.x));
  s->SetInt(Key("h"), Whole(l.size.y));
  s->SetInt(Key("alpha"), Whole(l.alpha * 100));
  s->Flush();
}

void TouchLayoutItem::ResetToDefault() {
  if (Store* s = store(); s && !key.empty()) {
    for (const char* part : {"x", "y", "w", "h", "alpha"}) s->DeleteKey(Key(part));
    s->Flush();
  }
  // Before Awake there is no noted layout, and applying the blank one would shrink the button to
  // nothing. With an empty key the default is still restored on screen.
  if (haveDefaults_) Apply(defaults_);
}

SL_DEFINE_COMPONENT(TouchLayoutItem) {
  b.Field("key", &TouchLayoutItem::key)
      .Op("SaveLayout", &TouchLayoutItem::Save)
      .Op("ResetLayout", &TouchLayoutItem::ResetToDefault);
}

}  // namespace sl
