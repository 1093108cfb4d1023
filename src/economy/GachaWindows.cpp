/*
 * Runs the gacha window: PanelRoulette shows one egg page at a time and feeds real time to the
 * gacha of every page that has one. A page's crack button asks its EggGacha for a draw, hands the
 * draw to PanelRouletteTake to reveal row by row, and the page's Update notices when the crack has
 * ended. Milestone markers open a panel whose button takes the goods. The views look up numbered
 * children until a name is missing, so rows and markers must be numbered from 0 without gaps.
 * RegisterGachaWindows ties all of this to the names used in the layouts.
 */
#include "economy/GachaWindows.h"

#include "core/Localization.h"
#include "core/MenuSound.h"
#include "core/MyLoad.h"
#include "core/MyUtils.h"
#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "base/PayoutSession.h"
#include "economy/WindowParts.h"
#include "base/MApplication.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

#include <random>

using namespace engine::links;
using WindowParts::Child;
using WindowParts::SetChildActive;
using WindowParts::SetChildText;

namespace {

// Set in Awake and cleared in OnDestroy, so callers must test Instance() for null.
PanelRoulette* g_roulette = nullptr;

// Both ends are included: drawInt(1, 3) gives 1, 2 or 3. An empty or reversed range returns lo,
// because uniform_int_distribution requires its lower bound not to exceed its upper one. The
// generator is seeded once, on the first call.
int drawInt(int lo, int hi) {
    static std::mt19937 random{std::random_device{}()};
    return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(random);
}

std::int64_t deviceSeconds() {
    return MSystem::Utility::MyUtils::getTimeSec();
}

std::string goodsLine(const std::string& name, int amount) {
    return name + " x" + std::to_string(amount);
}

// The milestone marker looks: below, reached and waiting, taken.
constexpr glm::vec4 kBelow{0.33f, 0.36f, 0.40f, 1}, kCanTake{0.94f, 0.69f, 0.25f, 1},
    kTaken{0.36f, 0.62f, 0.36f, 1};

} // namespace

// Builds the gacha on first use, and each entry point that may come first calls it. Without an
// award entry m_gacha stays null, so the next call looks again, and the other methods test for
// null before they use it.
void PanelRouletteEgg::init() {
    if (m_gacha) return;
    const RouletteAwardsTemplate* award = RouletteCollection::Shared()->GetAwardType(currency);
    if (!award) {
        engine::Log::error("gacha: no entry for {}", CurrencyName(currency));
        return;
    }
    // The draw function and the clock are passed in, so the gacha takes its random numbers and its
    // time from the two helpers above.
    m_gacha =
        std::make_unique<EggGacha>(currency, *award, EconomyServices::Get().rewards, drawInt, deviceSeconds);
    if (Cost1) Cost1->setText(std::to_string(award->cost1));
    if (Cost10) Cost10->setText(std::to_string(award->cost10));
}

// The day is checked before drawing, so the count and markers show the state that CheckDay leaves.
void PanelRouletteEgg::OnEnable() {
    init();
    if (!m_gacha) return;
    m_gacha->CheckDay();
    updateData();
}

// Acts only when the cracking state differs from the last one seen, not on each frame. The crack's
// time is not counted here: PanelRoulette::Update ticks the gacha.
void PanelRouletteEgg::Update() {
    if (!m_gacha) return;
    const bool cracking = m_gacha->Cracking();
    if (cracking == m_wasCracking) return;
    m_wasCracking = cracking;
    if (!cracking) {
        if (MenuSound* sounds = MenuSound::instance()) sounds->BackgroundStop();
        // The reward window takes over from the result.
        if (PanelRouletteTake* take = panelTake.get()) take->Hide();
    }
    // Buttons and caption follow the new state, and updateData then redraws the count and the
    // markers.
    if (engine::GameObject* b = Buttons.get()) b->setActive(!cracking);
    if (Egg) Egg->setText(Localization::GetText(cracking ? "#GachaCracking" : "#GachaEgg"));
    updateData();
}

