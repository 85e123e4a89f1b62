#pragma once
// Intrusive reference counting for everything the scene graph shares: nodes, actions, listeners, textures.

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    // Destroys the object when the last reference goes.
    void release() {
        if (--refCount_ == 0)
            delete this;
    }
    int getReferenceCount() const { return refCount_; }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    int refCount_ = 0;
};

// Owning handle; converts to a plain pointer so it can be handed to addChild, runAction and friends.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_)
            p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

}  // namespace engine
