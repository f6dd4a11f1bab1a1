// An animation event may reach a script before its first frame, while the references its
// Start fetches are still empty. Such a script reads them through FirstUse, which runs its
// Start early while any of them is empty (the engine still runs Start at the first frame).
#pragma once
#include "platform/object.h"
#include "platform/ref.h"

namespace sl {

// The first reference, after Start has run for any that was empty.
template <class T, class... More>
T* FirstUse(Component& script, const Ref<T>& ref, const Ref<More>&... more) {
  if (!ref || (!more || ...)) script.Start();
  return ref.get();
}

}  // namespace sl
