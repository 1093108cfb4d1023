/*
 * Declares a reusable ingredient row that keeps pointers to recipe data and to the craft screen
 * without owning either.
 */
#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cstdint>

class CraftScreenLink;
class ItemTemplate;
struct Ingredients;

/// One ingredient line of the recipe view: held / needed, red while short.
class PanelCraftIngredientTemplate : public engine::Component {
public:
    // Set when the row is created; while null, clicks are ignored.
    CraftScreenLink* panelCraft = nullptr;
    engine::Ref<engine::UiImage> imgIcon;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textCount;
    engine::Ref<engine::Button> BtnBuy;
    const Ingredients* ingredient = nullptr;
    // Null when the item table has no entry for the ingredient.
    const ItemTemplate* itemTemplate = nullptr;
    // Kept so that UpdateCount() can redraw at the last multiplier.
    std::int16_t multiply = 1;

    static constexpr glm::vec4 kShort{0.85f, 0.09f, 0.09f, 1};

    void SetIngredient(const Ingredients* line, std::int16_t mul);
    void UpdateTemplate();
    void UpdateCount(std::int16_t mul);
    void UpdateCount() { UpdateCount(multiply); }
    void Hide();
    void ClickItem();
    void ClickBuyItem();
};
