#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

/// One category button of the inventory: comes back to its default state whenever shown.
class PanelInventoryFilterToggle : public engine::Component {
public:
    engine::Ref<engine::UiImage> filterImage;
    engine::SpriteRef disabledFilterSprite;
    engine::SpriteRef enabledFilterSprite;
    engine::Ref<engine::Toggle> toggle;
    bool byDefaultOn = false;

    void OnEnable() override;
    void EnableFilerImage();
    void DisableFilerImage();
};