// Starts a crack of the given number of eggs. Too little money leads to the shop; a crack already
// running or an empty prize list leaves the page as it is. Only a successful crack reaches the
// sounds and the result.
void PanelRouletteEgg::crack(int eggs) {
    init();
    if (!m_gacha) return;
    switch (m_gacha->Crack(eggs)) {
    case EggGacha::CrackResult::NotEnoughMoney:
        BtnOpenShop();
        return;
    case EggGacha::CrackResult::Busy:
    case EggGacha::CrackResult::NoPrizes:
        return;
    case EggGacha::CrackResult::Cracked:
        break;
    }
    // Set here so that Update does not take the start for a change and repeat the work below; the
    // next change it sees is the end of the crack.
    m_wasCracking = true;
    if (MenuSound* sounds = MenuSound::instance()) {
        sounds->BackgroundPlay();
        sounds->CracklingPlay();
    }
    if (engine::GameObject* b = Buttons.get()) b->setActive(false);
    if (Egg) Egg->setText(Localization::GetText("#GachaCracking"));
    if (PanelRouletteTake* take = panelTake.get()) take->Show(m_gacha->LastDraw());
    updateData();
}

// Lists the goods to reveal and rewinds the reveal. An item without item info gets an empty
// picture, for which Update hides the icon but still shows the amount.
void PanelRouletteTake::Show(const RouletteAwards& bag) {
    m_goods.clear();
    for (const auto& m : bag.moneys)
        m_goods.emplace_back(std::string(MyLoad::CurrencyIconPath(m.currency)), m.amount);
    for (const auto& i : bag.items)
        m_goods.emplace_back(i.itemInfo() ? "icon/" + i.name : std::string(), i.amount);
    m_elapsed = 0;
    m_revealed = 0;
    // Hides the boxes left over from the previous draw and stops at the first missing row number.
    for (int k = 0;; ++k) {
        engine::GameObject* row = Child(Rows.get(), "Row" + std::to_string(k));
        if (!row) break;
        row->setActive(false);
    }
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
}

void PanelRouletteTake::Hide() {
    m_goods.clear();
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}

// Row k is due k * 0.25 seconds after Show: row 0 at once, row 3 after 0.75 seconds. Nothing is
// counted once all goods are out or while the panel is hidden.
void PanelRouletteTake::Update() {
    if (m_revealed >= int(m_goods.size()) || !Panel || !Panel->activeSelf()) return;
    m_elapsed += engine().time().unscaledDeltaTime();
    // A loop rather than a single test, so that a long frame catches up: with 0.6 seconds elapsed,
    // rows 0, 1 and 2 are all out.
    while (m_revealed < int(m_goods.size()) && m_elapsed >= float(m_revealed) * kRowDelay) {
        // Advanced before the row lookup, so goods without a box still bring the loop to its end.
        const int k = m_revealed++;
        engine::GameObject* row = Child(Rows.get(), "Row" + std::to_string(k));
        if (!row) continue; // more goods than boxes: the reward window lists them all
        const auto& [picture, amount] = m_goods[k];
        row->setActive(true);
        if (engine::GameObject* icon = Child(row, "Icon")) {
            engine::SpriteRef sprite = picture.empty() ? nullptr : engine::UiSystem::of(engine()).sprite(picture);
            // The sprite must be tested before the next line moves it away.
            icon->setActive(sprite != nullptr);
            if (auto* image = icon->getComponent<engine::UiImage>()) image->setSprite(std::move(sprite));
        }
        SetChildText(row, "Count", "x" + std::to_string(amount));
        if (MenuSound* sounds = MenuSound::instance()) sounds->PrizePlay();
    }
}

// Closes the gacha first, which also releases the pause it holds, then points the shop at the
// section selling this page's currency.
void PanelRouletteEgg::BtnOpenShop() {
    if (PanelRoulette* window = PanelRoulette::Instance()) window->Hide();
    if (PanelShop* shop = PanelShop::Instance())
        shop->SetSelectType(currency == Currency::CRYSTAL_EGG ? ShopItemType::EGG : ShopItemType::GOLD);
}

