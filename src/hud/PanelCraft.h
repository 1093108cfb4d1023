/*
 * Declares the craft screen, which owns the current station, category and page and links the grid,
 * info card, ingredient list and buy dialog. The panels reach it through CraftScreenLink or a
 * direct reference.
 */
#pragma once

#include "core/WorldEvents.h"
#include "hud/CraftScreenLink.h"

#include "engine/objects/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

#include <array>
#include <cstdint>
#include <string>

class PanelCraftBuyItem;
class PanelCraftIngredients;
class PanelCraftRecipe;
class PanelCraftRecipeInfo;
class RecipeTemplate;

/// The craft page of the game menu: one tab per recipe category, by hand or at one station, and
/// the recipe view beside the grid.
class PanelCraft : public engine::Component, public CraftScreenLink {
public:
    engine::Ref<PanelCraftRecipe> craftRecipe;
    engine::Ref<PanelCraftRecipeInfo> craftRecipeInfo;
    engine::Ref<PanelCraftIngredients> craftIngredients;
    engine::Ref<PanelCraftBuyItem> craftBuyItem;
    // Holds a name from RecipeCollection::types when a tab sets it.
    std::string selectType = "Resources";
    std::uint8_t page = 0;
    engine::Ref<engine::Button> btnNextPage, btnPrevPage;
    // Same order as RecipeCollection::types: index 1 is weapons, and kRopeTab and kBonfireTab
    // index it too.
    std::array<engine::Ref<engine::Toggle>, 5> toggleGroup;
    // False only while SetSelectType moves the toggles, so that tabs() leaves selectType alone.
    bool UseToggle = true;
    engine::Ref<engine::UiImage> craftStationIcon;
    // Empty means crafting by hand.
    std::string craft_place;

    ~PanelCraft() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCraftPlace(const std::string& place);
    void ResetSelectType();
    void SetSelectType(const std::string& type, int pageIndex);
    void ToogleOnValueChanged();
    void BtnPage(int delta);
    void ShowPage();
    void UpdatePage() override;
    void SelectItem(const RecipeTemplate* recipe);
    void ShowHint();
    void FindRecipe(const ItemTemplate* item) override;
    void BuyItem(const char* itemName, int count) override;
    engine::Transform* GetWeaponToggleImage();

    // The event's content is ignored; any count change refreshes the whole view.
    void ActionItemUpdateCount(const EventItemUpdateCount&) { UpdatePage(); }

private:
    void wire();
    void UpdateCraftPlace(const std::string& place);
    void tabs(int pageIndex);
    /// The rope's and the bonfire's hint on a category change.
    void TutorialTabHint(int tab);
    static constexpr int kRopeTab = 0, kBonfireTab = 4; // "Resources", "Other"
    // Keeps the first OnEnable from loading tabs ahead of Start.
    bool m_started = false;
};
