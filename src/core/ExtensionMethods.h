#pragma once

#include "core/Color.h"
#include "engine/app/Engine.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"

#include <glm/vec3.hpp>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Small shared helpers for scene objects, text, comparisons and collections.
class ExtensionMethods {
public:
    // Scene objects -------------------------------------------------------------------------
    /// Sets the object's own active flag only when it differs.
    static void SwitchActive(engine::GameObject* obj, bool state);
    /// True for none and for an object that has been destroyed.
    static bool IsNullOrMissingReference(const engine::Object* obj) { return !obj || !obj->alive(); }
    template <class T> static bool IsNullOrMissingReference(const engine::Ref<T>& ref) { return !ref; }
    /// Depth-first search of the descendants (not the node itself): each child is compared, then
    /// searched, before the next child. None when no descendant has that exact name.
    static engine::Transform* FindInChildren(engine::Transform& node, std::string_view name);
    static engine::GameObject* FindInChildren(engine::GameObject& obj, std::string_view name);
    /// Each direct child's object, first to last; the count is read again before every step.
    static void ForEachChild(engine::Transform& node,
                             const std::function<void(engine::GameObject&)>& callback);
    /// Destroys (at the end of the frame) the children from the last down to index skipFirstN.
    static void DestroyAllChildrens(engine::Transform& node, int skipFirstN = 0);
    static void DestroyAllChildrensImmediate(engine::Transform& node, int skipFirstN = 0);
    /// Destroys every object of the list that still exists, then empties the list.
    static void ClearObjects(std::vector<engine::Ref<engine::GameObject>>& list);

    template <class T, class F>
    static void ForComponent(engine::GameObject& obj, F&& callback, bool showWarning = false) {
        (void)showWarning;
        if (T* c = obj.getComponent<T>()) callback(*c);
    }
    template <class T, class F>
    static void ForComponent(engine::Component& from, F&& callback, bool showWarning = false) {
        ForComponent<T>(from.gameObject(), std::forward<F>(callback), showWarning);
    }
    template <class T, class F> static void ForComponentInChildren(engine::GameObject& obj, F&& callback) {
        if (T* c = obj.getComponentInChildren<T>()) callback(*c);
    }
    template <class T, class F>
    static void ForComponentsInChildren(engine::GameObject& obj, F&& callback, bool includeInactive = false) {
        for (T* c : obj.getComponentsInChildren<T>(includeInactive))
            callback(*c);
    }
    /// The game never runs inside an editor, so this runs the callback.
    static void ExecuteIfNotInEditor(const std::function<void()>& callback) { callback(); }

    // Text ----------------------------------------------------------------------------------
    /// "<color=#RRGGBBAA>" + text + "</color>", each component times 255, truncated, low 8 bits.
    static std::string Colorize(const Color& color, std::string_view text);
    static std::string Colorize(std::string_view text, const Color& color) { return Colorize(color, text); }
    static Color ReturnWithAlpha(Color color, float alpha) {
        color.a = alpha;
        return color;
    }
    /// "{d}d {h}h" with a whole day or more, else "{h}h {m}m" with a whole hour, else "{m}:{s}".
    static std::string GetStringLeftShort(std::chrono::milliseconds span);
    /// Removes every space, then the part from the first "(" through the last ")". A ")" with
    /// no "(" before it leaves the text as it is after the spaces are gone.
    static std::string ClearCloneName(std::string_view name);

    // Delayed calls ------------------------------------------------------------------------
    /// Runs the action once after that many seconds of scaled time; stopping the component's
    /// routines cancels it.
    static engine::RoutineHandle RunAfterDelay(engine::Component& component, std::function<void()> action,
                                               float seconds);
    static engine::RoutineHandle Invoke(engine::Component& component, std::function<void()> action,
                                        float seconds) {
        return RunAfterDelay(component, std::move(action), seconds);
    }
    /// Runs the action after that many ends of frame; with 0 or fewer frames, at once.
    static engine::RoutineHandle InvokeFrame(engine::Component& component, std::function<void()> action,
                                             int frames);

    // Comparisons and vectors --------------------------------------------------------------
    static bool AlmostEquals(float a, float b, float tolerance) { return std::abs(a - b) < tolerance; }
    static glm::vec3 ReturnWithAxis(glm::vec3 v, std::optional<float> x = {}, std::optional<float> y = {},
                                    std::optional<float> z = {}) {
        return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
    }
    static glm::vec3 ReturnWithAxisRelative(glm::vec3 v, float dx = 0, float dy = 0, float dz = 0) {
        return {v.x + dx, v.y + dy, v.z + dz};
    }

    // Collections ---------------------------------------------------------------------------
    template <class T, class... U> static bool IsOneOf(const T& value, const U&... values) {
        return ((value == values) || ...);
    }
    template <class T, class... U> static bool IsNoneOf(const T& value, const U&... values) {
        return !IsOneOf(value, values...);
    }
    template <class Seq, class T> static bool Contains(const Seq& sequence, const T& item) {
        for (const auto& e : sequence)
            if (e == item) return true;
        return false;
    }
    /// The type's default for an empty list (no number drawn); otherwise a uniformly drawn
    /// element, from the given generator or the engine's.
    template <class T>
    static T GetRandomElement(const std::vector<T>& list, engine::Random* generator = nullptr) {
        if (list.empty()) return T{};
        engine::Random* r = generator;
        if (!r && engine::Engine::current()) r = &engine::Engine::current()->random();
        if (!r) return list.front();
        return list[std::size_t(r->range(0, int(list.size())))];
    }
};

/// An ordered list of key/value pairs that allows duplicate keys.
template <class K, class V> struct KeyValueList : std::vector<std::pair<K, V>> {
    void Add(K key, V value) { this->emplace_back(std::move(key), std::move(value)); }
};

class CastHelper {
public:
    /// result is value as a T, or none; returns whether it is.
    template <class T, class U> static bool Cast(U* value, T*& result) {
        result = dynamic_cast<T*>(value);
        return result != nullptr;
    }
};
