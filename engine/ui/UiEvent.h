#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A control's event. Listeners bound by the layout file are persistent; listeners added by code
/// at run time can be removed on their own (removeAllListeners) without losing the layout's.
/// Persistent listeners run first, each list in the order added. Listeners may add or remove
/// listeners while the event runs; the change applies from the next invocation.
template <class... Args> class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    std::uint64_t addListener(Fn fn) { return add(m_runtime, std::move(fn)); }
    std::uint64_t addPersistentListener(Fn fn) { return add(m_persistent, std::move(fn)); }
    void removeListener(std::uint64_t id) {
        for (auto* list : {&m_runtime, &m_persistent})
            for (auto& l : *list)
                if (l.id == id) l.removed = true;
        compact();
    }
    /// Drops every listener added at run time; the layout-bound ones stay.
    void removeAllListeners() {
        for (auto& l : m_runtime)
            l.removed = true;
        compact();
    }
    /// Drops every listener, the layout-bound ones too (a screen that takes the control over).
    void removeAllListenersAndPersistent() {
        for (auto* list : {&m_runtime, &m_persistent})
            for (auto& l : *list)
                l.removed = true;
        compact();
    }
    int runtimeListenerCount() const { return count(m_runtime); }
    int persistentListenerCount() const { return count(m_persistent); }

    void invoke(Args... args) {
        ++m_depth;
        // Indices, not iterators: a listener may append to the lists while we run.
        for (auto* list : {&m_persistent, &m_runtime}) {
            const std::size_t n = list->size();
            for (std::size_t i = 0; i < n && i < list->size(); ++i)
                if (!(*list)[i].removed) {
                    Fn fn = (*list)[i].fn; // the listener may remove itself
                    fn(args...);
                }
        }
        --m_depth;
        compact();
    }

private:
    struct Listener {
        std::uint64_t id;
        Fn fn;
        bool removed = false;
    };
    std::uint64_t add(std::vector<Listener>& list, Fn fn) {
        list.push_back({m_nextId, std::move(fn)});
        return m_nextId++;
    }
    static int count(const std::vector<Listener>& list) {
        int n = 0;
        for (const auto& l : list)
            n += l.removed ? 0 : 1;
        return n;
    }
    void compact() {
        if (m_depth > 0) return;
        std::erase_if(m_runtime, [](const Listener& l) { return l.removed; });
        std::erase_if(m_persistent, [](const Listener& l) { return l.removed; });
    }

    std::vector<Listener> m_persistent;
    std::vector<Listener> m_runtime;
    std::uint64_t m_nextId = 1;
    int m_depth = 0;
};

} // namespace engine
