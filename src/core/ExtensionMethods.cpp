#include "core/ExtensionMethods.h"

#include "engine/objects/Transform.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

int colourByte(float component) {
    // Truncated toward zero, keeping the low 8 bits, as the colour tag has always been written.
    return static_cast<int>(static_cast<long long>(component * 255.0f) & 0xFF);
}

engine::Routine afterDelay(std::function<void()> action, float seconds) {
    co_await engine::waitSeconds(seconds);
    action();
}

engine::Routine afterFrames(std::function<void()> action, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await engine::endOfFrame();
    action();
}

} // namespace

void ExtensionMethods::SwitchActive(engine::GameObject* obj, bool state) {
    if (obj && obj->activeSelf() != state) obj->setActive(state);
}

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

void ExtensionMethods::ForEachChild(engine::Transform& node,
                                    const std::function<void(engine::GameObject&)>& callback) {
    for (int i = 0; i < node.childCount(); ++i)
        callback(node.child(i)->gameObject());
}

void ExtensionMethods::DestroyAllChildrens(engine::Transform& node, int skipFirstN) {
    for (int i = node.childCount() - 1; i >= std::max(skipFirstN, 0); --i)
        node.gameObject().engine().destroy(&node.child(i)->gameObject());
}

void ExtensionMethods::DestroyAllChildrensImmediate(engine::Transform& node, int skipFirstN) {
    for (int i = node.childCount() - 1; i >= std::max(skipFirstN, 0); --i)
        node.gameObject().engine().destroyImmediate(&node.child(i)->gameObject());
}

void ExtensionMethods::ClearObjects(std::vector<engine::Ref<engine::GameObject>>& list) {
    for (auto& ref : list)
        if (engine::GameObject* o = ref.get()) o->engine().destroy(o);
    list.clear();
}

std::string ExtensionMethods::Colorize(const Color& color, std::string_view text) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", colourByte(color.r),
                       colourByte(color.g), colourByte(color.b), colourByte(color.a), text);
}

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
    for (char c : name)
        if (c != ' ') out.push_back(c);
    const auto close = out.rfind(')');
    if (close == std::string::npos) return out;
    const auto open = out.find('(');
    if (open == std::string::npos || open > close) return out;
    out.erase(open, close - open + 1);
    return out;
}

engine::RoutineHandle ExtensionMethods::RunAfterDelay(engine::Component& component,
                                                      std::function<void()> action, float seconds) {
    return component.startRoutine(afterDelay(std::move(action), seconds));
}

engine::RoutineHandle ExtensionMethods::InvokeFrame(engine::Component& component,
                                                    std::function<void()> action, int frames) {
    if (frames <= 0) {
        action();
        return {};
    }
    return component.startRoutine(afterFrames(std::move(action), frames));
}
