/*
 * Runs a loop of delayed calls: EndStep hides the panel and arms StartStep, which opens the
 * countdown, and WaitStep ticks it down to the advert and returns to EndStep. One handle, m_step,
 * holds the pending call, so cancel can stop the loop at whatever step it is in.
 */
#include "economy/NoAdsOffer.h"

#include "economy/EconomyServices.h"
#include "economy/OfferWindow.h"

#include "core/DefaultCollection.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/StringExtensions.h"
#include "core/WorldEvents.h"
#include "items/Balance.h"
#include "services/AdsFrontEnd.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

void NoAdsOffer::Awake() {
    Events::instance().AddListener(this, &NoAdsOffer::OnBuyItemEnd);
    if (const auto defaults = ParseObjects::instance().defaultValue()) {
        TIMER = defaults->ADS_TIMER;
        TIMER_SHOW = defaults->ADS_TIMER_SHOW;
    }
    EndStep();
}

void NoAdsOffer::OnDestroy() {
    Events::instance().RemoveListener(this, &NoAdsOffer::OnBuyItemEnd);
}

void NoAdsOffer::cancel() {
    cancelInvoke(m_step);
    m_step = {};
}

void NoAdsOffer::EndStep() {
    if (engine::GameObject* p = panel.get()) p->setActive(false);
    cancel();
    // Without a loaded advert EndStep calls itself again each second, so the full TIMER wait
    // starts from the check that finds one.
    if (Balance::showAds() && AdsFrontEnd::Current().IsInterstitialLoaded())
        m_step = invoke([this] { StartStep(); }, TIMER);
    else
        m_step = invoke([this] { EndStep(); }, 1);
}

void NoAdsOffer::StartStep() {
    if (engine::GameObject* p = panel.get()) p->setActive(true);
    // With TIMER_SHOW at 9 the text starts at 9, and the ninth WaitStep reaches 0 and shows the
    // advert.
    time = TIMER_SHOW;
    UpdateText();
    m_step = invoke([this] { WaitStep(); }, 1);
}

void NoAdsOffer::WaitStep() {
    time -= 1;
    UpdateText();
    if (time <= 0) {
        AdsFrontEnd::Current().ShowInterstitial("No Ads Offer");
        EndStep();
        return;
    }
    m_step = invoke([this] { WaitStep(); }, 1);
}

void NoAdsOffer::UpdateText() {
    if (engine::Text* t = textTimer.get())
        t->setText(StringExtensions::FormatWith(Localization::GetText("#AdStartedIn") + " {0}", int(time)));
}

void NoAdsOffer::OnBuyItemEnd(const EventBuyItemEnd&) {
    // Other purchases leave the countdown running; once adverts are off, nothing here arms it
    // again.
    if (Balance::showAds()) return;
    cancel();
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}

void NoAdsOffer::BtnNoAdsClick() {
    if (!EconomyServices::Get().offers.HasOffers()) return;
    if (PanelOfferBuy* window = PanelOfferBuy::Instance()) window->Show(kNoAdsOffer);
}
