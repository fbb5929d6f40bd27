#pragma once
// Ref<T>: the only way a component points at another object or component. It reads as empty
// once its target has been removed ("if it still exists" is `if (ref)`).
#include "platform/core/handle.h"

namespace pk {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : handle_(target ? static_cast<const Tracked*>(target)->handle() : Handle{}) {}
  Ref(std::nullptr_t) {}

  T* get() const { return static_cast<T*>(HandleTable::get(handle_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  Handle handle() const { return handle_; }
  void reset() { handle_ = Handle{}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  Handle handle_;
};

}  // namespace pk
