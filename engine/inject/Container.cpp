/*
 * Finds what is bound to a type, makes it on first request and keeps it, and asks the parent when
 * this container has no binding.
 */
#include "engine/inject/Container.h"

#include "engine/log/Log.h"

namespace engine {

void* Container::find(std::type_index type, bool required) {
    auto it = m_bindings.find(type);
    if (it == m_bindings.end()) {
        if (m_parent) return m_parent->find(type, required);
        if (required) Log::error("inject: nothing is bound to {}", type.name());
        return nullptr;
    }
    Binding& b = it->second;
    if (!b.instance && b.make) {
        if (b.making) {
            Log::error("inject: making {} needs itself", type.name());
            return nullptr;
        }
        // Set while the factory runs, so a type that needs itself gets null above instead of
        // recursing without end.
        b.making = true;
        auto made = b.make(*this);
        // The factory may have bound more types; look the entry up again.
        Binding& again = m_bindings[type];
        again.making = false;
        again.instance = std::move(made);
        return again.instance.get();
    }
    return b.instance.get();
}

} // namespace engine
