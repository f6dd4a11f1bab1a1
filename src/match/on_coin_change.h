// A coin-change handler: one parameterless member of a component. It is skipped once its
// component is gone, and compares equal to another made from the same component and member,
// so that the subscriber can remove it again.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>

#include "platform/object.h"

namespace sl {

class OnCoinChange {
 public:
  template <class T>
  OnCoinChange(T* target, void (T::*method)())
      : target_(target),
        identity_(target),
        type_(typeid(T)),
        call_([method](Component& c) { (static_cast<T&>(c).*method)(); }) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(sizeof(method) <= sizeof(methodBytes_));
    std::memcpy(methodBytes_.data(), &method, sizeof(method));
  }

  // Runs the member; false when its component has been destroyed.
  bool operator()() const {
    Component* c = target_.get();
    if (!c) return false;
    call_(*c);
    return true;
  }
  bool alive() const { return static_cast<bool>(target_); }
  bool operator==(const OnCoinChange& o) const {
    return identity_ == o.identity_ && type_ == o.type_ && methodBytes_ == o.methodBytes_;
  }

 private:
  Ref<Component> target_;
  const void* identity_;  // compared only, never followed
  std::type_index type_;
  std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
  std::function<void(Component&)> call_;
};

}  // namespace sl
