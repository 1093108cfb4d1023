#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

class ItemTemplate;

/// The text panel under the product card: why a recipe is made elsewhere, or an item's full info.
class PanelCraftInfo : public engine::Component {
public:
    engine::Ref<engine::Text> textInfo;
    engine::Ref<engine::GameObject> panelUnlocksHint;
    const ItemTemplate* selectItem = nullptr;

    /// Shows the item's info; the same item again hides it when the item has a recipe.
    void Show(const ItemTemplate* item);
    void Hide();
    /// Names the station the item's recipe needs.
    void ShowNeedType(const ItemTemplate* item);
    /// The unlock hint of a page: how many of its category's recipes are open, or that the
    /// station has none of this category.
    void ShowHint(int unlockedCount, int lockedCount, const std::string& place);
    /// The station's name as the players read it.
    static std::string StationName(const std::string& station);
};
