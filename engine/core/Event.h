#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// A multicast callback: subscribers are called in the order they were added.
// A subscriber is an object and a member function (or a plain function); it
// is added and removed by that identity. Raising with no subscribers does
// nothing. A component subscriber that has been destroyed is skipped and dropped.
template <class... Args>
class Event {
public:
    template <class C>
    void Add(C* target, void (C::*method)(Args...)) {
        Subscriber subscriber{Identity(target, method), {}, [target, method](Args... args) { (target->*method)(args...); }};
        if constexpr (std::is_base_of_v<Component, C>) subscriber.liveness = Ref<C>(target);
        subscribers_.push_back(std::move(subscriber));
    }

    template <class C>
    void Remove(C* target, void (C::*method)(Args...)) {
        RemoveIdentity(Identity(target, method));
    }

    void Add(void (*function)(Args...)) { subscribers_.push_back({Identity(function), {}, function}); }
    void Remove(void (*function)(Args...)) { RemoveIdentity(Identity(function)); }

    // Subscribers added or removed while raising take effect from the next raise.
    void Invoke(Args... args) {
        if (subscribers_.empty()) return;
        std::vector<Subscriber> snapshot = subscribers_;
        for (auto& subscriber : snapshot) {
            if (subscriber.IsGone()) {
                RemoveIdentity(subscriber.identity);
                continue;
            }
            subscriber.call(args...);
        }
    }

    size_t subscriberCount() const { return subscribers_.size(); }
    void Clear() { subscribers_.clear(); }

private:
    // The target's address and the bytes of the member pointer: equal exactly
    // when the same object and handler were given.
    struct Key {
        const void* target = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        friend bool operator==(const Key& a, const Key& b) {
            return a.target == b.target && std::memcmp(a.method, b.method, sizeof a.method) == 0;
        }
    };

    struct Subscriber {
        Key identity;
        RefBase liveness;  // null id for non-components
        std::function<void(Args...)> call;

        bool IsGone() const { return !liveness.id().IsNull() && liveness.ResolveObject() == nullptr; }
    };

    template <class C, class M>
    static Key Identity(C* target, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key;
        key.target = target;
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }

    static Key Identity(void (*function)(Args...)) {
        Key key;
        std::memcpy(key.method, &function, sizeof(function));
        return key;
    }

    // Removes the last matching subscriber, as delegate removal does.
    void RemoveIdentity(const Key& key) {
        auto found = std::find_if(subscribers_.rbegin(), subscribers_.rend(),
                                  [&](const Subscriber& s) { return s.identity == key; });
        if (found != subscribers_.rend()) subscribers_.erase(std::next(found).base());
    }

    std::vector<Subscriber> subscribers_;
};

}  // namespace engine
