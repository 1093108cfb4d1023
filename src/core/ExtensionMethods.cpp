/*
 * Gathers stateless helpers for interface elements, object trees, routines, text, hashing and
 * rotations. The delayed and repeating calls hand a local coroutine to the given component, which
 * runs it. The exception to statelessness is the cooldown table, shared by all callers of
 * ExecuteWithCooldown for the life of the process.
 */
#include "core/ExtensionMethods.h"

#include "core/ColorClassProxy.h"
#include "core/MyDebug.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <openssl/evp.h>

#include <algorithm>

namespace {

int colourByte(float component) {
    // Truncated toward zero, keeping the low 8 bits, as the colour tag has always been written.
    return static_cast<int>(static_cast<long long>(component * 255.0f) & 0xFF);
}

// The action is taken by value so that the coroutine owns it after the caller has returned; a
// reference would dangle across the wait.
engine::Routine afterDelay(std::function<void()> action, float seconds) {
    co_await engine::waitSeconds(seconds);
    action();
}

engine::Routine afterFrames(std::function<void()> action, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await engine::endOfFrame();
    action();
}

// Waits before the first call, and runs until its routine is stopped.
engine::Routine repeating(std::function<void()> action, float seconds) {
    for (;;) {
        co_await engine::waitSeconds(seconds);
        action();
    }
}

/// .NET's "0.##" and "0.00": a fixed number of decimals, the optional ones without trailing zeros.
std::string formatDecimals(float value, int decimals, bool forced) {
    // With two decimals, 1.5 is first "1.50"; it stays so when forced and is cut to "1.5"
    // otherwise, while 2 goes from "2.00" to "2".
    std::string text = fmt::format("{:.{}f}", value, decimals);
    if (!forced && text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.001 rounds to "-0.00" and is trimmed to "-0", which should read
    // as plain zero.
    if (text == "-0") text = "0";
    return text;
}

} // namespace

// Replaces every earlier listener, the persistent ones included, so the button ends with exactly
// this one. The result is what addListener returned for it.
std::uint64_t ExtensionMethods::SetOnClickListener(engine::Button& button, std::function<void()> listener) {
    RemoveAllListenersWithPersistentListeners(button);
    return button.onClick.addListener(std::move(listener));
}

void ExtensionMethods::RemoveAllListenersWithPersistentListeners(engine::Button& button) {
    button.onClick.removeAllListenersAndPersistent();
}

void ExtensionMethods::UpdateText(engine::Text* label, std::string_view text) {
    if (!label) return;
    if (text.empty()) {
        label->setText({});
        return;
    }
    // Comparing first avoids setting a label whose text has not changed; empty text is written
    // without this test.
    if (label->text() != text) label->setText(std::string(text));
}

// Returns true only when the picture was replaced. Pictures are compared by pointer, so an equal
// copy counts as different.
bool ExtensionMethods::UpdateSprite(engine::UiImage* image,
                                    const std::shared_ptr<const engine::Sprite>& picture) {
    if (!image || image->sprite() == picture) return false;
    image->setSprite(picture);
    return true;
}

void ExtensionMethods::UpdateAlpha(engine::CanvasGroup* group, float alpha) {
    if (group && group->alpha() != alpha) group->setAlpha(alpha);
}

// The format receives days, hours, minutes and seconds in that order: 90061000 ms gives 1, 1, 1,
// 1. Days are the only part that does not wrap.
std::string ExtensionMethods::GetStringLeft(std::chrono::milliseconds span, std::string_view format) {
    const long long ms = span.count();
    try {
        return fmt::format(fmt::runtime(format), ms / 86400000, ms / 3600000 % 24, ms / 60000 % 60,
                           ms / 1000 % 60);
    } catch (const fmt::format_error&) {
        // A malformed format, or one asking for a fifth argument, comes back as plain text instead
        // of throwing.
        return std::string(format);
    }
}

// The callback runs only on a real change from off to on, never when switching off.
void ExtensionMethods::ToggleActiveWithEvent(engine::GameObject* obj, bool value,
                                             const std::function<void()>& callback) {
    if (!obj || obj->activeSelf() == value) return;
    obj->setActive(value);
    if (value && callback) callback();
}

// Squares the base once per bit of the power: for 3 to the 5th, bit 0 gives 3, bit 2 multiplies by
// 81, making 243. The arithmetic is unsigned so that overflow wraps instead of being undefined;
// power 0 gives 1.
std::int32_t ExtensionMethods::IntPow(std::int32_t x, std::uint32_t power) {
    std::uint32_t base = static_cast<std::uint32_t>(x), result = 1;
    while (power) {
        if (power & 1u) result *= base;
        base *= base;
        power >>= 1;
    }
    return static_cast<std::int32_t>(result);
}

// Tests each child's own flag, so children still count as enabled under an inactive parent. Only
// direct children are visited.
void ExtensionMethods::ForEachEnabledChild(engine::Transform& node,
                                           const std::function<void(engine::GameObject&)>& callback) {
    for (int i = 0; i < node.childCount(); ++i)
        if (engine::GameObject& child = node.child(i)->gameObject(); child.activeSelf()) callback(child);
}

void ExtensionMethods::StopRoutineIfNotNull(engine::Component& component, engine::RoutineHandle routine) {
    if (routine) component.stopRoutine(routine);
}

// Gives 32 lowercase hex digits, or an empty string when the digest call fails.
std::string ExtensionMethods::MD5(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr)) return {};
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// Half the width is the radius; height is ignored. Width 100, scale 1 and canvas factor 2 give
// 100, returned as 10000, so callers can compare squared distances without a root.
float ExtensionMethods::GetSquareFloatRadius(const engine::RectTransform& rect,
                                             const engine::Canvas& canvas) {
    const float r = rect.rect().size.x * 0.5f * rect.transform().localScale().x * canvas.scaleFactor();
    return r * r;
}