// Redraws the count, the bar and the markers from the gacha. It is called after whatever may
// change them: enabling the page, and the start and end of a crack.
void PanelRouletteEgg::updateData() {
    if (!m_gacha) return;
    const int count = m_gacha->count();
    const int most = m_gacha->maxCount();
    if (Count) Count->setText(std::to_string(count) + " / " + std::to_string(most));
    const auto& daily = m_gacha->award().daily;
    // Without milestones or a positive maximum there is no scale to draw; this also keeps the
    // divisions by the maximum, here and in drawMarker, away from zero.
    if (daily.empty() || most <= 0) return;
    // The count may pass the last step, so the bar stops at full: 30 of 20 gives 1.0, 5 of 20
    // gives 0.25. Setting it without notifying keeps the redraw from looking like a change made by
    // the player.
    if (engine::Slider* bar = Bar.get())
        bar->setValueWithoutNotify(std::min(1.0f, float(count) / float(most)));
    for (int i = 0;; ++i) {
        engine::GameObject* marker = Child(Markers.get(), "Item_" + std::to_string(i));
        if (!marker) break;
        // Markers beyond the award's milestones are hidden, so a layout may hold more markers than
        // a currency uses.
        marker->setActive(i < int(daily.size()));
        if (i < int(daily.size())) drawMarker(i);
    }
}

// Places and colours one marker. The index must be valid for the daily list; both callers check it
// first.
void PanelRouletteEgg::drawMarker(int index) {
    const RouletteAwardsDaily& day = m_gacha->award().daily[index];
    engine::GameObject* marker = Child(Markers.get(), "Item_" + std::to_string(index));
    if (!marker) return;
    if (auto* rect = marker->getComponent<engine::RectTransform>()) {
        // The marker sits at its share of the bar: a milestone of 5 eggs with a maximum of 20 is
        // anchored at x 0.25. Using anchors keeps it in place when the bar's width changes.
        const float x = float(day.count) / float(m_gacha->maxCount());
        rect->setAnchors({x, 0.5f}, {x, 0.5f});
        rect->setAnchoredPosition({0, 0});
    }
    SetChildText(marker, "Label", std::to_string(day.count));
    const auto state = m_gacha->State(day);
    if (auto* image = marker->getComponent<engine::UiImage>())
        image->setColour(state == EggGacha::MilestoneState::Below     ? kBelow
                         : state == EggGacha::MilestoneState::CanTake ? kCanTake
                                                                      : kTaken);
    SetChildActive(marker, "Shine", state == EggGacha::MilestoneState::CanTake);
}

// Fills the prize list from the award entry and hides the spare rows. Prizes beyond the last row
// in the layout are not listed.
void PanelRouletteEgg::ShowEggInfo() {
    init();
    engine::GameObject* info = Info.get();
    if (!m_gacha || !info) return;
    const auto rows = m_gacha->award().PrizeList();
    for (int i = 0;; ++i) {
        engine::GameObject* row = Child(info, "Rows/Row" + std::to_string(i));
        if (!row) break;
        row->setActive(i < int(rows.size()));
        if (i >= int(rows.size())) continue;
        const RoulettePrizeRow& r = rows[i];
        SetChildText(row, "Label",
                     r.money ? WindowParts::MoneyLabel(r.currency) : WindowParts::ItemLabel(r.name));
        SetChildActive(row, "Special", r.special);
    }
    info->setActive(true);
}

void PanelRouletteEgg::HideEggInfo() {
    if (engine::GameObject* info = Info.get()) info->setActive(false);
}

// Shows what the milestone gives, money first and then items, whether or not it can be taken yet.
// An index outside the daily list is ignored, so a layout may have markers with no milestone
// behind them.
void PanelRouletteEgg::ShowAwardInfo(int index) {
    init();
    engine::GameObject* panel = DayInfo.get();
    if (!m_gacha || !panel || index < 0 || index >= int(m_gacha->award().daily.size())) return;
    // Remembered for BtnTakeClick, which gets no index from its button.
    m_shownMilestone = index;
    const RouletteAwardsDaily& day = m_gacha->award().daily[index];
    const bool canTake = m_gacha->State(day) == EggGacha::MilestoneState::CanTake;
    // The same button takes the goods or merely closes the panel, so its caption follows the
    // state.
    SetChildText(panel, "Take", Localization::GetText(canTake ? "#Take" : "#Ok"));
    std::vector<std::string> lines;
    for (const auto& m : day.add_money)
        lines.push_back(goodsLine(WindowParts::MoneyLabel(m.currency), m.amount));
    for (const auto& i : day.add_item)
        lines.push_back(goodsLine(WindowParts::ItemLabel(i.name), i.amount));
    for (int i = 0;; ++i) {
        engine::GameObject* row = Child(panel, "Rows/Row" + std::to_string(i));
        if (!row) break;
        row->setActive(i < int(lines.size()));
        if (i < int(lines.size())) SetChildText(row, "Label", lines[i]);
    }
    panel->setActive(true);
}

