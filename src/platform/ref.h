// Weak references to engine objects: a destroyed object or component reads as absent.
#pragma once
#include <memory>

namespace sl {

class Object;

// Shared by an object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
  Object* object = nullptr;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = p->Token();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

  T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { token_.reset(), ptr_ = nullptr; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<const LifeToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace sl
