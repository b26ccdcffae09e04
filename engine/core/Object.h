#pragma once
// Base of scene objects and components: a name and a life token that weak references
// watch, so "does it still exist" can be asked after a destroy.
#include <memory>
#include <string>

namespace engine {

struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_;
};

// A non-owning reference that reads as null once its object is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

} // namespace engine
