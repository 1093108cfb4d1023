#pragma once

#include "core/Color.h"
#include "engine/app/Engine.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"
#include "engine/xml/XmlTraits.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Animator;
struct AnimationClipData;
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
class UiImage;
struct Sprite;
} // namespace engine

class ColorClassProxy;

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

    // User interface -----------------------------------------------------------------------
    /// Replaces the button's click event by an empty one (the layout's listeners go too), then
    /// adds the listener.
    static std::uint64_t SetOnClickListener(engine::Button& button, std::function<void()> listener);
    static void RemoveAllListenersWithPersistentListeners(engine::Button& button);

    // Helpers the rest of the library offers; nothing in the game calls them yet --------------
    static constexpr char SpaceSeparator[1] = {' '};
    static constexpr char CommaSeparator[1] = {','};
    static constexpr char NewLineSeparator[1] = {'\n'};
    static constexpr float AnglePackMultiplier = 0.7083333f;
    static constexpr float AngleUnPackMultiplier = 1.4117647f;

    static std::string Bold(std::string_view text) { return "<b>" + std::string(text) + "</b>"; }
    static Color ReturnWithKeepingAlpha(const Color& color, const Color& other) {
        return {other.r, other.g, other.b, color.a};
    }
    /// An empty text always clears the label; another text is set only when it differs.
    static void UpdateText(engine::Text* label, std::string_view text);
    /// Sets the picture only when it differs; whether it changed.
    static bool UpdateSprite(engine::UiImage* image, const std::shared_ptr<const engine::Sprite>& picture);
    static void UpdateAlpha(engine::CanvasGroup* group, float alpha);
    /// The format (positional {0}..{3}) applied to the span's days, hours, minutes and seconds.
    static std::string GetStringLeft(std::chrono::milliseconds span, std::string_view format);
    /// Activating an inactive object runs the callback; deactivating does not.
    static void ToggleActiveWithEvent(engine::GameObject* obj, bool value,
                                      const std::function<void()>& callback);
    /// x to the power by repeated squaring, wrapping around like unsigned arithmetic.
    static std::int32_t IntPow(std::int32_t x, std::uint32_t power);
    static void ForEachChild(engine::GameObject& obj,
                             const std::function<void(engine::GameObject&)>& callback) {
        ForEachChild(obj.transform(), callback);
    }
    static void ForEachEnabledChild(engine::Transform& node,
                                    const std::function<void(engine::GameObject&)>& callback);
    static void StopRoutineIfNotNull(engine::Component& component, engine::RoutineHandle routine);
    /// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string MD5(std::string_view text);
    /// (width x 0.5 x x-scale x canvas scale) squared.
    static float GetSquareFloatRadius(const engine::RectTransform& rect, const engine::Canvas& canvas);
    static glm::vec2 ReturnWithAxis(glm::vec2 v, std::optional<float> x = {}, std::optional<float> y = {}) {
        return {x.value_or(v.x), y.value_or(v.y)};
    }
    static glm::vec2 ReturnWithAxisRelative(glm::vec2 v, float dx = 0, float dy = 0) {
        return {v.x + dx, v.y + dy};
    }
    static bool IsDifferentFrom(const glm::vec3& v, const glm::vec3& other, float delta);
    /// Compares the two rotations' Euler angles, component by component.
    static bool IsDifferentFrom(const glm::quat& q, const glm::quat& other, float delta);

    /// Padding of a rectangle, in layout units.
    struct RectOffset {
        int left = 0, right = 0, top = 0, bottom = 0;
        friend bool operator==(const RectOffset&, const RectOffset&) = default;
    };
    static RectOffset ReturnWithOffset(RectOffset o, std::optional<int> left = {},
                                       std::optional<int> right = {}, std::optional<int> top = {},
                                       std::optional<int> bottom = {}) {
        return {left.value_or(o.left), right.value_or(o.right), top.value_or(o.top),
                bottom.value_or(o.bottom)};
    }
    static RectOffset ReturnWithOffsetRelative(RectOffset o, int dl = 0, int dr = 0, int dt = 0, int db = 0) {
        return {o.left + dl, o.right + dr, o.top + dt, o.bottom + db};
    }
    template <class T> static bool IsInRangeInc(T value, T min, T max) {
        return min <= value && value <= max;
    }
    template <class T> static bool IsInRangeExc(T value, T min, T max) { return min < value && value < max; }
    static std::uint8_t PackAngleToByte(float angle) {
        return static_cast<std::uint8_t>(static_cast<long long>(angle * AnglePackMultiplier) & 0xFF);
    }
    static float UnpackToAngle(std::uint8_t value) { return value * AngleUnPackMultiplier; }
    /// The first clip of that name in the animator's controller, when there is one.
    static void ForAnimationClip(const engine::Animator& animator, std::string_view name,
                                 const std::function<void(const engine::AnimationClipData&)>& callback);
    static bool IsPlayingOneOf(const engine::Animator& animator, int layer,
                               const std::vector<std::string>& names);
    static bool IsPlayingOneOf(const engine::Animator& animator, const std::vector<std::string>& names) {
        return IsPlayingOneOf(animator, 0, names);
    }
    static std::shared_ptr<ColorClassProxy> ConvertToClass(const Color& color);
    /// The names from the root down to the object, joined by "/".
    static std::string GetFullName(const engine::GameObject& obj);
    /// Angle brackets turned into look-alikes, so a text shows its markup instead of applying it.
    static std::string RemoveRichTextBrackets(std::string_view text);
    /// Two decimals; without forced, trailing zeros (and a bare point) dropped.
    static std::string FormatToTwoDigits(float value, bool forced);
    static std::string FormatToOneDigits(float value, bool forced);
    /// Runs the callback unless the key ran at most seconds ago (real time), and notes the time.
    static void ExecuteWithCooldown(const std::string& key, float seconds,
                                    const std::function<void()>& callback);
    /// Waits, runs the action, and repeats until the component's routines stop.
    static engine::RoutineHandle RunRepeating(engine::Component& component, std::function<void()> action,
                                              float seconds);
    /// The same number on every run and platform, for stable keys derived from names.
    static std::int32_t GetDeterministicHashCode(std::u16string_view text);
    static std::int32_t GetDeterministicHashCode(std::string_view utf8);
    /// Times the callback and writes the time to the log.
    static void MeasurePerformance(std::string_view name, const std::function<void()>& callback);
    static bool AlmostEquals(const glm::vec3& a, const glm::vec3& b, float precision) {
        const glm::vec3 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z < precision;
    }
    static bool AlmostEquals(const glm::vec2& a, const glm::vec2& b, float precision) {
        const glm::vec2 d = a - b;
        return d.x * d.x + d.y * d.y < precision;
    }
    /// The angle between the rotations, in degrees, is below maxAngle.
    static bool AlmostEquals(const glm::quat& a, const glm::quat& b, float maxAngle);
    static bool Contains(std::string_view text, std::string_view part) {
        return text.find(part) != std::string_view::npos;
    }
    /// Appends every member of the enumeration, in the order its table of names declares them.
    template <engine::xml::XmlEnum E> static void AddFromEnumOfSameType(std::vector<E>& list) {
        for (const auto& n : xmlEnumNames(E{}))
            list.push_back(n.value);
    }
    template <class Seq, class T> static int CountOf(const Seq& sequence, const T& item) {
        int n = 0;
        for (const auto& e : sequence)
            n += (e == item) ? 1 : 0;
        return n;
    }
    /// The index of the first match; the element count when none matches.
    template <class Seq, class P> static int FindIndex(const Seq& sequence, P&& predicate) {
        int i = 0;
        for (const auto& e : sequence) {
            if (predicate(e)) return i;
            ++i;
        }
        return i;
    }
    template <class T, class F> static void ForComponentInParent(engine::GameObject& obj, F&& callback) {
        if (T* c = obj.getComponentInParent<T>()) callback(*c);
    }
    template <class T, class F> static void ForComponents(engine::GameObject& obj, F&& callback) {
        for (T* c : obj.getComponents<T>())
            callback(*c);
    }
    /// A copy ordered by one random number per element.
    template <class T>
    static std::vector<T> GetShuffled(const std::vector<T>& list, engine::Random* generator = nullptr) {
        engine::Random* r = generator;
        if (!r && engine::Engine::current()) r = &engine::Engine::current()->random();
        std::vector<std::pair<float, std::size_t>> keys;
        keys.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            keys.emplace_back(r ? r->value() : 0.f, i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(list.size());
        for (const auto& k : keys)
            out.push_back(list[k.second]);
        return out;
    }
    /// The callback with the first present element of a shuffled copy.
    template <class T, class F>
    static void ForRandomNonNullElement(const std::vector<T*>& list, F&& callback,
                                        engine::Random* generator = nullptr) {
        for (T* e : GetShuffled(list, generator))
            if (e) {
                callback(*e);
                return;
            }
    }
    template <class T>
    static std::string GenerateSeparatedString(const std::vector<T>& list, std::string_view separator) {
        std::string out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out += separator;
            if constexpr (std::is_convertible_v<const T&, std::string_view>)
                out += std::string_view(list[i]);
            else
                out += std::to_string(list[i]);
        }
        return out;
    }

private:
    static std::map<std::string, double, std::less<>>& cooldownTimers();
};

class ScrollRectExtensions {
public:
    /// Lays out every canvas, then the content position that brings the child into the
    /// viewport: -(viewport + child) of their local positions.
    static glm::vec2 GetSnapToPositionToBringChildIntoView(engine::ScrollRect& scroll,
                                                           engine::RectTransform& child);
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
