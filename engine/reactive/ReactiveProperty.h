#pragma once

#include "engine/reactive/Subject.h"

namespace engine {

/// A value that tells its subscribers when it changes. Subscribing hears the current value at
/// once, then every change; setting an equal value tells nobody (setValueAndForceNotify does).
template <class T> class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : m_value(std::move(initial)) {}

    const T& value() const { return m_value; }
    void setValue(T v) {
        if (v == m_value) return;
        m_value = std::move(v);
        m_changes.onNext(m_value);
    }
    void setValueAndForceNotify(T v) {
        m_value = std::move(v);
        m_changes.onNext(m_value);
    }
    ReactiveProperty& operator=(T v) {
        setValue(std::move(v));
        return *this;
    }

    Disposable subscribe(typename Subject<T>::Fn fn) {
        fn(m_value);
        return m_changes.subscribe(std::move(fn));
    }
    /// Only later changes, not the current value.
    Disposable subscribeChanges(typename Subject<T>::Fn fn) { return m_changes.subscribe(std::move(fn)); }

private:
    T m_value{};
    Subject<T> m_changes;
};

} // namespace engine
