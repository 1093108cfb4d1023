/*
 * Puts the shop's windows on screen and turns their taps into calls on the economy services. The
 * reward window redraws from the reward queue when that queue changes; the purchase dialog opens
 * for a started store transaction and completes or fails it; the shop page lists catalogue
 * entries, marks the running sale on them and buys the selected one. The go-to-shop prompt leads
 * to the page selling the missing currency, and a ticker pumps the store and rechecks sales. The
 * registrations at the end create these components from the layout and link their fields and
 * buttons.
 */
#include "economy/EconomyWindows.h"

#include "base/CreatureNames.h"
#include "core/Localization.h"
#include "core/MenuSound.h"
#include "core/MyLoad.h"
#include "economy/EconomyServices.h"
#include "economy/GachaWindows.h"
#include "economy/NewShopWindow.h"
#include "economy/OfferWindow.h"
#include "base/PayoutSession.h"
#include "economy/SalesChecker.h"
#include "economy/SalesPanelAddon.h"
#include "economy/ShopCollection.h"
#include "economy/WindowParts.h"
#include "items/Balance.h"
#include "items/ItemUnlockManager.h"
#include "base/ItemEnums.h"
#include "base/ItemTemplate.h"
#include "base/MApplication.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace engine::links;

namespace {

std::string goodName(const RewardPanel::Box& box) {
    if (box.kind == RewardPanel::Box::Kind::Money) {
        // A money box carries its currency's enum name in imagePath, so the name is searched for
        // among the enum's values. An unknown name falls through to the item label at the end.
        for (const auto& e : xmlEnumNames(Currency{}))
            if (e.name == box.imagePath) return WindowParts::MoneyLabel(e.value);
    }
    if (box.kind == RewardPanel::Box::Kind::Creature) return CreatureNames::Localized(box.imagePath);
    return WindowParts::ItemLabel(box.imagePath);
}

// The picture of a good: the currency's coin or egg, the item's icon, the creature's portrait.
std::string goodPicture(const RewardPanel::Box& box) {
    switch (box.kind) {
    case RewardPanel::Box::Kind::Money:
        for (const auto& e : xmlEnumNames(Currency{}))
            if (e.name == box.imagePath) return std::string(MyLoad::CurrencyIconPath(e.value));
        // Unlike the label, an unknown currency has no fallback here: the empty path tells redraw
        // to hide the icon.
        return {};
    case RewardPanel::Box::Kind::Creature:
        return "UI/Dinosaurs/icon/" + box.imagePath + "_icon";
    case RewardPanel::Box::Kind::Item:
        break;
    }
    return "icon/" + box.imagePath;
}

// The reward cards' spacing across and down, and how far above the window's middle they sit.
constexpr glm::vec2 kBoxStep{260, 130};
constexpr float kBoxesRaise = 5;

// A real-money pack as the shop lists it: its goods and its price.
std::string rowLabel(const ShopTemplate& t) {
    // The second argument is true only for a pack of money alone, with neither items nor a pet.
    return WindowParts::PackLabel(t.money, t.items.empty() && t.pet.empty(), t.properties.name) + "  " +
           WindowParts::RealPrice(t.cost);
}

// Weak: a shop made on a page that never woke is destroyed without its OnDestroy.
engine::Ref<PanelShop> g_shop;
engine::Ref<GoToShop> g_goToShop;

// The item page's category tabs, in tab order.
constexpr ShopCategory kCategoryTabs[PanelShop::kCategories] = {ShopCategory::Resources, ShopCategory::Instruments,
                                                                ShopCategory::Weapons, ShopCategory::Clothes,
                                                                ShopCategory::Buildings};
constexpr glm::vec4 kTabOn{0.42f, 0.36f, 0.2f, 1}, kTabOff{0.29f, 0.33f, 0.38f, 1};

// The item entries of a category that the catalogue has opened: while unlocks are on, an entry
// whose first item the player has not yet brought to a catalogue level waits.
std::vector<const ShopTemplate*> itemPage(ShopCategory category) {
    // The list is a local copy of pointers, so erasing from it below leaves the catalogue itself
    // untouched.
    std::vector<const ShopTemplate*> listed = ShopCollection::Shared()->GetTemplatesType(ShopItemType::ITEM, category);
    if (!ItemUnlockManager::isUnlocksEnabled()) return listed;
    const ItemUnlockManager& unlocks = ItemUnlockManager::Instance();
    std::erase_if(listed, [&](const ShopTemplate* t) {
        const ItemTemplate* item = t->items.empty() ? nullptr : t->items.front().itemInfo();
        // An entry without items, or whose first item has no template, gives null here and
        // therefore stays listed.
        return item && unlocks.GetCatalogLevel(*item) <= 0;
    });
    return listed;
}

} // namespace

