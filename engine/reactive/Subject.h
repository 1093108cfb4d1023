#pragma once

#include "engine/reactive/Disposable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A stream of values pushed by its owner to every subscriber, in the order they subscribed.
/// Subscribers may subscribe or dispose while a value is delivered: one added then first hears
/// the next value; one disposed hears nothing more.
template <class T> class Subject {
public:
    using Fn = std::function<void(const T&)>;

    Subject() : m_state(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { m_state->subscribers.clear(); }

    Disposable subscribe(Fn fn) {
        const std::uint64_t id = m_state->nextId++;
        m_state->subscribers.push_back({id, std::move(fn), false});
        std::weak_ptr<State> weak = m_state;
        return Disposable::create([weak, id] {
            if (auto s = weak.lock()) s->remove(id);
        });
    }

    void onNext(const T& value) {
        auto state = m_state; // a subscriber may destroy the subject's owner
        ++state->depth;
        const std::size_t n = state->subscribers.size();
        for (std::size_t i = 0; i < n && i < state->subscribers.size(); ++i) {
            if (state->subscribers[i].removed) continue;
            Fn fn = state->subscribers[i].fn;
            fn(value);
        }
        --state->depth;
        state->compact();
    }

    bool hasObservers() const {
        for (const auto& s : m_state->subscribers)
            if (!s.removed) return true;
        return false;
    }

private:
    struct Subscriber {
        std::uint64_t id;
        Fn fn;
        bool removed;
    };
    struct State {
        std::vector<Subscriber> subscribers;
        std::uint64_t nextId = 1;
        int depth = 0;
        void remove(std::uint64_t id) {
            for (auto& s : subscribers)
                if (s.id == id) s.removed = true;
            compact();
        }
        void compact() {
            if (depth == 0) std::erase_if(subscribers, [](const Subscriber& s) { return s.removed; });
        }
    };
    std::shared_ptr<State> m_state;
};

} // namespace engine
