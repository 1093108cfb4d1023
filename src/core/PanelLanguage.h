#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"

#include <string_view>
#include <vector>

namespace engine {
class UiImage;
}

/// The flag button of the game's screens: each press moves to the next language of its flag list.
/// Each flag picture is named after its language ("RU", "EN", ...); the list and its order are
/// the screen's.
class PanelLanguage : public engine::Component {
public:
    engine::Ref<engine::UiImage> imglang;
    std::vector<engine::SpriteRef> langLocaliz;

    void Start() override { SwitchLangUpdate(); }
    /// Shows the flag of the current language; a language with no flag leaves the picture as it is.
    void SwitchLangUpdate();
    /// Moves to the language of the next flag (from a picture that is no flag: the first).
    void SwitchLang();
    /// Index of the first flag of that name, or -1.
    int FindLangWithName(std::string_view name) const;
};