void RewardWindow::ClaimReward() {
    RewardPanel& rewards = EconomyServices::Get().rewards;
    // The sound is decided before the claim, because claiming may close the panel and IsOpen would
    // then no longer tell that a reward was on show.
    if (rewards.IsOpen())
        if (MenuSound* sounds = MenuSound::instance()) sounds->FanfaraEndPlay();
    rewards.ClaimReward();
    m_dirty = true;
    // Claiming may bring up another reward, so the panel follows the queue's state instead of
    // simply closing.
    if (engine::GameObject* panel = Panel.get()) panel->setActive(rewards.IsOpen());
}

void RewardWindow::Update() {
    RewardPanel& rewards = EconomyServices::Get().rewards;
    if (!m_hooked) {
        // The queue belongs to the services and can outlive this window, so the callback holds a
        // weak reference and does nothing once the window is gone. It only marks the window dirty;
        // the drawing waits for Update.
        rewards.onChanged = [ref = engine::Ref<RewardWindow>(this)] {
            if (RewardWindow* self = ref.get()) self->m_dirty = true;
        };
        m_hooked = true;
    }
    engine::GameObject* panel = Panel.get();
    // The panel follows the queue whichever way it changed. Marking it dirty here means a panel
    // that has just opened is drawn in the same frame.
    if (panel && panel->activeSelf() != rewards.IsOpen()) panel->setActive(rewards.IsOpen()), m_dirty = true;
    // While the queue is closed the dirty mark is kept, since redraw alone clears it, and the
    // drawing happens at the next opening.
    if (m_dirty && rewards.IsOpen()) redraw();
}

void RewardWindow::ShowInfo(int box) {
    const auto& boxes = EconomyServices::Get().rewards.Boxes();
    // The box number comes from the layout while the number of goods varies, so a tap on a box
    // past the current goods is ignored.
    if (RewardItemInfo* info = Info.get(); info && box >= 0 && box < int(boxes.size()))
        info->Show(boxes[box].imagePath, boxes[box].amount);
}

void RewardWindow::redraw() {
    m_dirty = false;
    const auto& boxes = EconomyServices::Get().rewards.Boxes();
    // The info card may still describe a good of the previous reward, so it is closed before the
    // boxes change.
    if (RewardItemInfo* info = Info.get()) info->Hide();
    for (int i = 0; i < RewardPanel::kBoxes; ++i) {
        engine::Transform* t = Boxes ? Boxes->transform().find("Box" + std::to_string(i)) : nullptr;
        if (!t) continue;
        const bool shown = i < int(boxes.size());
        t->gameObject().setActive(shown);
        if (!shown) continue;
        // Rows of three, each row centred, so a single good stands in the middle.
        if (auto* rect = t->gameObject().getComponent<engine::RectTransform>()) {
            // Five goods give a first row of three at x -260, 0 and 260 and a second row of two at
            // -130 and 130. A single good has inRow 1 and lands at 0.
            const int count = int(boxes.size()), row = i / 3, inRow = std::min(3, count - row * 3);
            const float x = (float(i % 3) - float(inRow - 1) * 0.5f) * kBoxStep.x;
            // Up to three goods sit on one line at height 5. With more, the first row is at 65 + 5
            // = 70 and the next at -65 + 5 = -60. Rows after the first share the lower height, so
            // the layout suits at most six boxes.
            const float y = count <= 3 ? 0.f : (row == 0 ? 0.5f : -0.5f) * kBoxStep.y;
            rect->setAnchoredPosition({x, y + kBoxesRaise});
        }
        if (engine::Text* text = WindowParts::ChildText(&t->gameObject(), "Label"))
            text->setText(goodName(boxes[i]) + " x" + std::to_string(boxes[i].amount) +
                          (boxes[i].bonus ? " +" : ""));
        if (engine::GameObject* icon = WindowParts::Child(&t->gameObject(), "Icon")) {
            const std::string path = goodPicture(boxes[i]);
            engine::SpriteRef picture = path.empty() ? nullptr : engine::UiSystem::of(engine()).sprite(path);
            // No picture is better than a white square.
            icon->setActive(picture != nullptr);
            // This has to follow the null test above, because the move empties picture.
            if (auto* image = icon->getComponent<engine::UiImage>()) image->setSprite(std::move(picture));
        }
        if (engine::GameObject* rays = WindowParts::Child(&t->gameObject(), "Rays"))
            if (auto* look = rays->getComponent<RetroRaysReward>()) look->SetRewardType(boxes[i].bonus);
    }
    // Played last, once the boxes have their places and contents, and told how many of them are in
    // use.
    if (Boxes && GetButton) m_timeline.Play(*Boxes, *GetButton, int(boxes.size()));
}

