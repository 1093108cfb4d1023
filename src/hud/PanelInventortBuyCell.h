#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PanelInventory;

/// Buys one more bag cell for gold.
class PanelInventortBuyCell : public engine::Component {
public:
    engine::Ref<engine::GameObject> btnAddCoin;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::Text> textCost;
    engine::Ref<PanelInventory> panelInventory;

    void Show();
    void UpdateData();
    void Hide();
    void CloseButton();
    void BtnBuy();
    /// Leads to the gold page of the shop.
    void AddCoin();
};