// One axis beyond delta is enough; a difference of exactly delta is not.
bool ExtensionMethods::IsDifferentFrom(const glm::vec3& v, const glm::vec3& other, float delta) {
    return std::abs(v.x - other.x) > delta || std::abs(v.y - other.y) > delta ||
           std::abs(v.z - other.z) > delta;
}

// Here delta is in degrees, applied to each Euler angle separately.
bool ExtensionMethods::IsDifferentFrom(const glm::quat& q, const glm::quat& other, float delta) {
    return IsDifferentFrom(glm::degrees(glm::eulerAngles(q)), glm::degrees(glm::eulerAngles(other)), delta);
}

// Takes the first match in layer, state and clip order and then stops, so the callback runs at
// most once. Without a controller or a match it does not run.
void ExtensionMethods::ForAnimationClip(
    const engine::Animator& animator, std::string_view name,
    const std::function<void(const engine::AnimationClipData&)>& callback) {
    const engine::AnimatorController* controller = animator.controller();
    if (!controller) return;
    for (const auto& layer : controller->layers)
        for (const auto& state : layer.states)
            for (const auto& clip : state.clips)
                if (clip.name == name) {
                    callback(clip);
                    return;
                }
}

bool ExtensionMethods::IsPlayingOneOf(const engine::Animator& animator, int layer,
                                      const std::vector<std::string>& names) {
    const engine::AnimatorStateInfo info = animator.currentStateInfo(layer);
    for (const auto& n : names)
        if (info.isName(n)) return true;
    return false;
}

std::shared_ptr<ColorClassProxy> ExtensionMethods::ConvertToClass(const Color& color) {
    return std::make_shared<ColorClassProxy>(color);
}

// Walks up from the object, putting each parent in front, which gives "Root/Panel/Icon".
std::string ExtensionMethods::GetFullName(const engine::GameObject& obj) {
    std::string name = obj.name();
    for (const engine::Transform* t = obj.transform().parent(); t; t = t->parent())
        name = t->gameObject().name() + "/" + name;
    return name;
}

std::string ExtensionMethods::RemoveRichTextBrackets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is enough, since neither bracket can occur inside a multi-byte UTF-8
    // character. Each replacement takes three bytes, so the result may outgrow the reserved size.
    for (char c : text) {
        if (c == '<')
            out += "\u3008";
        else if (c == '>')
            out += "\u3009";
        else
            out += c;
    }
    return out;
}