void StorePurchaseDialog::Start() {
    EconomyServices::Get().store.onStarted =
        [ref = engine::Ref<StorePurchaseDialog>(this)](const LocalStore::Transaction& t) {
            StorePurchaseDialog* self = ref.get();
            if (!self) return;
            // Pay and Cancel act on this id, so it is kept even if the texts or the panel are
            // missing from the layout.
            self->m_transaction = t.id;
            EconomyServices& services = EconomyServices::Get();
            if (engine::Text* p = self->Product.get()) {
                // The store also sells products that are not new shop packs, such as the offers
                // and the menu's pack. For those Find gives null and the raw product id is shown.
                const NewShopPack* pack = services.newShop.Packs().Find(t.product);
                p->setText(pack ? WindowParts::PackLabel(pack->money, pack->items.empty() && pack->pets.empty(),
                                                         pack->name)
                                : t.product);
            }
            if (engine::Text* p = self->Price.get())
                if (const StoreItem* item = services.store.Product(t.product))
                    p->setText(WindowParts::RealPrice(item->price));
            if (engine::GameObject* panel = self->Panel.get()) panel->setActive(true);
        };
}

void StorePurchaseDialog::Pay() {
    // An empty id means no purchase is waiting. Clearing it afterwards makes a second tap close
    // the panel without completing the transaction again.
    if (!m_transaction.empty()) EconomyServices::Get().store.Complete(m_transaction);
    m_transaction.clear();
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}

void StorePurchaseDialog::Cancel() {
    // Follows the same steps as Pay but ends the transaction as failed, so it too can be settled
    // only once from here.
    if (!m_transaction.empty()) EconomyServices::Get().store.Fail(m_transaction, "cancelled");
    m_transaction.clear();
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}

PanelShop* PanelShop::Instance() {
    return g_shop.get();
}

void PanelShop::SetInstance(PanelShop* shop) {
    g_shop = shop;
}

void PanelShop::Awake() {
    g_shop = this;
}

void PanelShop::OnDestroy() {
    // A shop destroyed after another has registered must not clear the newer one's pointer.
    if (g_shop.get() == this) g_shop = nullptr;
}

// Lists the page again whenever the object is enabled with its panel on, so unlocks, prices and
// sales are current. The selection is cleared along with the old list.
void PanelShop::OnEnable() {
    // The panel's own flag: while this object is being enabled its children may not count as
    // active in the hierarchy yet.
    if (engine::GameObject* panel = Panel.get(); panel && panel->activeSelf()) SetSelectType(m_type);
}

