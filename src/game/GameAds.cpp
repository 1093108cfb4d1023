/*
 * Fills the hooks that the ads, analytics and HUD classes expose, so those classes can reach game
 * state. The lambdas capture nothing and look up their targets when called, so registration can
 * run before a HUD or an engine exists, and running it again just assigns the same hooks.
 */
#include "game/GameAds.h"

#include "creatures/BattleDetector.h"
#include "economy/EconomyServices.h"
#include "economy/NewAdsChest.h"
#include "hud/SceneController.h"
#include "hud/SlidersController.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"
#include "services/AdsFrontEnd.h"
#include "services/AdsPayouts.h"
#include "services/MyAnalytics.h"

#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"

namespace {

// The creature tutorial's last step, after which the game-menu interstitial may come.
constexpr int kDinoTutorialEnd = 8;

// Null when no HUD is up or it has no sliders; the three refill rewards then do nothing.
SlidersController* sliders() {
    SceneController* hud = SceneController::instance();
    return hud ? hud->PanelSliders.get() : nullptr;
}

} // namespace

void RegisterGameAds() {
    AdsPayouts::addHp = [] {
        if (SlidersController* s = sliders()) s->RewardVideoAddHp();
    };
    AdsPayouts::addFood = [] {
        if (SlidersController* s = sliders()) s->RewardVideoAddFood();
    };
    AdsPayouts::addDinoHp = [] {
        if (SlidersController* s = sliders()) s->RewardVideoAddDinoHp();
    };
    AdsPayouts::resurrect = [] {
        MyPlayer& p = MyPlayer::instance();
        // A reward that arrives when the player is already alive changes nothing.
        if (p.isDead) p.Resurrect();
    };
    AdsPayouts::adsChest = [] { NewAdsChest::PayWatchedVideo(); };
    AdsPayouts::offer = [](const std::string& offer) {
        EconomyServices::Get().offerPurchases.RewardedVideoFinished(offer);
    };
    AdsPayouts::showAds = [] { return Balance::showAds(); };
    AdsPayouts::menuInterstitialAllowed = [] {
        // Both conditions must hold: step 7 is refused, and so is step 8 during a battle. The
        // comparison is for equality, so a step past 8 would be refused too.
        return MyPlayer::instance().tutorial.DinoQuestTutorialStep == kDinoTutorialEnd && !BattleDetector::InBattle();
    };
    AdsPayouts::interstitialBonus = [] {
        Balance::AddCoinInterstitial(5);
        WorldEvents::SystemMsg(Localization::GetText("#AllPurchasesDisableAds"), "");
    };
    MyAnalytics::LaunchAppStep = [] { Balance::noAdsTestAB(false); };

    SceneController::adsChestWindow = [] { NewAdsChest::OpenWindow(); };
    SceneController::adsChestReady = [] {
        // Readiness is worked out from the stored chest use time, the device's local time and
        // whether a rewarded video is loaded. Without an engine there is no clock to ask, so the
        // chest is not ready.
        engine::Engine* e = engine::Engine::current();
        return e && NewAdsChest::Available(MyPlayer::instance().statistic.parachuteChestUseTime,
                                           e->deviceTime().localNow(), AdsFrontEnd::Current().IsRewardedVideoLoaded());
    };
}
