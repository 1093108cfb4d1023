/*
 * Shows the new shop's packs as a row of cards and takes the player through a purchase. OpenAt
 * pauses the game and selects a tab; SelectTab asks the shop for that tab's packs, keeps them in
 * m_shown and draws one card for each. BuyIAP turns a card's number back into a pack through
 * m_shown, starts the purchase and remembers its transaction. The wait mark then goes away either
 * in Update, when the store reports a failure, or through BuyItemListener, which closes the window
 * after a purchase. The registration at the end ties the layout's component names to this code.
 */
#include "economy/NewShopWindow.h"

#include "base/ItemEnums.h"
#include "base/MApplication.h"
#include "core/ClickSound.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/MyLoad.h"
#include "core/WorldEvents.h"
#include "economy/EconomyServices.h"
#include "economy/WindowParts.h"
#include "items/NewShopPackageItemHint.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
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

using namespace engine::links;

namespace {

// The first window to wake takes this place and gives it up when destroyed.
engine::Ref<NewShopWindow> g_window;

// The cards' colours: coins warm, crystal eggs green, every other pack slate.
constexpr glm::vec4 kCoinsBg{0.3867925f, 0.2463065f, 0.2463065f, 1};
constexpr glm::vec4 kEggsBg{0.2470588f, 0.3882353f, 0.3587557f, 1};
constexpr glm::vec4 kPackBg{0.2f, 0.24f, 0.3f, 1};
constexpr glm::vec4 kSelectedText{0.09f, 0.1f, 0.12f, 1}, kOtherText{0.82f, 0.85f, 0.88f, 1};
// The other tabs have the same colour with alpha 0, so their background is invisible until chosen.
constexpr glm::vec4 kSelectedTab{0.94f, 0.75f, 0.31f, 1}, kOtherTab{0.94f, 0.75f, 0.31f, 0};
// The distance between the middles of two cards, of two lines of a package, and the middle of
// a card's line of boxes.
constexpr float kCardStep = 266, kBoxStep = 58, kBoxesMiddle = 116;

// An empty path or a picture that cannot be found hides the object, and a later call with a good
// path shows it again. The sprite is moved into the image last because the test for null has to
// come before it is given away.
void setSprite(engine::GameObject* object, const std::string& path) {
    if (!object) return;
    engine::SpriteRef sprite = path.empty() ? nullptr : engine::UiSystem::of(object->engine()).sprite(path);
    // No picture is better than a white square.
    object->setActive(sprite != nullptr);
    if (auto* image = object->getComponent<engine::UiImage>()) image->setSprite(std::move(sprite));
}

void setColour(engine::GameObject* object, glm::vec4 colour) {
    if (!object) return;
    if (auto* image = object->getComponent<engine::UiImage>()) image->setColour(colour);
}

// The picture a card leads with: the currency, the creature, or the pack's first item.
std::string packPicture(const NewShopPack& pack) {
    // The tab decides before the goods do, so a coins pack shows the gold icon even if it also
    // holds items. After that creatures come before items and items before money, and a pack
    // without goods gets the gift.
    if (pack.tab == "COINS") return std::string(MyLoad::CurrencyIconPath(Currency::GOLD));
    if (pack.tab == "CRYSTAL_EGGS") return std::string(MyLoad::CurrencyIconPath(Currency::CRYSTAL_EGG));
    if (!pack.pets.empty()) return "UI/Dinosaurs/icon/" + pack.pets.front().name + "_icon";
    if (!pack.items.empty()) return "icon/" + pack.items.front().name;
    if (!pack.money.empty()) return std::string(MyLoad::CurrencyIconPath(pack.money.front().currency));
    return "UI/Hud/Gift";
}

} // namespace

NewShopWindow* NewShopWindow::Instance() {
    return g_window.get();
}

void NewShopWindow::Awake() {
    if (!g_window.get()) g_window = this;
}

void NewShopWindow::Start() {
    Events::instance().AddListener<EventBuyItem>(this, &NewShopWindow::BuyItemListener);
    // The tab buttons take their labels here; the chosen one is marked when the window opens.
    for (NewShopTabEnum tab : {NewShopTabEnum::RESOURCES, NewShopTabEnum::DINOSAURS, NewShopTabEnum::EQUIPMENT,
                               NewShopTabEnum::CRYSTAL_EGGS, NewShopTabEnum::COINS, NewShopTabEnum::FEATURED})
        if (engine::GameObject* t = WindowParts::Child(Tabs.get(), std::string(enumName(tab)))) {
            // A tab missing from the layout is skipped. The listener holds a Ref rather than a
            // bare pointer, so a click after the window is gone does nothing.
            if (auto* button = t->getComponent<engine::Button>())
                button->onClick.addPersistentListener([ref = engine::Ref<NewShopWindow>(this), tab] {
                    if (NewShopWindow* self = ref.get()) self->SelectTab(tab);
                });
        }
}