void PanelShop::SetSelectType(ShopItemType type) {
    // Stored before showPage is called: showing the page may enable this object, and OnEnable then
    // lists whatever m_type holds.
    m_type = type;
    if (showPage && !gameObject().activeInHierarchy()) showPage();
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
    // Row i on screen stands for m_listed[i], and Select and UpdateCurrentSale rely on that. The
    // list must therefore be complete and filtered before any row is drawn, and must not be
    // reordered afterwards.
    m_listed = type == ShopItemType::ITEM ? itemPage(m_category) : ShopCollection::Shared()->GetTemplatesType(type);
    std::erase_if(m_listed, [](const ShopTemplate* t) { return !t->CanAddInOfferList(ownsPetColour); });
    // The old selection may not be in the new list, so nothing is selected until a row is tapped.
    m_selected = nullptr;
    if (engine::GameObject* tabs = Categories.get()) {
        // Categories divide only the item page, so the tabs are hidden on the others.
        tabs->setActive(type == ShopItemType::ITEM);
        for (int i = 0; i < kCategories; ++i)
            if (engine::GameObject* tab = WindowParts::Child(tabs, "Cat" + std::to_string(i)))
                if (auto* image = tab->getComponent<engine::UiImage>())
                    image->setColour(kCategoryTabs[i] == m_category ? kTabOn : kTabOff);
    }
    if (Status) Status->setText("");
    // The loop ends at the first missing row object, so the layout must number its rows from 0
    // without a gap. Rows beyond the list are hidden, and entries beyond the last row are not
    // shown.
    for (int i = 0;; ++i) {
        engine::Transform* row = Rows ? Rows->transform().find("Row" + std::to_string(i)) : nullptr;
        if (!row) break;
        const bool shown = i < int(m_listed.size());
        row->gameObject().setActive(shown);
        if (!shown) continue;
        const ShopTemplate& t = *m_listed[i];
        const auto quote = ShopPurchase::Price(t);
        std::string label;
        if (t.currency == Currency::REAL) {
            label = rowLabel(t);
        } else {
            // The count already includes what a bonus adds: an entry of 10 with 5 added reads x15.
            label = t.GetName() + "  x" + std::to_string(t.GetCount() + quote.addAmount);
            // The cost comes from the quote rather than from the entry, and it is printed only for
            // entries sold for gold.
            if (t.currency == Currency::GOLD) label += "  " + std::to_string(quote.cost);
        }
        if (engine::Text* text = WindowParts::ChildText(&row->gameObject(), "Label")) text->setText(label);
        const bool ribbon = t.ribbon != ShopRibbon::NONE;
        WindowParts::SetChildActive(&row->gameObject(), "Ribbon", ribbon);
        if (ribbon)
            WindowParts::SetChildText(
                &row->gameObject(), "Ribbon",
                Localization::GetText(t.ribbon == ShopRibbon::BEST_SELLER ? "#BestSeller" : "#BestPrice"));
    }
    // The marks and the details are drawn last because both read the list and the selection set
    // above; with nothing selected, the details fall back to the hint.
    UpdateCurrentSale();
    drawSelected();
}

void PanelShop::SetSelectType(ShopCategory category) {
    // The category has to be set first, since the call below builds the item page from it. It is
    // also remembered for later visits to that page.
    m_category = category;
    SetSelectType(ShopItemType::ITEM);
}

void PanelShop::SelectCategory(int tab) {
    if (tab >= 0 && tab < kCategories) SetSelectType(kCategoryTabs[tab]);
}

void PanelShop::AddCoin() {
    if (NewShopWindow* shop = NewShopWindow::Instance()) shop->OpenAt(NewShopTabEnum::COINS);
}

void PanelShop::OpenPacks() {
    if (NewShopWindow* shop = NewShopWindow::Instance()) shop->Open();
}

