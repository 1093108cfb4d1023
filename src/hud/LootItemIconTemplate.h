#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

class PanelLoot;

/// One stack of an open bag on the loot screen; selected by its toggle.
class LootItemIconTemplate : public engine::Component {
public:
    bool IsOn = false;
    engine::Ref<engine::GameObject> Selected;
    engine::Ref<engine::UiImage> Icon;
    engine::Ref<engine::Slider> Durability;
    engine::Ref<engine::Text> Count;
    int position = 0;
    PanelLoot* panelLoot = nullptr;

    void SetItem(engine::SpriteRef icon, int durability, int maxDurability, int count, int maxStack, int pos);
    void OnValueChange();
    void SetOn();
    void SetOff();
};
