#pragma once
#include <memory>

namespace engine {

class Object;

// Shared by an object and every Ref to it; the object clears it when it is destroyed.
struct ObjectAnchor {
    Object* target = nullptr;
};

// Base of everything a Ref can point to (game objects and components).
class Object {
public:
    Object() : anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { anchor_->target = nullptr; }
    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
};

// A weak reference: reads as none once its target has been destroyed, so no dangling
// pointer can exist. Comparing with nullptr asks whether the target still lives.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        return target_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset(T* target = nullptr) {
        target_ = target;
        anchor_ = target ? static_cast<const Object*>(target)->anchor() : nullptr;
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace engine
