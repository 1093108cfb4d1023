#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// A handle to something that can be ended once: a subscription, a timer. Copies share it;
/// dropping the handle does not end it (dispose does, or a composite that holds it).
class Disposable {
public:
    Disposable() = default;
    static Disposable create(std::function<void()> onDispose) {
        Disposable d;
        d.m_state = std::make_shared<State>();
        d.m_state->onDispose = std::move(onDispose);
        return d;
    }

    void dispose() const {
        if (!m_state || m_state->disposed) return;
        m_state->disposed = true;
        auto fn = std::move(m_state->onDispose);
        m_state->onDispose = nullptr;
        if (fn) fn();
    }
    bool isDisposed() const { return !m_state || m_state->disposed; }
    explicit operator bool() const { return m_state != nullptr; }

private:
    struct State {
        std::function<void()> onDispose;
        bool disposed = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace engine