void PanelShop::UpdateCurrentSale() {
    const SalesChecker* sales = SalesChecker::Instance();
    // Only the sale marks are touched here, not the labels or the selection, so the ticker can
    // call this while the player is using the page.
    for (int i = 0; i < int(m_listed.size()); ++i) {
        engine::GameObject* row = WindowParts::Child(Rows.get(), "Row" + std::to_string(i));
        if (!row) break;
        const auto sale = SalesPanelAddon::ForEntry(sales, *m_listed[i]);
        WindowParts::SetChildActive(row, "Sale", sale.any());
        if (sale.any()) WindowParts::SetChildText(row, "Sale", SalesPanelAddon::RowText(sale));
    }
    // Without a sales checker the list stays empty, which blanks the text and hides the tab's mark
    // below.
    std::vector<SalesPanelAddon::Mark> marks;
    if (sales)
        marks = SalesPanelAddon::CategoryMarks(sales->State().ActiveSale.get(), *ShopCollection::Shared());
    std::string lines;
    for (const auto& m : marks)
        lines += Localization::GetText("#ShopCategory" + std::string(enumName(m.category))) + ": " +
                 Localization::GetText(m.bonus ? "#Bonus" : "#Discount") + "\n";
    if (SaleMarks) SaleMarks->setText(lines);
    WindowParts::SetChildActive(Panel.get(), "ItemsTab/SaleMark", !marks.empty());
    // The text lists every marked category on its own line, but the tab shows a single word, taken
    // from the first mark.
    if (!marks.empty())
        WindowParts::SetChildText(Panel.get(), "ItemsTab/SaleMark",
                                  Localization::GetText(marks.front().bonus ? "#Bonus" : "#Discount"));
}

void PanelShop::SalesGroopChoose() {
    const SalesChecker* sales = SalesChecker::Instance();
    // Without a checker the type counts as Item, and every type other than Gold and Egg opens the
    // item page as well.
    const SaleType type = sales ? sales->GetSaleType() : SaleType::Item;
    SetSelectType(type == SaleType::Gold  ? ShopItemType::GOLD
                  : type == SaleType::Egg ? ShopItemType::EGG
                                          : ShopItemType::ITEM);
}

void PanelShop::Select(int row) {
    // A row with no entry behind it leaves the earlier selection in place.
    if (row >= 0 && row < int(m_listed.size())) m_selected = m_listed[row];
    drawSelected();
}

bool PanelShop::SelectItem(const ItemTemplate& item) {
    const ShopTemplate* entry = ShopCollection::Shared()->GetTemplateWithItem(item.itemName);
    // The item page lists one category only, so the entry's own category must be chosen before the
    // page is built or the search below would miss it.
    if (entry) m_category = entry->Category;
    SetSelectType(ShopItemType::ITEM);
    const auto at = std::find(m_listed.begin(), m_listed.end(), entry);
    // An entry can exist and still be absent from the page, because it is still locked or may not
    // be offered. The page has already been opened by then, just with nothing selected.
    if (!entry || at == m_listed.end()) return false;
    Select(int(at - m_listed.begin()));
    return true;
}

void PanelShop::drawSelected() {
    // Without a selection an empty sale is used, so the new price, the percentage and the added
    // quantity are all hidden.
    const auto sale = m_selected ? SalesPanelAddon::ForEntry(SalesChecker::Instance(), *m_selected)
                                 : SalesPanelAddon::EntrySale{};
    engine::GameObject* panel = Panel.get();
    WindowParts::SetChildActive(panel, "NewPrice", sale.newPrice.has_value());
    if (sale.newPrice) WindowParts::SetChildText(panel, "NewPrice", std::to_string(*sale.newPrice));
    WindowParts::SetChildActive(panel, "Percent", sale.percentOff.has_value());
    if (sale.percentOff)
        WindowParts::SetChildText(panel, "Percent", fmt::format("-{}%", *sale.percentOff));
    WindowParts::SetChildActive(panel, "NewQuantity", sale.addAmount.has_value());
    if (sale.addAmount) {
        // Reading m_selected is valid here: addAmount can only be set when there is a selection.
        WindowParts::SetChildText(panel, "NewQuantity/Main", fmt::format("x{}", m_selected->GetCount()));
        WindowParts::SetChildText(panel, "NewQuantity/Added", fmt::format("+{}", *sale.addAmount));
    }
    if (!Selected) return;
    if (!m_selected) return Selected->setText(Localization::GetText("#UnlockShopHint"));
    if (m_selected->currency == Currency::REAL)
        return Selected->setText(rowLabel(*m_selected));
    Selected->setText(m_selected->GetName() + "\n" + m_selected->GetItemDescription());
}