// A second window never took the global reference, so it must not clear it for the first one.
void NewShopWindow::OnDestroy() {
    Events::instance().RemoveListener<EventBuyItem>(this, &NewShopWindow::BuyItemListener);
    if (g_window.get() == this) g_window = nullptr;
}

// Only a failed transaction is looked for here; a successful one ends in BuyItemListener. An empty
// id means no purchase is awaited, which spares the walk through the journal.
void NewShopWindow::Update() {
    // A purchase the store refused or the player cancelled takes the wait mark away.
    if (m_transaction.empty()) return;
    for (const auto& t : EconomyServices::Get().store.Journal())
        if (t.id == m_transaction && t.state == LocalStore::State::Failed) hideProcessing();
}

// Reads the panel's own flag, so a hidden parent does not count as closed.
bool NewShopWindow::IsOpen() const {
    return Panel && Panel->activeSelf();
}

// A tab without a button in the layout leaves the window shut, and this is checked before the
// pause so the game is not stopped with nothing to see.
void NewShopWindow::OpenAt(NewShopTabEnum tab) {
    if (!WindowParts::Child(Tabs.get(), std::string(enumName(tab)))) return;
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
    MApplication::pause(true);
    SelectTab(tab);
}

void NewShopWindow::Close() {
    // The game menu under the window keeps the game paused.
    if (!MApplication::fullMenu()) MApplication::pause(false);
    if (ClickSound* s = ClickSound::instance()) s->PlayClick4();
    // This only forgets the transaction and takes the wait mark away; the purchase itself goes on
    // in the store.
    hideProcessing();
    // A hint left open would otherwise still be there at the next opening.
    WindowParts::SetChildActive(Panel.get(), "Hint", false);
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}

// Marks the chosen tab by comparing the buttons' object names with the enum's names, so both have
// to agree. Position i in m_shown is the card "Pack<i>", and BuyIAP relies on that same order.
void NewShopWindow::SelectTab(NewShopTabEnum tab) {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
    if (engine::GameObject* tabs = Tabs.get())
        for (int i = 0; i < tabs->transform().childCount(); ++i) {
            engine::GameObject& t = tabs->transform().child(i)->gameObject();
            const bool chosen = t.name() == enumName(tab);
            setColour(&t, chosen ? kSelectedTab : kOtherTab);
            if (engine::Text* label = WindowParts::ChildText(&t, "Text"))
                label->setColour(chosen ? kSelectedText : kOtherText);
        }
    // isTame serves as the ownership test that drops creature packs. The pointers lead into the
    // shop's own list of packs.
    m_shown = EconomyServices::Get().newShop.Listed(tab, isTame);
    if (m_shown.size() > std::size_t(kCards)) {
        engine::Log::error("new shop: tab {} has {} packs, {} shown", enumName(tab), m_shown.size(), kCards);
        // Cut to the number of cards, so no entry of m_shown is without a card that shows it.
        m_shown.resize(kCards);
    }
    // Two cards stand at -133 and 133, three at -266, 0 and 266. Cards past the end of the list
    // are hidden, as they may still show a pack of the previous tab.
    for (int i = 0; i < kCards; ++i) {
        engine::GameObject* card = WindowParts::Child(Packs.get(), "Pack" + std::to_string(i));
        if (!card) continue;
        const bool shown = i < int(m_shown.size());
        card->setActive(shown);
        if (!shown) continue;
        // One row of cards, centred, so a single pack stands in the middle.
        if (auto* rect = card->getComponent<engine::RectTransform>())
            rect->setAnchoredPosition({(float(i) - float(m_shown.size() - 1) * 0.5f) * kCardStep, 0});
        drawCard(*card, *m_shown[i]);
    }
    WindowParts::SetChildActive(Packs.get(), "Empty", m_shown.empty());
    lastOpenedTab = tab;
}

