#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

/// The island's pool of object copies (arrows, held models, creatures), for the owners that sit
/// below the island. The island's pool installs its steps when it is linked in; without one
/// nothing is pooled.
class ObjectPool {
public:
    using GetStep = engine::GameObject* (*)(std::string_view name);
    using ReturnStep = void (*)(engine::GameObject* obj, bool destroy);

    /// A free copy of the named template, made when none is free; none for an unknown name or
    /// when no pool exists.
    static engine::GameObject* Get(std::string_view name);
    /// Gives the copy back to the pool, or destroys it when `destroy`; with no pool a copy is
    /// destroyed only when asked to.
    static void Return(engine::GameObject* obj, bool destroy);
    static void Install(GetStep get, ReturnStep ret);
};
