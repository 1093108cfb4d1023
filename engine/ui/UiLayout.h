#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/UiBindings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::xml {
class XmlDocument;
struct XmlNode;
} // namespace engine::xml

namespace engine {

class Engine;
class GameObject;
class Transform;
class UiLoadContext;

/// Interface layouts: XML files (assets "ui/<name>.xml") that describe an object tree. Each
/// <Object> element is an object (name, active, anchorMin, anchorMax, pivot, pos, size, scale,
/// rotation); its other child elements are components, read by the reader registered under the
/// element's name; controls name the screen's handlers they run. Reading is bounded and never
/// trusts the file: a file that is not well-formed XML gives no tree and an error line, a bad
/// value a warning.
class UiLayout {
public:
    using Reader = std::function<void(UiLoadContext&)>;

    /// Adds a component kind layouts may use (the engine's widgets are there from the start). A
    /// name that already has a reader is refused: logged and thrown as std::logic_error.
    static void registerComponent(std::string elementName, Reader reader);

    /// Builds the layout's tree under parent (or at the root); none when the file is missing
    /// or broken. Components wake once the whole tree is built, so they see each other.
    static GameObject* load(Engine& engine, std::string_view assetPath,
                            std::shared_ptr<const UiBindings> bindings = {}, Transform* parent = nullptr);
    static GameObject* loadFromString(Engine& engine, std::string_view xml,
                                      std::shared_ptr<const UiBindings> bindings = {},
                                      Transform* parent = nullptr, std::string_view sourceName = "text");
    /// What keeps a layout from loading (size, syntax, not one root object); empty when it loads.
    static std::string check(std::string_view xml);
    /// A fresh copy of an object built from a layout, as the layout describes it (state changed
    /// at run time is not copied); none for an object that did not come from a layout.
    static GameObject* instantiate(const GameObject& source, Transform* parent);

    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxObjects = 20000;
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;
};

/// Remembers which layout element built an object, so the object can be copied.
class LayoutSource : public Component {
public:
    std::shared_ptr<const xml::XmlDocument> document;
    const xml::XmlNode* element = nullptr; ///< valid while document lives
    std::shared_ptr<const UiBindings> bindings;
    std::string sourceName;
};

} // namespace engine