std::string ExtensionMethods::FormatToTwoDigits(float value, bool forced) {
    return formatDecimals(value, 2, forced);
}
std::string ExtensionMethods::FormatToOneDigits(float value, bool forced) {
    return formatDecimals(value, 1, forced);
}

std::map<std::string, double, std::less<>>& ExtensionMethods::cooldownTimers() {
    static std::map<std::string, double, std::less<>> timers;
    return timers;
}

void ExtensionMethods::ExecuteWithCooldown(const std::string& key, float seconds,
                                           const std::function<void()>& callback) {
    engine::Engine* e = engine::Engine::current();
    // Without a running engine the time is 0, so a repeated key is refused unless seconds is
    // negative.
    const double now = e ? e->time().realtimeSinceStartup() : 0;
    auto& timers = cooldownTimers();
    // The wait must be exceeded, not just reached. A refused call leaves the stored time alone, so
    // it does not prolong the cooldown.
    if (auto it = timers.find(key); it != timers.end() && now - it->second <= seconds) return;
    // Stamped before the callback, so a nested call with the same key is held back too.
    timers[key] = now;
    if (callback) callback();
}

engine::RoutineHandle ExtensionMethods::RunRepeating(engine::Component& component,
                                                     std::function<void()> action, float seconds) {
    return component.startRoutine(repeating(std::move(action), seconds));
}

// Characters at even positions feed hash1 and those at odd positions hash2; each step multiplies
// by 33, as shift plus add, and mixes in the character. Unsigned wrap-around is part of the
// result, and changing any constant changes the hashes.
std::int32_t ExtensionMethods::GetDeterministicHashCode(std::u16string_view text) {
    std::uint32_t hash1 = 352654597u, hash2 = hash1;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        hash1 = ((hash1 << 5) + hash1) ^ text[i];
        if (i + 1 < text.size()) hash2 = ((hash2 << 5) + hash2) ^ text[i + 1];
    }
    return static_cast<std::int32_t>(hash1 + hash2 * 1566083941u);
}

std::int32_t ExtensionMethods::GetDeterministicHashCode(std::string_view utf8) {
    // The hash is defined over 16-bit character codes, so the UTF-8 text is widened first.
    std::u16string wide;
    wide.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // The decoder moves i past the character it read, which is why the loop has no step of its
        // own.
        char32_t cp = engine::decodeUtf8(utf8, i);
        // Characters beyond 16 bits become a surrogate pair and so count as two positions in the
        // hash: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(cp));
        }
    }
    return GetDeterministicHashCode(std::u16string_view(wide));
}

void ExtensionMethods::MeasurePerformance(std::string_view name, const std::function<void()>& callback) {
    const auto start = std::chrono::steady_clock::now();
    if (callback) callback();
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    // The last field is hundredths of a second: 61234 ms prints as 00:01:01.23.
    MyDebug::Log(fmt::format("<color=green>{} run time {:02}:{:02}:{:02}.{:02}</color>", name, ms / 3600000,
                             ms / 60000 % 60, ms / 1000 % 60, ms % 1000 / 10));
}

bool ExtensionMethods::AlmostEquals(const glm::quat& a, const glm::quat& b, float maxAngle) {
    // A quaternion and its negation are the same rotation, hence the absolute value. Rounding can
    // push the product above 1, where acos gives NaN, hence the cap. Both inputs must be unit
    // length; a product of 0.9962 means about 10 degrees.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Rotations the engine already counts as equal are angle 0, whatever rounding says.
    const float angle = dot > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
    return angle < maxAngle;
}

void ExtensionMethods::SwitchActive(engine::GameObject* obj, bool state) {
    if (obj && obj->activeSelf() != state) obj->setActive(state);
}