void PanelShop::Buy() {
    if (!m_selected) return;
    std::string status;
    if (m_selected->currency == Currency::REAL) {
        // Real-money entries are bought by name through the new shop, and only a refusal gets a
        // message here.
        if (!EconomyServices::Get().newShop.Buy(m_selected->name))
            status = Localization::GetText("#ShopNotWork");
    } else {
        switch (ShopPurchase::BuyForGold(*m_selected, EconomyServices::Get().rewards, "Shop")) {
        case ShopPurchase::Result::Bought:
            break;
        case ShopPurchase::Result::NotEnoughGold:
            // Already in the shop: show where gold is had rather than ask to go to the shop.
            SetSelectType(ShopItemType::GOLD);
            // The message is only noted here and written at the end, since SetSelectType blanks
            // the Status text. It also clears m_selected, so the entry must not be used after the
            // switch.
            status = Localization::GetText("#NotEnoughGoldInShop");
            break;
        case ShopPurchase::Result::NoRoom:
            status = Localization::GetText("#ShopNoRoom");
            break;
        case ShopPurchase::Result::NotForGold:
            status = Localization::GetText("#ShopNotWork");
            break;
        }
    }
    // Written on success too, where the empty string removes the message of an earlier attempt.
    if (Status) Status->setText(status);
}

void PanelShop::OpenGacha() {
    // The current page is recognised by its first entry: an egg entry opens the roulette with 1,
    // anything else, including an empty list, with 0.
    const bool eggs = !m_listed.empty() && m_listed.front()->type == ShopItemType::EGG;
    Hide();
    if (PanelRoulette* gacha = PanelRoulette::Instance()) gacha->Show(eggs ? 1 : 0);
}

void PanelShop::Update() {
    if (!IsShown()) return;
    const long gold = std::lround(Balance::golds());
    // The balance is rounded and compared with the last one shown, so the text is set only when
    // the visible number changes. Changes made while the shop is hidden are caught up on the first
    // update after it opens.
    if (gold == m_shownGold) return;
    m_shownGold = gold;
    if (engine::Text* t = GoldBalance.get()) t->setText(std::to_string(gold));
}

bool PanelShop::IsShown() const {
    // Asks the hierarchy rather than the panel's own flag, because the panel can be switched on
    // inside a page that is off.
    return Panel && Panel->activeInHierarchy();
}

void PanelShop::Hide() {
    // When a host has supplied hidePage, closing is left to it and the panel's own flag stays on,
    // which lets OnEnable list the page again on return.
    if (hidePage) return hidePage();
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}

GoToShop* GoToShop::Instance() {
    return g_goToShop.get();
}

void GoToShop::Awake() {
    g_goToShop = this;
}

void GoToShop::OnDestroy() {
    if (g_goToShop.get() == this) g_goToShop = nullptr;
}

void GoToShop::PanelShow(Currency curr) {
    // Remembered so that SwitchToShop can open the page for this currency.
    _currentCurr = curr;
    // Another currency keeps the message it had.
    if (engine::Text* text = MsgText.get()) {
        if (curr == Currency::CRYSTAL_EGG) text->setText(Localization::GetText("#NotEnoughCrystalEggs"));
        if (curr == Currency::GOLD) text->setText(Localization::GetText("#NotEnoughGold"));
    }
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
}

void GoToShop::SwitchToShop() {
    PanelShop* shop = PanelShop::Instance();
    // Only eggs and gold have a page to jump to; for other currencies the shop keeps the page it
    // had.
    if (shop && _currentCurr == Currency::CRYSTAL_EGG)
        shop->SetSelectType(ShopItemType::EGG);
    else if (shop && _currentCurr == Currency::GOLD)
        shop->SetSelectType(ShopItemType::GOLD);
    if (PanelOfferBuy* offer = PanelOfferBuy::Instance()) offer->Hide();
    PanelHide();
    // SetSelectType calls showPage only when the shop is inactive, and other currencies skip it
    // altogether, so the page is asked for again here.
    if (shop && shop->showPage) shop->showPage();
}

