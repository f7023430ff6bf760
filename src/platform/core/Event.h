#pragma once
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identity of a callback, so that a subscriber can be removed again by equality, like a
// delegate: a bound member function compares equal when object and function are the
// same; a free function or lambda is identified by an explicit key.
struct CallbackKey {
    const void* object = nullptr;
    uintptr_t function = 0;
    bool operator==(const CallbackKey&) const = default;
    bool Valid() const { return object != nullptr || function != 0; }
};

template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    // An anonymous callback: equal only to copies of itself.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F f) : fn_(std::move(f)), key_{nullptr, NextAnonymousId()} {}
    Callback(CallbackKey key, std::function<void(Args...)> fn) : fn_(std::move(fn)), key_(key) {}

    // A member function bound to an object: equal to any other binding of the same pair.
    template <class T>
    static Callback Bind(T* object, void (T::*method)(Args...)) {
        return Callback(KeyOf(object, method), [object, method](Args... a) { (object->*method)(a...); });
    }

    void operator()(Args... args) const {
        if (fn_) fn_(args...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const Callback& o) const { return key_.Valid() && key_ == o.key_; }
    const CallbackKey& key() const { return key_; }

private:
    template <class T, class M>
    static CallbackKey KeyOf(T* object, M method) {
        uintptr_t bits = 0;
        static_assert(sizeof(method) >= sizeof(uintptr_t));
        std::memcpy(&bits, &method, sizeof(bits));
        return {object, bits};
    }
    static uintptr_t NextAnonymousId() {
        static uintptr_t next = 1;
        return (next++ << 1) | 1;  // odd values never collide with function addresses
    }
    std::function<void(Args...)> fn_;
    CallbackKey key_;
};

// A multicast callback: subscribers are called in the order they were added; Remove
// takes out the last subscriber equal to the one given (as delegates do).
template <class... Args>
class Event {
public:
    using Handler = Callback<Args...>;

    void Add(Handler h) { handlers_.push_back(std::move(h)); }
    void Remove(const Handler& h) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == h) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }
    Event& operator+=(Handler h) { Add(std::move(h)); return *this; }
    Event& operator-=(const Handler& h) { Remove(h); return *this; }

    // Calls a snapshot of the subscribers, so handlers may add or remove others safely.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& h : snapshot) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
