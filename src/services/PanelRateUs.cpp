/*
 * Runs the rating prompt from the event that opens it to the store page. Init must run before the
 * event can open the panel, and the event is ignored unless the stored rating is -1. A star tap
 * sets a zero-based count and unlocks the rate button, which stores and reports that count plus
 * one.
 */
#include "services/PanelRateUs.h"

#include "services/Analytics.h"
#include "services/MyOpenURL.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/MyGameManager.h"
#include "core/WorldEvents.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void PanelRateUs::Init() {
    if (m_listening) return;
    m_listening = true;
    Events::instance().AddListener(this, &PanelRateUs::onShowRateUs);
}

void PanelRateUs::OnDestroy() {
    if (m_listening) Events::instance().RemoveListener(this, &PanelRateUs::onShowRateUs);
}

void PanelRateUs::onShowRateUs(const EventShowRateUs&) {
    if (MyGameManager::rateUs() == -1) ShowPanel();
}

void PanelRateUs::ShowPanel() {
    gameObject().setActive(true);
    count = 0;
    for (auto& s : stars)
        if (engine::GameObject* o = s.get()) o->setActive(false);
    if (engine::Text* t = StarsDescription.get()) t->setText("");
    // Locked until a star is tapped; otherwise the count of 0 would be stored as a one-star
    // rating.
    if (engine::Button* b = RateButton.get()) b->setInteractable(false);
}

void PanelRateUs::HidePanel() {
    gameObject().setActive(false);
}

void PanelRateUs::StarButtonClick(int num) {
    // The number indexes both five-element arrays below, so anything outside 0 to 4 is ignored.
    if (num < 0 || num > 4) return;
    count = num;
    // Tapping index 2 lights stars 0, 1 and 2 and is later stored as 3.
    for (int i = 0; i < 5; ++i)
        if (engine::GameObject* o = stars[std::size_t(i)].get()) o->setActive(i <= count);
    if (engine::Text* t = StarsDescription.get()) t->setText(Localization::GetText(starsDescription[std::size_t(count)]));
    if (engine::Button* b = RateButton.get()) b->setInteractable(true);
}

void PanelRateUs::RateButtonClick() {
    MyGameManager::rateUs(count + 1);
    Analytics::Current().RateUs(count + 1);
    HidePanel();
    MyOpenURL::Current().OpenUrlReview();
}

// Opens the store page without storing a rating, so the event can still bring the prompt up
// afterwards.
void PanelRateUs::GoToMarket() {
    HidePanel();
    MyOpenURL::Current().OpenUrlReview();
}

void PanelRateUs::ThanksButtonClick() {
    if (engine::GameObject* t = ThanksPanel.get()) t->setActive(false);
    HidePanel();
}
