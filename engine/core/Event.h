#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/core/RefBase.h"

namespace engine {

// A multicast callback: subscribers are called in the order they were added,
// and raising with no subscribers does nothing. A subscriber is a member
// function of an object, a free or static function, or a lambda.
// - Add subscribes for good: a member of an engine object (a component or a
//   game object) is skipped and dropped once that object is destroyed; any
//   other subscriber stays until Clear, whatever scene added it.
// - Connect subscribes for as long as the returned Connection is kept.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscribers are wiring to one event, not a value: an event is never copied.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C>
    void Add(C* target, void (C::*method)(Args...)) {
        Subscribe(LivenessOf(target), Bind(target, method));
    }
    void Add(Handler handler) { Subscribe({}, std::move(handler)); }

    template <class C>
    [[nodiscard]] Connection Connect(C* target, void (C::*method)(Args...)) {
        return Disconnector(Subscribe(LivenessOf(target), Bind(target, method)));
    }
    [[nodiscard]] Connection Connect(Handler handler) { return Disconnector(Subscribe({}, std::move(handler))); }

    // Subscribers added or removed while raising take effect from the next raise.
    void Invoke(Args... args) {
        if (!subscribers_ || subscribers_->empty()) return;
        std::vector<Subscriber> snapshot = *subscribers_;
        for (const Subscriber& subscriber : snapshot) {
            if (subscriber.IsGone()) {
                Drop(*subscribers_, subscriber.id);
                continue;
            }
            (*subscriber.call)(args...);
        }
    }

    size_t subscriberCount() const { return subscribers_ ? subscribers_->size() : 0; }
    void Clear() {
        if (subscribers_) subscribers_->clear();
    }

private:
    struct Subscriber {
        uint64_t id;
        RefBase liveness;  // null id when nothing but a Connection or Clear ends it
        std::shared_ptr<const Handler> call;

        bool IsGone() const { return !liveness.id().IsNull() && liveness.ResolveObject() == nullptr; }
    };
    using Subscribers = std::vector<Subscriber>;

    template <class C>
    static RefBase LivenessOf(C* target) {
        if constexpr (std::is_base_of_v<Object, C>) return RefBase(static_cast<const Object*>(target)->id());
        return {};
    }

    template <class C>
    static Handler Bind(C* target, void (C::*method)(Args...)) {
        return [target, method](Args... args) { (target->*method)(args...); };
    }

    uint64_t Subscribe(RefBase liveness, Handler handler) {
        if (!subscribers_) subscribers_ = std::make_shared<Subscribers>();
        subscribers_->push_back({++lastId_, liveness, std::make_shared<const Handler>(std::move(handler))});
        return lastId_;
    }

    // The connection may outlive the event: it then has nothing to remove.
    Connection Disconnector(uint64_t id) {
        return Connection([subscribers = std::weak_ptr<Subscribers>(subscribers_), id] {
            if (auto live = subscribers.lock()) Drop(*live, id);
        });
    }

    static void Drop(Subscribers& subscribers, uint64_t id) {
        std::erase_if(subscribers, [id](const Subscriber& s) { return s.id == id; });
    }

    std::shared_ptr<Subscribers> subscribers_;
    uint64_t lastId_ = 0;
};

}  // namespace engine
