#pragma once

#include <memory>

namespace engine {

// Something whose end a Handle can observe. Destroying it expires every handle to it.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    bool isAlive() const { return token_ != nullptr; }
    const std::shared_ptr<char>& lifeToken() const { return token_; }

  protected:
    void endLife() { token_.reset(); }

  private:
    std::shared_ptr<char> token_;
};

// A nullable reference to an object or component that reads as empty once its target is destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) life_ = target->lifeToken();
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
