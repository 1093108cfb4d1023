#pragma once

#include "core/NPCColorEnum.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine
struct NPCTemplate;
class PanelPetTame;

/// One colour cell of the detail pane: the creature's skin in that colour, its gold price while
/// not bought, and the mark of the colour selected.
class PanelPetTameColor : public engine::Component {
public:
    PanelPetTame* panelPetTame = nullptr;
    engine::Ref<engine::UiImage> imgIcon;
    engine::Ref<engine::GameObject> imgIconCurrency, selectIcon;
    engine::Ref<engine::Text> textCost;
    bool isBuy = false;
    NPCColorEnum color = NPCColorEnum::NORMAL;

    /// Fills the cell from the creature's colour entry at index.
    void Set(const NPCTemplate& npc, int index, NPCColorEnum petColor);
    void Hide();
    void UpdateColor(NPCColorEnum petColor);
    void Click();
};