// Does not look at the caption or the state itself: TakeMilestone is called for whichever
// milestone is shown. The marker is then redrawn from the state that call leaves.
void PanelRouletteEgg::BtnTakeClick() {
    if (m_gacha && m_shownMilestone >= 0 && m_shownMilestone < int(m_gacha->award().daily.size())) {
        m_gacha->TakeMilestone(m_gacha->award().daily[m_shownMilestone]);
        drawMarker(m_shownMilestone);
    }
    // Must come last, because it resets the index used above.
    HideAwardInfo();
}

// An index of -1 means no milestone is shown, and BtnTakeClick then only closes the panel.
void PanelRouletteEgg::HideAwardInfo() {
    m_shownMilestone = -1;
    if (engine::GameObject* panel = DayInfo.get()) panel->setActive(false);
}

PanelRoulette* PanelRoulette::Instance() {
    return g_roulette;
}

void PanelRoulette::Awake() {
    g_roulette = this;
}

void PanelRoulette::OnDestroy() {
    // Cleared only if it still points here, so a newer window that has already registered itself
    // is kept.
    if (g_roulette == this) g_roulette = nullptr;
    // A window destroyed while open would otherwise leave the game paused.
    if (m_paused) MApplication::pause(false);
}

void PanelRoulette::Update() {
    const float dt = engine().time().unscaledDeltaTime();
    for (int i = 0; i < pageCount(); ++i)
        if (auto* page = Pages->transform().child(i)->gameObject().getComponent<PanelRouletteEgg>())
            if (EggGacha* gacha = page->gacha()) gacha->Tick(dt);
}

// Returns 0 without a Pages object, so the loops over pages never touch the missing reference.
int PanelRoulette::pageCount() const {
    return Pages ? Pages->transform().childCount() : 0;
}

bool PanelRoulette::IsShown() const {
    return Panel && Panel->activeSelf();
}

// The page may be out of range; Show() clamps it.
void PanelRoulette::Show(int page) {
    selectItem = page;
    Show();
}

void PanelRoulette::Show() {
    if (PanelShop* shop = PanelShop::Instance()) shop->Hide();
    if (PayoutSession::Current().OnIsland()) MyPlayer::instance().inMenu(true);
    MApplication::fullMenu(true);
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
    // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs
    // ordered bounds. With two pages, a request for page 5 opens page 1.
    selectItem = std::clamp(selectItem, 0, std::max(0, pageCount() - 1));
    updateBtn();
    updateSlots();
    // Takes the pause only if nobody else holds it, and records that in m_paused, so that Hide
    // does not resume a game that something else paused.
    if (!MApplication::pause()) {
        MApplication::pause(true);
        m_paused = true;
    }
}

// Undoes what Show set. The early return matters because callers do not check first: a hidden
// window must not clear the menu flags another window may have set.
void PanelRoulette::Hide() {
    if (!IsShown()) return;
    RouletteCollection::ClearShared();
    if (PayoutSession::Current().OnIsland()) MyPlayer::instance().inMenu(false);
    MApplication::fullMenu(false);
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
    if (m_paused) MApplication::pause(false);
    m_paused = false;
}

void PanelRoulette::BtnClickLeft() {
    selectItem = std::max(0, selectItem - 1);
    updateBtn();
    updateSlots();
}

// Stops at the last page instead of wrapping round; the inner max keeps the index at 0 when there
// are no pages.
void PanelRoulette::BtnClickRight() {
    selectItem = std::min(std::max(0, pageCount() - 1), selectItem + 1);
    updateBtn();
    updateSlots();
}

// An arrow shows only when there is a page on its side: of two pages, page 0 has just the right
// one.
void PanelRoulette::updateBtn() {
    if (engine::GameObject* l = Left.get()) l->setActive(selectItem > 0);
    if (engine::GameObject* r = Right.get()) r->setActive(selectItem < pageCount() - 1);
}

