#pragma once

#include "economy/RewardWindowLook.h"
#include "economy/ShopEnums.h"
#include "economy/ShopPurchase.h"
#include "core/Currency.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class ItemTemplate;
class ShopTemplate;

/// The reward window: the first queued payment in its boxes ("Box0".."Box5" under Boxes, each
/// with a Text and a Rays holder), the claim button, and the goods information pop-up that a
/// tap on a box opens.
class RewardWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel, Boxes, GetButton;
    engine::Ref<RewardItemInfo> Info;
    void ClaimReward();
    /// Opens the goods information of the box.
    void ShowInfo(int box);
    void Update() override;
    void OnDestroy() override { m_timeline.Stop(); }

private:
    void redraw();
    bool m_dirty = true;
    bool m_hooked = false;
    RewardWindowTimeline m_timeline;
};

/// The desktop stand-in for the store's own purchase sheet: the product and its price, Pay and
/// Cancel. Pay reports the transaction paid, Cancel reports it failed.
class StorePurchaseDialog : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> Product, Price;
    void Start() override;
    void Pay();
    void Cancel();

private:
    std::string m_transaction;
};

/// The shop window: three pages (items for gold, gold packs, crystal-egg packs), the item page's
/// category tabs ("Categories/Cat0".., Resources, Instruments, Weapons, Clothes, Buildings), the
/// entries of the page in rows ("Row0".. under Rows, each a Button with a Text, a Sale mark and a Ribbon),
/// the selected entry's text with its sale plank (NewPrice, Percent, NewQuantity), the marks of
/// the categories on sale, the buy button and a line that says why a purchase was refused.
class PanelShop : public engine::Component {
public:
    static constexpr int kCategories = 5;
    engine::Ref<engine::GameObject> Panel, Rows, Categories;
    engine::Ref<engine::Text> Selected, Status, SaleMarks;
    /// The wallet's gold, kept up to date while the shop shows.
    engine::Ref<engine::Text> GoldBalance;
    /// Where the shop is a page of the game menu: the menu opens on that page to show it, and
    /// closes to hide it. Without them the shop is a window of its own.
    std::function<void()> showPage, hidePage;

    /// Whether the player owns a creature in a colour; the pets put it in (none: owns none).
    static inline std::function<bool(const std::string&, NPCColorEnum)> ownsPetColour;

    static PanelShop* Instance();
    /// The shop may start on a hidden page of the game menu, so its layout names it when it is
    /// made rather than when it first wakes.
    static void SetInstance(PanelShop* shop);
    void Awake() override;
    void OnDestroy() override;
    /// A page coming back into view shows its entries as they stand now.
    void OnEnable() override;
    void Update() override;

    void SetSelectType(ShopItemType type);
    void ShowItems() { SetSelectType(ShopItemType::ITEM); }
    void ShowGold() { SetSelectType(ShopItemType::GOLD); }
    void ShowEggs() { SetSelectType(ShopItemType::EGG); }
    /// The item page on a category (tab index 0 Resources .. 4 Buildings).
    void SetSelectType(ShopCategory category);
    void SelectCategory(int tab);
    ShopCategory Category() const { return m_category; }
    /// The add-coins button and the packs tab: the new shop at its coins tab, at its last tab.
    void AddCoin();
    void OpenPacks();
    /// Leaves the shop for the egg gacha, at the page of the shop page's currency.
    void OpenGacha();
    void Select(int row);
    /// The game menu on the shop's item page, on the entry that sells the item; false when no
    /// listed entry does (the page then shows the entry's category, or stays as it was).
    bool SelectItem(const ItemTemplate& item);
    /// Redraws the running sale's marks on the rows, the item categories and the selected entry.
    void UpdateCurrentSale();
    /// The sales button: the shop at the page of the running sale.
    void SalesGroopChoose();
    bool IsShown() const;
    void Buy();
    void Hide();
    const std::vector<const ShopTemplate*>& Listed() const { return m_listed; }
    const ShopTemplate* SelectedEntry() const { return m_selected; }

private:
    void drawSelected();
    std::vector<const ShopTemplate*> m_listed;
    const ShopTemplate* m_selected = nullptr;
    ShopItemType m_type = ShopItemType::ITEM;
    ShopCategory m_category = ShopCategory::Resources;
    long m_shownGold = -1;
};

/// The sales button on an island: shown while a sale runs and no window is open, with the
/// picture of what the sale is on (items, gold packs, crystal-egg packs).
class SalesButtonView : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target, Icon;
    void Update() override;

private:
    int m_drawnType = -1;
};

/// Runs the shop's timed work in the game: the sales check 1 s after start and then every 3 s of
/// game time, the store's completions, and the reward window's waiting goods once an island is
/// loaded.
class EconomyTicker : public engine::Component {
public:
    void Update() override;

private:
    float m_untilCheck = 1;
    bool m_wasOnIsland = false;
};

/// The not-enough-currency prompt: the message for the currency short, and a way to the shop
/// page that sells it.
class GoToShop : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> MsgText;
    static GoToShop* Instance();
    void Awake() override;
    void OnDestroy() override;
    void PanelShow(Currency curr);
    /// Its button: the shop page of the currency, the offer window put away.
    void SwitchToShop();
    void PanelHide();
    bool IsShown() const;

private:
    Currency _currentCurr = Currency::GOLD;
};

void RegisterEconomyWindows();
