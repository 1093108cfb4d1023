/*
 * Stores a screen's handlers in five maps, one for each parameter type, and hands out pointers to
 * them by name. Registration goes through put() and lookup through find(), so the types share the
 * same rules. A name counts only within its type: "Volume" registered with onFloat is found by
 * findFloat, while findInt gives null for it.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Handlers a screen offers its layout, by name. A control in the layout names the handler its
/// event runs ("onClick=\"SaveAndExit\""); handlers take no value or the control's value.
class UiBindings {
public:
    UiBindings& on(std::string name, std::function<void()> fn) {
        return put(m_void, std::move(name), std::move(fn));
    }
    UiBindings& onBool(std::string name, std::function<void(bool)> fn) {
        return put(m_bool, std::move(name), std::move(fn));
    }
    UiBindings& onFloat(std::string name, std::function<void(float)> fn) {
        return put(m_float, std::move(name), std::move(fn));
    }
    UiBindings& onInt(std::string name, std::function<void(int)> fn) {
        return put(m_int, std::move(name), std::move(fn));
    }
    UiBindings& onString(std::string name, std::function<void(const std::string&)> fn) {
        return put(m_string, std::move(name), std::move(fn));
    }

    // Null means no handler of this type has the name. An empty function that was registered still
    // gives a non-null pointer.
    const std::function<void()>* findVoid(std::string_view n) const { return find(m_void, n); }
    const std::function<void(bool)>* findBool(std::string_view n) const { return find(m_bool, n); }
    const std::function<void(float)>* findFloat(std::string_view n) const { return find(m_float, n); }
    const std::function<void(int)>* findInt(std::string_view n) const { return find(m_int, n); }
    const std::function<void(const std::string&)>* findString(std::string_view n) const {
        return find(m_string, n);
    }

private:
    // Registering a name again replaces its handler. Returning *this lets calls be chained.
    template <class M, class F> UiBindings& put(M& m, std::string name, F fn) {
        m[std::move(name)] = std::move(fn);
        return *this;
    }
    // The pointer leads into the map; adding other names does not move the entry, so it stays
    // valid while this object lives.
    template <class M> static const typename M::mapped_type* find(const M& m, std::string_view n) {
        auto it = m.find(n);
        return it == m.end() ? nullptr : &it->second;
    }
    // std::less<> lets find() search by string_view without building a std::string.
    std::map<std::string, std::function<void()>, std::less<>> m_void;
    std::map<std::string, std::function<void(bool)>, std::less<>> m_bool;
    std::map<std::string, std::function<void(float)>, std::less<>> m_float;
    std::map<std::string, std::function<void(int)>, std::less<>> m_int;
    std::map<std::string, std::function<void(const std::string&)>, std::less<>> m_string;
};

} // namespace engine
