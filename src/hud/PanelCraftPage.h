#pragma once

#include "engine/objects/Component.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

class PanelCraftRecipe;
class PanelCraftSlotTemplate;
class RecipeTemplate;

/// One built page of the craft grid: its recipes and one cell per child.
class PanelCraftPage : public engine::Component {
public:
    std::vector<const RecipeTemplate*> selectItems;
    bool isFirst = false;
    bool isLast = false;
    int lockedCount = 0;
    int unlockedCount = 0;
    PanelCraftRecipe* craftPanel = nullptr;

    void SetItem();
    void UpdateItem();
    bool FindOnPage(std::string_view recipeName) const;
    void SelectOnPage(std::string_view recipeName);
    void SetActive(bool flag);
    PanelCraftSlotTemplate* GetChildObject(int index);
    int slotCount() const;

private:
    /// The rope's and the bonfire's hint on the recipes shown.
    void TutorialHint();
    std::map<std::uint8_t, PanelCraftSlotTemplate*> childDict;
};