// Cards are used again for each tab, so every optional part is switched on or off here; one set
// only when needed would keep the state of the pack drawn before.
void NewShopWindow::drawCard(engine::GameObject& card, const NewShopPack& pack) {
    const bool coins = pack.tab == "COINS", eggs = pack.tab == "CRYSTAL_EGGS";
    setColour(WindowParts::Child(&card, "Bg"), coins ? kCoinsBg : eggs ? kEggsBg : kPackBg);
    setSprite(WindowParts::Child(&card, "Icon"), packPicture(pack));
    WindowParts::SetChildText(&card, "Name",
                              Localization::GetText(coins  ? "#GameIconGOLDInfo"
                                                    : eggs ? "#CurrencyCRYSTAL_EGG"
                                                           : pack.name));
    // A currency pack says what it pays in big figures; any other pack says it in words.
    const bool currency = pack.IsCurrencyPack() && !pack.money.empty();
    WindowParts::SetChildActive(&card, "Description", !currency);
    if (!currency)
        WindowParts::SetChildText(&card, "Description",
                                  pack.description.empty() ? "" : Localization::GetText(pack.description));
    // The count reads the first money good, which is there because currency also requires a money
    // list that is not empty.
    WindowParts::SetChildActive(&card, "NonCrossedCount", currency);
    if (currency)
        WindowParts::SetChildText(&card, "NonCrossedCount",
                                  std::to_string(pack.TotalAmount(pack.money.front().amount)));
    // The big figure already contains the bonus: 500 at 15 % shows 575 with "+15%" beside it.
    const bool bonus = currency && pack.bonusPercent != 0;
    WindowParts::SetChildActive(&card, "MultiplierCount", bonus);
    if (bonus) WindowParts::SetChildText(&card, "MultiplierCount", fmt::format("+{}%", pack.bonusPercent));
    WindowParts::SetChildActive(&card, "Time", pack.timeMin > 0);

    // A package lists its lines: the items, then the money.
    engine::GameObject* boxes = WindowParts::Child(&card, "ItemsContainer");
    // A creature pack gets no lines, as its picture and description stand for it.
    const bool package = !currency && pack.pets.empty();
    if (boxes) boxes->setActive(package);
    int box = 0;
    // Used to centre the row: three lines stand at 58, 116 and 174 around the middle of 116.
    const int lines = package ? int(pack.items.size() + pack.money.size()) : 0;
    // An item's box opens its hint; a box of money has none.
    auto line = [&](const std::string& picture, int amount, const ItemTemplate* item) {
        engine::GameObject* b = WindowParts::Child(boxes, "ItemBox" + std::to_string(box));
        // The lines stand centred under the card's text.
        if (auto* rect = b ? b->getComponent<engine::RectTransform>() : nullptr)
            rect->setAnchoredPosition({kBoxesMiddle + (float(box) - float(lines - 1) * 0.5f) * kBoxStep, 0});
        // Counted even when the card has no such box, so the next line asks for the next box and
        // not for the same one again.
        ++box;
        if (!b) return;
        b->setActive(true);
        setSprite(WindowParts::Child(b, "Icon"), picture);
        WindowParts::SetChildText(b, "CountText", "x" + std::to_string(amount));
        // The box may have belonged to another pack, so its hint gets the new item and is closed.
        // For money the item is null, which also locks the button and hides the info mark below.
        if (auto* hint = b->getComponent<NewShopPackageItemHint>()) {
            hint->template_ = item;
            hint->HideHint();
        }
        if (auto* button = b->getComponent<engine::Button>()) button->setInteractable(item != nullptr);
        WindowParts::SetChildActive(b, "ButtonInfo", item != nullptr);
    };
    if (package) {
        for (const auto& item : pack.items) {
            // An unknown item is logged but still drawn with its amount; lacking a template, its
            // box opens no hint.
            if (!item.itemInfo()) engine::Log::error("Error in item {}", item.name);
            line("icon/" + item.name, item.amount, item.itemInfo());
        }
        for (const auto& m : pack.money)
            line(std::string(MyLoad::CurrencyIconPath(m.currency)), m.amount, nullptr);
    }
    // Hides the boxes left over from an earlier pack. Without a package box is still 0 here, so
    // the whole set is hidden.
    for (; box < kItemBoxes; ++box)
        WindowParts::SetChildActive(boxes, "ItemBox" + std::to_string(box), false);

    // The price shown is the store's, not the one in the pack. A product that the store lacks or
    // has as unavailable shows "#ShopNotWork" and cannot be tapped.
    const StoreItem* product = EconomyServices::Get().store.Product(pack.sku);
    const bool available = product && product->available;
    WindowParts::SetChildText(&card, "ButtonBuy/Price",
                              available ? WindowParts::RealPrice(product->price)
                                        : Localization::GetText("#ShopNotWork"));
    if (engine::GameObject* buy = WindowParts::Child(&card, "ButtonBuy"))
        if (auto* button = buy->getComponent<engine::Button>()) button->setInteractable(available);
}

