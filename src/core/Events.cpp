/*
 * Keeps one handler list per message class and swaps in a new list for every change. Raise holds
 * the list it began with, so handlers may register, remove or clear during a call. Dead handlers
 * are skipped by Raise and dropped by the next add or remove for their class.
 */
#include "core/Events.h"

#include "engine/log/Log.h"

Events& Events::instance() {
    static Events* instanceInternal = new Events(); // lives as long as the process
    return *instanceInternal;
}

void Events::add(std::type_index type, std::shared_ptr<const Handler> handler) {
    auto it = delegates.find(type);
    auto next = std::make_shared<List>();
    if (it != delegates.end()) {
        // A duplicate returns before anything is copied, keeping its original place in the order.
        for (const auto& h : *it->second)
            if (h->same(*handler)) return;
        next->reserve(it->second->size() + 1);
        for (const auto& h : *it->second)
            if (h->live()) next->push_back(h);
    }
    next->push_back(std::move(handler));
    delegates[type] = std::move(next);
}

void Events::remove(std::type_index type, const Handler& handler) {
    auto it = delegates.find(type);
    if (it == delegates.end()) return;
    auto next = std::make_shared<List>();
    bool found = false;
    for (const auto& h : *it->second) {
        if (!found && h->same(handler))
            found = true;
        else if (h->live())
            next->push_back(h);
    }
    // Nothing matched and nothing was dead, so the old list can stay.
    if (!found && next->size() == it->second->size()) return;
    if (next->empty())
        delegates.erase(it);
    else
        it->second = std::move(next);
}

void Events::Raise(const GameEvent& e) {
    auto it = delegates.find(typeid(e));
    if (it == delegates.end()) return;
    // A handler removed during the raise is still called if its turn has not come and its object
    // lives.
    std::shared_ptr<const List> list = it->second; // fixed for this raise
    for (const auto& h : *list)
        if (h->live()) h->call(e);
}

void Events::ClearAllListeners() {
    engine::Log::info("<color=green>Cleaning up events</color>");
    delegates = {};
}

std::size_t Events::listenerCount(const std::type_info& type) const {
    auto it = delegates.find(type);
    return it == delegates.end() ? 0 : it->second->size();
}