// Leaves only the selected page active; a crack on a hidden page still runs on, since the window
// does the ticking.
void PanelRoulette::updateSlots() {
    for (int i = 0; i < pageCount(); ++i)
        Pages->transform().child(i)->gameObject().setActive(i == selectItem);
}

// Registers a builder for each component name, which adds the component and links its fields and
// handlers to named parts of the layout. A renamed part must be renamed here too.
void RegisterGachaWindows() {
    using engine::UiLayout;
    using engine::UiLoadContext;
    UiLayout::registerComponent("PanelRoulette", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelRoulette>();
        linkObject(c, p, "Panel", &PanelRoulette::Panel);
        linkObject(c, p, "Pages", &PanelRoulette::Pages);
        linkObject(c, p, "Left", &PanelRoulette::Left);
        linkObject(c, p, "Right", &PanelRoulette::Right);
        // Left and Right are linked twice: as objects, so updateBtn can hide them, and as buttons
        // for the click.
        linkButton(c, p, "Left", &PanelRoulette::BtnClickLeft);
        linkButton(c, p, "Right", &PanelRoulette::BtnClickRight);
        linkButton(c, p, "Close", &PanelRoulette::Hide);
    });
    UiLayout::registerComponent("PanelRouletteTake", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelRouletteTake>();
        linkObject(c, p, "Panel", &PanelRouletteTake::Panel);
        linkObject(c, p, "Rows", &PanelRouletteTake::Rows);
    });
    UiLayout::registerComponent("PanelRouletteEgg", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelRouletteEgg>();
        // A page without the "crystal" attribute, or with 0, is the gold page.
        p->currency = c.integer("crystal", 0) ? Currency::CRYSTAL_EGG : Currency::GOLD;
        linkRef(c, p, "Cost1", &PanelRouletteEgg::Cost1);
        linkRef(c, p, "Cost10", &PanelRouletteEgg::Cost10);
        linkRef(c, p, "Count", &PanelRouletteEgg::Count);
        linkRef(c, p, "Egg", &PanelRouletteEgg::Egg);
        linkRef(c, p, "Bar", &PanelRouletteEgg::Bar);
        linkObject(c, p, "Buttons", &PanelRouletteEgg::Buttons);
        linkObject(c, p, "Markers", &PanelRouletteEgg::Markers);
        linkObject(c, p, "Info", &PanelRouletteEgg::Info);
        linkObject(c, p, "DayInfo", &PanelRouletteEgg::DayInfo);
        linkRef(c, p, "Result", &PanelRouletteEgg::panelTake);
        linkButton(c, p, "Crack1", &PanelRouletteEgg::BtnCrash1Egg);
        linkButton(c, p, "Crack10", &PanelRouletteEgg::BtnCrash10Egg);
        linkButton(c, p, "Shop", &PanelRouletteEgg::BtnOpenShop);
        linkButton(c, p, "ShowInfo", &PanelRouletteEgg::ShowEggInfo);
        linkButton(c, p, "CloseInfo", &PanelRouletteEgg::HideEggInfo);
        linkButton(c, p, "Take", &PanelRouletteEgg::BtnTakeClick);
        linkButton(c, p, "CloseDayInfo", &PanelRouletteEgg::HideAwardInfo);
    });
    // The gacha button (the HUD's, or any other): opens the window at its current page.
    UiLayout::registerComponent("GachaButton", [](UiLoadContext& c) {
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([] {
                // The window is looked up on each click rather than at load, so the button works
                // whichever of the two is created first.
                if (PanelRoulette* window = PanelRoulette::Instance()) window->Show();
            });
    });
    // A milestone marker opens its panel on its page.
    UiLayout::registerComponent("RouletteMarker", [](UiLoadContext& c) {
        const int index = c.integer("index", 0);
        auto* button = c.object.getComponent<engine::Button>();
        if (!button) return;
        // The listener holds a Ref and tests it on each click instead of keeping a bare pointer to
        // the marker.
        engine::Ref<engine::GameObject> self(&c.object);
        button->onClick.addPersistentListener([self, index] {
            // The page is found by walking up from the marker, so markers need only an index and
            // not the name of their page.
            if (engine::GameObject* o = self.get())
                if (auto* page = o->getComponentInParent<PanelRouletteEgg>(true)) page->ShowAwardInfo(index);
        });
    });
}
