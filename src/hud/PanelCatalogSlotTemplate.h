#pragma once

#include "core/SlotTemplate.h"

#include <array>

class ItemTemplate;
class PanelCatalog;

/// One cell of the catalogue: the item, how many were ever obtained and its level as stars; a
/// silhouette until first obtained.
class PanelCatalogSlotTemplate : public SlotTemplate {
public:
    engine::Ref<PanelCatalog> panelCatalog;
    int itemObjectId = 0;
    const ItemTemplate* myItem = nullptr;
    /// The stars of levels 1 to 5.
    std::array<engine::Ref<engine::GameObject>, 5> starts;
    engine::Ref<engine::GameObject> starsBlock;

    void SetTemplate(const ItemTemplate* item);
    void HideIcon() override;
    /// True shows the item's hint beside the cell, false hides it.
    void BtnClick(bool isOn);
    void OnDisable() override;
};
