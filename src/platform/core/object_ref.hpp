#pragma once
// A reference to a scene object or component that knows when its target is gone.
//
// Plain pointers are the rule between components of one scene (they live as long as the scene).
// Where a target can be destroyed while others still refer to it (a board cell whose piece has
// faded out, a queued move whose piece was deleted), hold a Ref instead: it turns empty when the
// engine takes the target away at the end of the frame.
#include <memory>

namespace eng {

struct LifeToken {};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p) life_ = p->lifeToken();
  }
  [[nodiscard]] T* get() const { return life_.expired() ? nullptr : p_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  // The pointer as it was set, whether or not the target still exists (for identity only).
  [[nodiscard]] const T* raw() const { return p_; }

 private:
  T* p_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace eng
