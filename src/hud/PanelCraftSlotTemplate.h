#pragma once

#include "core/SlotTemplate.h"

class PanelCraft;
class RecipeTemplate;

/// A recipe cell of a craft page, or the hint cell after the last recipe.
class PanelCraftSlotTemplate : public SlotTemplate {
public:
    engine::Ref<PanelCraft> panelcraft;
    const RecipeTemplate* myItem = nullptr;
    engine::Ref<engine::GameObject> hintMark;
    bool isHint = false;
    engine::Ref<engine::GameObject> newMark;

    void SetTemplate(const RecipeTemplate* recipe);
    void SetHint();
    void HideIcon() override;
    void HideImage();
    void UpdateCount();
    void BtnClick(bool isOn);
    /// The button of a cell in the new-recipes banner: the craft page at this recipe.
    void ClickUnlockMessage();
    bool toggleOn();
};
