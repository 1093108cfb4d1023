/*
 * Drives the two paid quest offers. Showing one records the quest's name and its price; an answer
 * passes that name to the quest checker and then hides the offer. Hiding arms a countdown that
 * Update turns into one rebuild of the journal's list and the quest button's. Without a checker
 * from Init, an answer just closes the offer.
 */
#include "hud/QuestOffers.h"

#include "hud/MenuQuestContainer.h"
#include "hud/PanelQuest.h"
#include "hud/QuestScreenLooks.h"

#include "quests/IncendentChecker.h"

#include "core/MyLoad.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cmath>

void QuestOffer::Init(Verdane::Incendent::IncendentChecker* checker, PanelQuest* journal) {
    _incendentChecker = checker;
    Journal = journal;
}

// The price is cut to a whole number and held at zero or above: 4.9 shows 4, -2.5 shows 0.
void QuestOffer::show(const Incendent& quest, const std::optional<float>& cost, Currency currency) {
    _incendent = quest.Name;
    const bool wallet = currency == Currency::GOLD || currency == Currency::CRYSTAL_EGG;
    // A price the wallet cannot pay shows nothing rather than the last quest's.
    if (engine::Text* t = RepeatCostText.get())
        t->setText(wallet && cost ? std::to_string(std::max(0, int(std::trunc(*cost)))) : "");
    if (engine::UiImage* i = CurrencyImage.get()) {
        i->gameObject().setActive(wallet);
        if (wallet) i->setSprite(quest_looks::CurrencySprite(engine(), currency));
    }
    gameObject().setActive(true);
}

void QuestOffer::Hide() {
    gameObject().setActive(false);
    m_rebuildIn = 1;
}

void QuestOffer::Update() {
    // Idle is -1. From the 1 set by Hide, one call counts to 0, and the reset keeps the rebuild
    // from repeating.
    if (m_rebuildIn < 0 || --m_rebuildIn > 0) return;
    m_rebuildIn = -1;
    if (PanelQuest* journal = Journal.get()) {
        journal->UpdateQuestScroll();
        if (MenuQuestContainer* button = journal->MenuQuest.get()) button->UpdateQuestScroll();
    }
}

void RepeatPanel::Show(const Incendent& quest) {
    const auto* r = quest.Properties && quest.Properties->Repeats ? &*quest.Properties->Repeats : nullptr;
    // A quest without repeat data counts as REAL, which blanks the price and hides the picture.
    show(quest, r ? r->Cost : std::nullopt, r ? r->Currency : Currency::REAL);
}

void RepeatPanel::RepeatQuest() {
    // A copy, so the name handed over stays the same even if _incendent is assigned during the
    // call.
    const std::string name = _incendent;
    if (_incendentChecker) _incendentChecker->AddRepeat(name);
    Hide();
}

void AddTimePanel::Show(const Incendent& quest) {
    const auto* t = quest.Properties && quest.Properties->Timer ? &*quest.Properties->Timer : nullptr;
    show(quest, t ? t->Cost : std::nullopt, t ? t->Currency : Currency::REAL);
}

void AddTimePanel::AddTime() {
    const std::string name = _incendent;
    if (_incendentChecker) _incendentChecker->AddTime(name);
    Hide();
}

void AddTimePanel::Fail() {
    const std::string name = _incendent;
    if (_incendentChecker) _incendentChecker->FailIncendent(name);
    Hide();
}
