/*
 * Wraps a vector whose changing methods edit the list first and then push an event with its own
 * copy of the value into the matching stream. Insertions and removals also push the size, after
 * their own event, while replacements and moves leave the count stream silent. A refused index
 * returns false before anything is touched, so no event goes out for it.
 */
#pragma once

#include "engine/reactive/Subject.h"

#include <cstddef>
#include <vector>

namespace engine {

/// A list that reports each change: additions, removals, replacements, moves, resets and the
/// new count, to separate streams. Indices out of range are refused (false), never undefined.
template <class T> class ReactiveCollection {
public:
    struct AddEvent {
        std::size_t index;
        T value;
    };
    struct RemoveEvent {
        std::size_t index;
        T value;
    };
    struct ReplaceEvent {
        std::size_t index;
        T oldValue;
        T newValue;
    };
    struct MoveEvent {
        std::size_t oldIndex;
        std::size_t newIndex;
        T value;
    };

    std::size_t count() const { return m_items.size(); }
    const T& operator[](std::size_t i) const { return m_items[i]; }
    const std::vector<T>& items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void add(T v) { insert(m_items.size(), std::move(v)); }
    // An index equal to the size is accepted and appends, which add() relies on. v is copied into
    // the list because the event still needs it.
    bool insert(std::size_t index, T v) {
        if (index > m_items.size()) return false;
        m_items.insert(m_items.begin() + std::ptrdiff_t(index), v);
        m_add.onNext({index, std::move(v)});
        m_count.onNext(m_items.size());
        return true;
    }
    bool removeAt(std::size_t index) {
        if (index >= m_items.size()) return false;
        T v = std::move(m_items[index]);
        m_items.erase(m_items.begin() + std::ptrdiff_t(index));
        // The index is where the item stood before the erase; later items have already shifted
        // down by one.
        m_remove.onNext({index, std::move(v)});
        m_count.onNext(m_items.size());
        return true;
    }
    /// Removes the first equal item.
    bool remove(const T& v) {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == v) return removeAt(i);
        return false;
    }
    // There is no equality check, so storing an equal value still sends a replace event.
    bool set(std::size_t index, T v) {
        if (index >= m_items.size()) return false;
        T old = std::exchange(m_items[index], v);
        m_replace.onNext({index, std::move(old), std::move(v)});
        return true;
    }
    bool move(std::size_t from, std::size_t to) {
        if (from >= m_items.size() || to >= m_items.size()) return false;
        T v = std::move(m_items[from]);
        m_items.erase(m_items.begin() + std::ptrdiff_t(from));
        // to is the item's place in the finished list: moving 0 to 2 in A B C D leaves B C D after
        // the erase, then gives B C A D.
        m_items.insert(m_items.begin() + std::ptrdiff_t(to), v);
        m_move.onNext({from, to, std::move(v)});
        return true;
    }
    // Sends no remove events for the dropped items. Reset goes out even if the list was already
    // empty, the count only if it changed.
    void clear() {
        const bool hadItems = !m_items.empty();
        m_items.clear();
        m_reset.onNext(0);
        if (hadItems) m_count.onNext(0);
    }

    Subject<AddEvent>& observeAdd() { return m_add; }
    Subject<RemoveEvent>& observeRemove() { return m_remove; }
    Subject<ReplaceEvent>& observeReplace() { return m_replace; }
    Subject<MoveEvent>& observeMove() { return m_move; }
    /// Fires with 0 when the collection is cleared.
    Subject<int>& observeReset() { return m_reset; }
    Subject<std::size_t>& observeCountChanged() { return m_count; }

private:
    std::vector<T> m_items;
    Subject<AddEvent> m_add;
    Subject<RemoveEvent> m_remove;
    Subject<ReplaceEvent> m_replace;
    Subject<MoveEvent> m_move;
    Subject<int> m_reset;
    Subject<std::size_t> m_count;
};

} // namespace engine
