#pragma once

#include "engine/reactive/Disposable.h"

#include <vector>

namespace engine {

/// Holds disposables and ends them together: on dispose, on clear (which keeps it usable), or
/// when it is destroyed. One added after dispose is ended at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { dispose(); }

    void add(Disposable d) {
        if (m_disposed) {
            d.dispose();
            return;
        }
        std::erase_if(m_items, [](const Disposable& x) { return x.isDisposed(); });
        m_items.push_back(std::move(d));
    }
    void clear() {
        auto items = std::move(m_items);
        m_items.clear();
        for (auto& d : items)
            d.dispose();
    }
    void dispose() {
        m_disposed = true;
        clear();
    }
    bool isDisposed() const { return m_disposed; }
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& d : m_items)
            n += d.isDisposed() ? 0 : 1;
        return n;
    }

private:
    std::vector<Disposable> m_items;
    bool m_disposed = false;
};

} // namespace engine
