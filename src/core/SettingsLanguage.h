#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {
class Text;
class UiImage;
} // namespace engine

/// One row of the menu text package's language list.
class SettingsLanguageDrawable : public engine::Component {
public:
    std::string systemName;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::UiImage> highlight;
    engine::SpriteRef selectedSprite;
    glm::vec4 selectedSpriteColor{1, 1, 1, 1};
    engine::SpriteRef noSelectedSprite;
    glm::vec4 noSelectedSpriteColor{1, 1, 1, 1};

    /// A press: choose this row's language, store it, and highlight this row alone.
    void SetLanguage();
    void Highlight(bool selected);
};

/// The scrolling list of the menu text package's languages, built once from a template row.
class SettingsLanguage : public engine::Component {
public:
    engine::Ref<engine::GameObject> LanguageItem;
    engine::Ref<engine::GameObject> ScrollContent;

    void Start() override;
    /// The language's own name for a package name ("Russian" is "Русский"); others as they are.
    static std::string_view NativeName(std::string_view packageName);
};
