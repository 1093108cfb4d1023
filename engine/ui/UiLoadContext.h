#pragma once

#include "engine/ui/UiBindings.h"
#include "engine/ui/UiEvent.h"

#include "engine/xml/XmlElement.h"

#include <glm/glm.hpp>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class UiSystem;

/// What a component reader sees while a layout is read: the element that describes the
/// component, typed reads of its attributes (a bad value warns and keeps the default), links to
/// other objects by path, and the screen's handlers.
class UiLoadContext {
public:
    UiLoadContext(GameObject& object, xml::XmlElement node, UiSystem& ui, const UiBindings& bindings,
                  std::string_view source);

    GameObject& object;
    xml::XmlElement node;
    UiSystem& ui;

    bool has(const char* name) const { return bool(node.attribute(name)); }
    std::string_view text(const char* name, std::string_view fallback = {}) const;
    float number(const char* name, float fallback) const;
    int integer(const char* name, int fallback) const;
    bool flag(const char* name, bool fallback) const;
    glm::vec2 vec2(const char* name, glm::vec2 fallback) const;
    glm::vec4 vec4(const char* name, glm::vec4 fallback) const;
    glm::vec4 colour(const char* name, glm::vec4 fallback) const;
    /// Index of the attribute's value among the names; fallback when absent or unknown.
    int choice(const char* name, std::span<const std::string_view> names, int fallback) const;
    int choice(const char* name, std::initializer_list<std::string_view> names, int fallback) const {
        return choice(name, std::span<const std::string_view>(names.begin(), names.size()), fallback);
    }

    /// Calls fn with the object at the attribute's path once the whole tree exists (a path of
    /// child names from this object; ".." steps up; a leading "/" starts at the layout's root).
    void link(const char* name, std::function<void(GameObject&)> fn);

    // Binds a control's event to the handler the attribute names.
    void bind(const char* name, UiEvent<>& event) const;
    void bind(const char* name, UiEvent<bool>& event) const;
    void bind(const char* name, UiEvent<float>& event) const;
    void bind(const char* name, UiEvent<int>& event) const;
    void bind(const char* name, UiEvent<const std::string&>& event) const;

    void warn(std::string_view message) const;

    struct PendingLink {
        GameObject* from;
        std::string path;
        std::function<void(GameObject&)> fn;
    };
    std::vector<PendingLink>* links = nullptr;

private:
    template <class E, class F> void bindWith(const char* name, E& event, F typed) const;

    const UiBindings& m_bindings;
    std::string_view m_source;
};

} // namespace engine
