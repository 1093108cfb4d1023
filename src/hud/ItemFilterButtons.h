#pragma once

#include "hud/ItemInventoryCategory.h"
#include "hud/PanelInventoryFilterToggle.h"

#include "engine/objects/Object.h"

#include <algorithm>

/// The filter toggles and page steps that the bag and the catalogue share. A toggle turned on
/// shows its category from the first page; turned off, only its picture changes. The screen
/// has `currentFilter`, `currentPage`, `maxPage`, `ShowPage(int)` and `FilterClicked()`.
template <class Screen> class ItemFilterButtons {
public:
    engine::Ref<PanelInventoryFilterToggle> btnAllFilter, btnWeaponFilter, btnArmorFilter, btnBuildingFilter,
        btnOtherFilter;

    void ClickBtnAllFilter(bool isOn) { filter(btnAllFilter.get(), isOn, ItemInventoryType::All); }
    void ClickBtnWeaponFilter(bool isOn) { filter(btnWeaponFilter.get(), isOn, ItemInventoryType::Weapon); }
    void ClickBtnArmorFilter(bool isOn) { filter(btnArmorFilter.get(), isOn, ItemInventoryType::Armor); }
    void ClickBtnBuildingFilter(bool isOn) {
        filter(btnBuildingFilter.get(), isOn, ItemInventoryType::Building);
    }
    void ClickBtnOtherFilter(bool isOn) { filter(btnOtherFilter.get(), isOn, ItemInventoryType::Other); }

protected:
    void filter(PanelInventoryFilterToggle* toggle, bool isOn, ItemInventoryType category) {
        Screen& screen = static_cast<Screen&>(*this);
        screen.FilterClicked();
        if (!isOn) {
            if (toggle) toggle->DisableFilerImage();
            return;
        }
        if (toggle) toggle->EnableFilerImage();
        screen.currentFilter = category;
        screen.ShowPage(0);
    }
    /// The page `step` pages on from the current one, within the screen's pages.
    int pageAfter(int step) const {
        const Screen& screen = static_cast<const Screen&>(*this);
        return std::clamp(screen.currentPage + step, 0, std::max(0, screen.maxPage));
    }
};