void GoToShop::PanelHide() {
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}

bool GoToShop::IsShown() const {
    return Panel && Panel->activeSelf();
}

void SalesButtonView::Update() {
    const SalesChecker* sales = SalesChecker::Instance();
    const bool shown = sales && sales->HasSales() && PayoutSession::Current().OnIsland() && !MApplication::pause();
    engine::GameObject* target = Target.get();
    if (target && target->activeSelf() != shown) target->setActive(shown);
    // When shown is true, sales cannot be null, so it is used below without another test. The icon
    // is looked up again only when the type of sale changes.
    if (!shown || int(sales->GetSaleType()) == m_drawnType) return;
    m_drawnType = int(sales->GetSaleType());
    if (auto* image = Icon ? Icon->getComponent<engine::UiImage>() : nullptr) {
        const SaleType type = sales->GetSaleType();
        // Sales other than gold and egg ones use the general shop picture.
        const std::string_view picture = type == SaleType::Gold  ? MyLoad::CurrencyIconPath(Currency::GOLD)
                                         : type == SaleType::Egg ? MyLoad::CurrencyIconPath(Currency::CRYSTAL_EGG)
                                                                 : std::string_view("UI/Hud/Shop");
        image->setSprite(engine::UiSystem::of(engine()).sprite(picture));
    }
}

void EconomyTicker::Update() {
    // If nothing has needed the economy before, the first tick creates the services.
    EconomyServices& s = EconomyServices::Get();
    if (s.store.HasNews()) s.store.Pump();
    m_untilCheck -= engine().time().deltaTime();
    if (m_untilCheck <= 0) {
        // Adding keeps the overshoot: a timer that ends at -0.02 restarts at 2.98, so checks
        // average one every 3 seconds.
        m_untilCheck += 3;
        // The sale state is refreshed before the rows are marked, so an open shop shows a started
        // or ended sale in the same tick.
        if (SalesChecker* sales = SalesChecker::Instance()) sales->CheckSales();
        if (PanelShop* shop = PanelShop::Instance(); shop && shop->IsShown()) shop->UpdateCurrentSale();
    }
    const bool island = PayoutSession::Current().OnIsland();
    // Runs only in the frame an island is entered, and not over a reward that is already on show.
    if (island && !m_wasOnIsland && !s.rewards.IsOpen()) s.rewards.Resume();
    m_wasOnIsland = island;
}