// Searches depth first: a child's whole subtree comes before its next sibling, so a deep match can
// win over a later direct child. The node itself is not tested.
engine::Transform* ExtensionMethods::FindInChildren(engine::Transform& node, std::string_view name) {
    for (engine::Transform* child : node.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindInChildren(*child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* ExtensionMethods::FindInChildren(engine::GameObject& obj, std::string_view name) {
    engine::Transform* t = FindInChildren(obj.transform(), name);
    return t ? &t->gameObject() : nullptr;
}

// Inactive children are included, unlike in ForEachEnabledChild.
void ExtensionMethods::ForEachChild(engine::Transform& node,
                                    const std::function<void(engine::GameObject&)>& callback) {
    for (int i = 0; i < node.childCount(); ++i)
        callback(node.child(i)->gameObject());
}

// The first skipFirstN children stay, and a negative count means none: with five children and 2,
// indexes 4, 3 and 2 go.
void ExtensionMethods::DestroyAllChildrens(engine::Transform& node, int skipFirstN) {
    for (int i = node.childCount() - 1; i >= std::max(skipFirstN, 0); --i)
        node.gameObject().engine().destroy(&node.child(i)->gameObject());
}

void ExtensionMethods::DestroyAllChildrensImmediate(engine::Transform& node, int skipFirstN) {
    // Runs from the last child down, because removing one at once would shift the indexes of those
    // after it.
    for (int i = node.childCount() - 1; i >= std::max(skipFirstN, 0); --i)
        node.gameObject().engine().destroyImmediate(&node.child(i)->gameObject());
}

void ExtensionMethods::ClearObjects(std::vector<engine::Ref<engine::GameObject>>& list) {
    // References whose object is already gone are skipped, and the list ends empty in any case.
    for (auto& ref : list)
        if (engine::GameObject* o = ref.get()) o->engine().destroy(o);
    list.clear();
}

// The tag carries red, green, blue and alpha: an opaque (1, 0.5, 0) is written as #FF7F00FF.
std::string ExtensionMethods::Colorize(const Color& color, std::string_view text) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", colourByte(color.r),
                       colourByte(color.g), colourByte(color.b), colourByte(color.a), text);
}

// Shows the two largest units, unpadded: 25 hours gives "1d 1h", and 65 seconds gives "1:5".
std::string ExtensionMethods::GetStringLeftShort(std::chrono::milliseconds span) {
    const long long ms = span.count();
    const long long days = ms / 86400000;
    const long long hours = ms / 3600000 % 24;
    const long long minutes = ms / 60000 % 60;
    const long long seconds = ms / 1000 % 60;
    if (days >= 1) return fmt::format("{}d {}h", days, hours);
    if (ms / 3600000 >= 1) return fmt::format("{}h {}m", hours, minutes);
    return fmt::format("{}:{}", minutes, seconds);
}

std::string ExtensionMethods::ClearCloneName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    // Drops all spaces, not just the one before the bracket, so "Big Tree (Clone)" ends as
    // "BigTree".
    for (char c : name)
        if (c != ' ') out.push_back(c);
    const auto close = out.rfind(')');
    if (close == std::string::npos) return out;
    const auto open = out.find('(');
    if (open == std::string::npos || open > close) return out;
    // Cuts from the first opening bracket to the last closing one, with all between: "A(1)B(2)"
    // becomes "A".
    out.erase(open, close - open + 1);
    return out;
}

engine::RoutineHandle ExtensionMethods::RunAfterDelay(engine::Component& component,
                                                      std::function<void()> action, float seconds) {
    return component.startRoutine(afterDelay(std::move(action), seconds));
}

engine::RoutineHandle ExtensionMethods::InvokeFrame(engine::Component& component,
                                                    std::function<void()> action, int frames) {
    // With no frames to wait, the action runs before this returns, and the empty handle is one
    // that StopRoutineIfNotNull ignores.
    if (frames <= 0) {
        action();
        return {};
    }
    return component.startRoutine(afterFrames(std::move(action), frames));
}

glm::vec2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(engine::ScrollRect& scroll,
                                                                      engine::RectTransform& child) {
    // Layout must be brought up to date first, or the positions read below could be those from
    // before the latest change.
    engine::UiSystem::of(scroll.engine()).updateLayout();
    const engine::RectTransform* viewport = scroll.viewport();
    const glm::vec3 v = viewport ? viewport->transform().localPosition() : glm::vec3(0);
    const glm::vec3 c = child.transform().localPosition();
    // Negating the sum moves the content against the child's offset: a viewport at 0 and a child
    // at y -300 give y 300. The scroll view is not moved here; the caller applies the result.
    return {-(v.x + c.x), -(v.y + c.y)};
}
