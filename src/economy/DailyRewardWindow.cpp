/*
 * Decides when the daily reward window opens and what it shows. Update asks for a check when an
 * island is entered, or every second in test mode; Show passes the reward table to the
 * DailyRewardCycle, fills the cells for the offer it returns and opens the panel. TakeReward
 * collects that offer, which moves the cycle on, and closes the window. The cycle stays with the
 * component once made, while the table is dropped by Hide and loaded again by the next check.
 */
#include "economy/DailyRewardWindow.h"

#include "core/BuildSettings.h"
#include "core/Localization.h"
#include "core/MyNetworkTime.h"
#include "core/ParseObjects.h"
#include "core/TestCollection.h"
#include "base/PayoutSession.h"
#include "economy/WindowParts.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using namespace engine::links;

namespace {
DailyRewardManager* g_daily = nullptr;
}

DailyRewardManager* DailyRewardManager::Instance() {
    return g_daily;
}

void DailyRewardManager::Awake() {
    g_daily = this;
}

void DailyRewardManager::OnDestroy() {
    // Clears the pointer only if it is still this window's, so a window destroyed after a newer
    // one has woken leaves the newer one reachable.
    if (g_daily == this) g_daily = nullptr;
}

void DailyRewardManager::Start() {
    Init();
}

void DailyRewardManager::Init() {
    // A cycle that is already there is kept: Show may have made it before Start ran, or UseCycle
    // may have handed one in.
    if (m_cycle) return;
    const auto test = ParseObjects::instance().isTest();
    // With the test setting on, both waits are 5 seconds instead of 3600 and 86400.
    const bool quick = test && test->DAILY_REWARD;
    m_cycle = std::make_unique<DailyRewardCycle>(
        GameNetworkNow, quick ? DailyRewardCycle::FIRST_REWARD_TEST : DailyRewardCycle::FIRST_REWARD_BUILD,
        quick ? DailyRewardCycle::NEXT_REWARD_TEST : DailyRewardCycle::NEXT_REWARD_BUILD);
}

void DailyRewardManager::ShowNotConnection() {
    // The clock has settled without a server's answer: nothing can be offered, and the window
    // says so. The menu scene shares this window, so the note waits for an island: over the
    // menu it would take the first taps of a game started offline.
    MyNetworkTime* clock = MyNetworkTime::Started();
    if (!clock || !clock->settled() || clock->isNetworkTime()) return;
    if (BuildSettings::Market == TargetMarket::IOS) return;
    if (engine::GameObject* c = Content.get()) c->setActive(false);
    if (engine::GameObject* n = NotConnection.get()) n->setActive(true);
    if (engine::GameObject* p = Panel.get()) p->setActive(true);
}

void DailyRewardManager::Update() {
    const bool island = PayoutSession::Current().OnIsland();
    const bool entered = island && !m_wasOnIsland;
    m_wasOnIsland = island;
    if (entered) {
        // The note goes first. If Show then finds no offer it leaves an open panel alone and the
        // note stays; if it finds one, it swaps the note for the cells.
        ShowNotConnection();
        return Show();
    }
    if (!isTest) return;
    m_poll -= engine().time().unscaledDeltaTime();
    if (m_poll > 0) return;
    // Adding rather than assigning keeps the overshoot: a poll that ends at -0.02 waits 0.98 next,
    // so checks average one a second.
    m_poll += 1;
    Show();
}

void DailyRewardManager::Show() {
    if (!m_cycle) Init();
    if (!m_table) {
        auto table = DailyRewardCollection::LoadFromTextAsset("data/daily_rewards");
        // A failed load becomes an empty table, so m_table always holds a value when it is
        // dereferenced below.
        m_table = table ? std::move(*table) : DailyRewardCollection{};
    }
    const auto offer = m_cycle->Check(*m_table);
    engine::GameObject* panel = Panel.get();
    if (!offer) {
        // An open panel is left as it is, since it may be showing the note. A closed one still
        // goes through Hide, which drops the table just loaded.
        if (!panel || !panel->activeSelf()) Hide();
        return;
    }
    for (int i = 0; i < int(m_table->Templates.size()); ++i)
        setSlot(i, offer->day, m_table->Templates[i]);
    if (engine::Button* b = CollectButton.get()) b->setInteractable(true);
    if (engine::GameObject* n = NotConnection.get()) n->setActive(false);
    if (engine::GameObject* c = Content.get()) c->setActive(true);
    if (panel) panel->setActive(true);
}

void DailyRewardManager::setSlot(int index, int offeredDay, const DailyRewardTemplate& reward) {
    engine::GameObject* slot = WindowParts::Child(Slots.get(), "Slot" + std::to_string(index));
    if (!slot) return;
    WindowParts::SetChildText(slot, "Day", Localization::GetText("#Day") + " " + std::to_string(index + 1));
    WindowParts::SetChildText(slot, "Count",
                              std::to_string(reward.amount) + " " + WindowParts::MoneyLabel(reward.currency));
    // The index counts from 0 and the day from 1: an offer for day 3 ticks slots 0 and 1 and marks
    // slot 2 as current.
    WindowParts::SetChildActive(slot, "Check", index < offeredDay - 1);
    WindowParts::SetChildActive(slot, "Current", index == offeredDay - 1);
}

void DailyRewardManager::TakeReward() {
    // Blocks a second tap; Show enables the button again with the next offer.
    if (engine::Button* b = CollectButton.get()) b->setInteractable(false);
    if (const auto day = m_cycle ? m_cycle->Collect() : std::nullopt)
        WindowParts::SetChildActive(WindowParts::Child(Slots.get(), "Slot" + std::to_string(*day - 1)),
                                    "Check", true);
    Hide();
}

void DailyRewardManager::Hide() {
    m_table.reset();
    if (engine::GameObject* p = Panel.get()) p->setActive(false);
}

void RegisterDailyRewardWindow() {
    engine::UiLayout::registerComponent("DailyRewardManager", [](engine::UiLoadContext& c) {
        auto* p = c.object.addComponent<DailyRewardManager>();
        p->isTest = c.integer("isTest", 0) != 0;
        linkObject(c, p, "Panel", &DailyRewardManager::Panel);
        linkObject(c, p, "Content", &DailyRewardManager::Content);
        linkObject(c, p, "NotConnection", &DailyRewardManager::NotConnection);
        linkObject(c, p, "Slots", &DailyRewardManager::Slots);
        // The same layout name is linked twice: here as the reference that enables and disables
        // the button, below as its click handler.
        linkRef(c, p, "CollectButton", &DailyRewardManager::CollectButton);
        linkButton(c, p, "CollectButton", &DailyRewardManager::TakeReward);
        linkButton(c, p, "Close", &DailyRewardManager::Hide);
    });
}