void RegisterEconomyWindows() {
    using engine::UiLayout;
    using engine::UiLoadContext;
    UiLayout::registerComponent("RewardWindow", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<RewardWindow>();
        linkObject(c, p, "Panel", &RewardWindow::Panel);
        linkObject(c, p, "Boxes", &RewardWindow::Boxes);
        linkObject(c, p, "GetButton", &RewardWindow::GetButton);
        linkRef(c, p, "Info", &RewardWindow::Info);
        linkButton(c, p, "GetButton", &RewardWindow::ClaimReward);
    });
    UiLayout::registerComponent("RewardBox", [](UiLoadContext& c) {
        const int box = c.integer("box", 0);
        auto* button = c.object.getComponent<engine::Button>();
        if (!button) return;
        // The handler keeps a weak reference to its box and looks for the window only when tapped,
        // so it does not matter whether the window component exists yet when the box is loaded.
        engine::Ref<engine::GameObject> self(&c.object);
        button->onClick.addPersistentListener([self, box] {
            if (engine::GameObject* o = self.get())
                if (auto* window = o->getComponentInParent<RewardWindow>(true)) window->ShowInfo(box);
        });
    });
    UiLayout::registerComponent("RewardItemInfo", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<RewardItemInfo>();
        linkObject(c, p, "Panel", &RewardItemInfo::Panel);
        linkRef(c, p, "Name", &RewardItemInfo::Name);
        linkRef(c, p, "Description", &RewardItemInfo::Description);
        linkRef(c, p, "Count", &RewardItemInfo::Count);
        linkButton(c, p, "Close", &RewardItemInfo::Hide);
    });
    UiLayout::registerComponent("RetroRaysReward", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<RetroRaysReward>();
        linkObject(c, p, "RayMain", &RetroRaysReward::RayMain);
        linkObject(c, p, "RayBack", &RetroRaysReward::RayBack);
        linkObject(c, p, "RayFront", &RetroRaysReward::RayFront);
        linkObject(c, p, "RayAditional", &RetroRaysReward::RayAditional);
    });
    UiLayout::registerComponent("StorePurchaseDialog", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<StorePurchaseDialog>();
        linkObject(c, p, "Panel", &StorePurchaseDialog::Panel);
        linkRef(c, p, "Product", &StorePurchaseDialog::Product);
        linkRef(c, p, "Price", &StorePurchaseDialog::Price);
        linkButton(c, p, "Pay", &StorePurchaseDialog::Pay);
        linkButton(c, p, "Cancel", &StorePurchaseDialog::Cancel);
    });
    UiLayout::registerComponent("PanelShop", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelShop>();
        // Registered at load as well as in Awake, so the shop can be found and opened while its
        // page has never been active.
        PanelShop::SetInstance(p);
        linkObject(c, p, "Panel", &PanelShop::Panel);
        linkObject(c, p, "Rows", &PanelShop::Rows);
        linkRef(c, p, "Selected", &PanelShop::Selected);
        linkRef(c, p, "Status", &PanelShop::Status);
        linkRef(c, p, "SaleMarks", &PanelShop::SaleMarks);
        linkRef(c, p, "GoldBalance", &PanelShop::GoldBalance);
        linkObject(c, p, "Categories", &PanelShop::Categories);
        linkButton(c, p, "AddCoin", &PanelShop::AddCoin);
        linkButton(c, p, "Packs", &PanelShop::OpenPacks);
        linkButton(c, p, "ItemsTab", &PanelShop::ShowItems);
        linkButton(c, p, "GoldTab", &PanelShop::ShowGold);
        linkButton(c, p, "EggsTab", &PanelShop::ShowEggs);
        linkButton(c, p, "BuyButton", &PanelShop::Buy);
        linkButton(c, p, "GachaTab", &PanelShop::OpenGacha);
        linkButton(c, p, "Close", &PanelShop::Hide);
    });
    UiLayout::registerComponent("ShopRow", [](UiLoadContext& c) {
        const int row = c.integer("row", 0);
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([row] {
                // The shop is looked up at each tap instead of being captured, so a row does
                // nothing when no shop exists.
                if (PanelShop* shop = PanelShop::Instance()) shop->Select(row);
            });
    });
    UiLayout::registerComponent("ShopCategoryTab", [](UiLoadContext& c) {
        const int tab = c.integer("tab", 0);
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([tab] {
                if (PanelShop* shop = PanelShop::Instance()) shop->SelectCategory(tab);
            });
    });
    UiLayout::registerComponent("GoToShop", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<GoToShop>();
        linkObject(c, p, "Panel", &GoToShop::Panel);
        linkRef(c, p, "MsgText", &GoToShop::MsgText);
        linkButton(c, p, "SwitchToShop", &GoToShop::SwitchToShop);
        linkButton(c, p, "Close", &GoToShop::PanelHide);
    });
    RegisterNewShopWindow();
    // The sales button: opens the shop at the page of the running sale. The HUD places it.
    UiLayout::registerComponent("SalesButton", [](UiLoadContext& c) {
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([] {
                // Also looked up at the tap, since the button and the shop are separate parts of
                // the layout.
                if (PanelShop* shop = PanelShop::Instance()) shop->SalesGroopChoose();
            });
    });
    UiLayout::registerComponent("SalesButtonView", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<SalesButtonView>();
        linkObject(c, p, "Target", &SalesButtonView::Target);
        linkObject(c, p, "Icon", &SalesButtonView::Icon);
    });
    // The ticker has nothing to link; adding it to an object is enough for its Update to be
    // called.
    UiLayout::registerComponent("EconomyTicker",
                                [](UiLoadContext& c) { c.object.addComponent<EconomyTicker>(); });
}