// The card number comes from the layout, so one outside the packs now shown is ignored.
void NewShopWindow::BuyIAP(int card) {
    if (card < 0 || card >= int(m_shown.size())) return;
    const std::string& sku = m_shown[card]->sku;
    engine::Log::info("Buying product {}", sku);
    EconomyServices& services = EconomyServices::Get();
    // A refused purchase has no transaction to wait for, so the wait mark is taken down and any
    // remembered id dropped.
    if (!services.newShop.Buy(sku)) return hideProcessing();
    if (engine::GameObject* wait = windowProcessing.get()) wait->setActive(true);
    // The purchase just started is taken to be the journal's last entry, so nothing may start
    // another between Buy and this line.
    m_transaction = services.store.Journal().back().id;
}

// The store's listener has granted the pack into the reward window by now: the shop makes way.
void NewShopWindow::BuyItemListener(const EventBuyItem& e) {
    // The event also comes for products sold elsewhere, such as the menu's offer; those must not
    // close the shop.
    if (!IsOpen() || !EconomyServices::Get().newShop.Packs().Find(e.name)) return;
    Close();
}

// The id and the wait mark are dropped together, so Update stops looking as soon as the mark is
// gone.
void NewShopWindow::hideProcessing() {
    m_transaction.clear();
    if (engine::GameObject* wait = windowProcessing.get()) wait->setActive(false);
}

void RegisterNewShopWindow() {
    using engine::UiLayout;
    using engine::UiLoadContext;
    // The names given here have to match those the layout uses for the window's parts.
    UiLayout::registerComponent("NewShopWindow", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<NewShopWindow>();
        linkObject(c, p, "Panel", &NewShopWindow::Panel);
        linkObject(c, p, "Tabs", &NewShopWindow::Tabs);
        linkObject(c, p, "Packs", &NewShopWindow::Packs);
        linkObject(c, p, "Processing", &NewShopWindow::windowProcessing);
        linkButton(c, p, "Close", &NewShopWindow::Close);
    });
    // An item box of a card: a tap opens the item's hint.
    UiLayout::registerComponent("NewShopPackageItemHint", [](UiLoadContext& c) {
        // The hint sits on the item box itself, where drawCard finds it and fills in the item.
        auto* hint = c.object.addComponent<NewShopPackageItemHint>();
        linkObject(c, hint, "HintPanel", &NewShopPackageItemHint::HintPanel);
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([ref = engine::Ref<NewShopPackageItemHint>(hint)] {
                if (NewShopPackageItemHint* h = ref.get()) h->ShowHint();
            });
    });
    // The hint's close button.
    UiLayout::registerComponent("NewShopHintClose", [](UiLoadContext& c) {
        auto* button = c.object.getComponent<engine::Button>();
        if (!button) return;
        // The button hides its direct parent, so in the layout it has to be an immediate child of
        // the hint panel.
        engine::Ref<engine::GameObject> self(&c.object);
        button->onClick.addPersistentListener([self] {
            if (engine::GameObject* o = self.get())
                if (engine::Transform* panel = o->transform().parent()) panel->gameObject().setActive(false);
        });
    });
    // A card's buy button.
    UiLayout::registerComponent("NewShopBuy", [](UiLoadContext& c) {
        // Has to equal the number in the name of the card that holds the button: the button on
        // "Pack2" needs 2. Left out, it means card 0.
        const int card = c.integer("card", 0);
        auto* button = c.object.getComponent<engine::Button>();
        if (!button) return;
        engine::Ref<engine::GameObject> self(&c.object);
        // The window is looked up among the button's parents at the tap, so nothing has to be
        // linked while the layout loads.
        button->onClick.addPersistentListener([self, card] {
            if (engine::GameObject* o = self.get())
                if (auto* window = o->getComponentInParent<NewShopWindow>(true)) window->BuyIAP(card);
        });
    });
}
