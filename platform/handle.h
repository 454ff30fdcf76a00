// Non-owning references to scene objects that may be destroyed while referenced.
//
// Nodes and components are owned by the scene tree (shared_ptr held by the parent node or the
// node that carries the component). A Handle holds a weak_ptr: get() gives the object while it
// lives and has not been destroyed, and nullptr from the moment destroy() is called, although
// the memory itself is released only at the end of the frame. So a raw pointer taken from a
// handle stays valid until the end of the current frame; keep handles, not raw pointers, in
// fields that live across frames whenever the object can be destroyed.
#pragma once

#include <memory>

namespace chessroom::platform {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // T must offer destroyed(); Node and Component do.
    explicit Handle(const std::shared_ptr<T>& object) : ptr_(object) {}
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.weak()) {}

    T* get() const {
        std::shared_ptr<T> p = ptr_.lock();
        if (!p || p->destroyed()) return nullptr;
        return p.get();
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return !a.ptr_.owner_before(b.ptr_) && !b.ptr_.owner_before(a.ptr_);
    }

  private:
    std::weak_ptr<T> ptr_;
};

}  // namespace chessroom::platform
