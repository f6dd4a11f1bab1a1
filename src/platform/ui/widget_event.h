// Listeners of one widget event (click, press, release, value changed), added from code.
// A copy starts with no listeners: they capture the objects that added them, and a copied
// widget (an instantiated template) belongs to other objects. Wiring that copies with the
// widget is data (see wiring.h).
#pragma once
#include <functional>
#include <vector>

namespace sl {

template <class... A>
class WidgetEvent {
 public:
  using Listener = std::function<void(A...)>;

  WidgetEvent() = default;
  WidgetEvent(const WidgetEvent&) {}
  WidgetEvent& operator=(const WidgetEvent&) { return *this; }

  void AddListener(Listener f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Listeners added or removed by a listener take effect from the next invocation.
  void Invoke(A... args) const {
    const std::vector<Listener> now = listeners_;
    for (const Listener& f : now) f(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace sl
