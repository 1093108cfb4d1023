/*
 * Paces and shows ads through the manager, and turns a finished video into a payout. Init starts
 * the manager and creates an object that outlives scene changes and drives Update each frame;
 * until then both kinds of show do nothing. Two time stamps, the last forced ad and the last
 * rewarded finish, decide when a closing menu may show an interstitial, and OnPause moves them
 * forward by the time spent away. Results come back through callbacks that carry their own
 * placement.
 */
#include "services/MyAdsFrontEnd.h"

#include "services/AdsPayouts.h"
#include "services/Analytics.h"
#include "services/ConsentSettings.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"

namespace {

/// Ticks the front end every frame, on real time so ads run while a window pauses the game.
class AdsTicker final : public engine::Component {
public:
    MyAdsFrontEnd* ads = nullptr;
    void Update() override {
        if (ads) ads->Update(engine().time().unscaledDeltaTime());
    }
};

bool showAds() {
    // With no hook set, ads count as on.
    return !AdsPayouts::showAds || AdsPayouts::showAds();
}

} // namespace

MyAdsFrontEnd::MyAdsFrontEnd(engine::Engine& engine) : m_engine(engine), m_manager(engine.time()) {}

MyAdsFrontEnd::~MyAdsFrontEnd() {
    // The component's pointer is cleared before the object is destroyed, so an Update that still
    // reaches it does not call into a front end that is gone.
    if (engine::GameObject* t = m_ticker.get()) {
        if (auto* c = t->getComponent<AdsTicker>()) c->ads = nullptr;
        m_engine.destroy(t);
    }
}

MyAdsFrontEnd::Clock MyAdsFrontEnd::now() const {
    return m_engine.deviceTime().localNow();
}

void MyAdsFrontEnd::Init() {
    if (!BuildSettings::isFree || m_isInit) return;
    m_isInit = true;
    // Consent is known by now: declined (or never given in the consent region) means requests
    // that do not use the player's data.
    m_manager.Initialize({Pelk::GDPR::Settings::Consent()});
    if (!m_ticker) {
        engine::GameObject* t = m_engine.createObject("Ads");
        m_engine.dontDestroyOnLoad(t);
        t->addComponent<AdsTicker>()->ads = this;
        m_ticker = t;
    }
}

void MyAdsFrontEnd::Update(float realDt) {
    m_manager.Update(realDt);
}

bool MyAdsFrontEnd::IsRewardedVideoLoaded() {
    return m_manager.IsRewardedVideoLoaded();
}

bool MyAdsFrontEnd::IsInterstitialLoaded() {
    return m_manager.IsInterstitialLoaded();
}

void MyAdsFrontEnd::SetADSFreeTime(float minutes) {
    // The stamp is put in the future, so the free time adds to whatever wait is asked for later.
    // Set at 12:00 with 2 minutes it becomes 12:02, and IsTimePassed(5) turns true only after
    // 12:07.
    lastForcedADStime = now() + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double, std::ratio<60>>(minutes));
}

bool MyAdsFrontEnd::IsTimePassed(float minutes) const {
    const Clock limit =
        now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<60>>(minutes));
    // A stamp still at Clock::min() lies before the limit, so an ad that has not been shown yet
    // holds nothing back.
    return lastForcedADStime < limit && lastRewardedADStime < limit;
}

void MyAdsFrontEnd::OnMenuClosed() {
    // The pacing is checked here and not in ShowInterstitial, so a direct call there shows without
    // waiting, though it still restarts the wait.
    if (AdsPayouts::menuInterstitialAllowed && !AdsPayouts::menuInterstitialAllowed()) return;
    if (!IsTimePassed(kMenuInterstitialMinutes)) return;
    ShowInterstitial(Reason_Hide_Inventory);
}

bool MyAdsFrontEnd::ShowInterstitial(std::string_view placement) {
    // Ads off: not the free build, a no-ads purchase or flag, or the player chose no ads at all.
    if (!m_isInit || !showAds() || m_manager.Empty()) return true;
    const std::string shown(placement);
    const bool bonus = shown == Reason_Hide_Inventory;
    // The callback does not look at the result: for the menu placement the bonus and the "_exit"
    // event follow whatever the show reports.
    const bool took = m_manager.ShowInterstitial({}, [bonus, shown](AdsShowResult) {
        if (!bonus) return;
        if (AdsPayouts::interstitialBonus) AdsPayouts::interstitialBonus();
        Analytics::Current().ShowAds("Interstitial", shown + "_exit");
    });
    if (!took) return false;
    m_path = shown;
    if (!shown.empty()) Analytics::Current().ShowAds("Interstitial", shown);
    // Stamped when the show is taken, not when it ends, and only then, so a declined show does not
    // cost the player's next one a wait.
    lastForcedADStime = now();
    return true;
}

void MyAdsFrontEnd::ShowRewardedVideo(std::string_view placement) {
    ShowRewardedVideo(placement, nullptr);
}

void MyAdsFrontEnd::ShowRewardedVideo(std::string_view placement, std::function<void()> onWatched) {
    if (!m_isInit) return;
    m_path = placement;
    // The placement and its payout travel with this show's callback, not through m_path.
    m_manager.ShowRewardedVideo([this, shown = std::string(placement), pay = std::move(onWatched)](AdsShowResult r) {
        switch (r) {
        case AdsShowResult::failed:
            engine::Log::error("The ad failed to be shown.");
            return;
        case AdsShowResult::skipped:
            engine::Log::info("The ad was skipped before reaching the end.");
            return;
        case AdsShowResult::finished:
            // An empty placement stops here, before the event, the stamp and the payout, so a show
            // that should pay needs a name.
            if (shown.empty()) return;
            engine::Log::info("The ad was successfully shown.");
            Analytics::Current().ShowAds("Rewarded Video", shown);
            lastRewardedADStime = now();
            // The payout is queued for the main thread and holds this, so the front end must still
            // exist when the queue runs.
            DoOnMainThread::AddAction([this, shown, pay] { rewardedVideoFinished(shown, pay); });
            return;
        }
    });
}

void MyAdsFrontEnd::rewardedVideoFinished(const std::string& placement, const std::function<void()>& onWatched) {
    // A later show may have put its own placement in m_path by now; that one is left alone.
    if (m_path == placement) m_path.clear();
    if (onWatched)
        onWatched();
    else
        AdsPayouts::Pay(placement);
}

void MyAdsFrontEnd::OnPause(bool paused) {
    if (paused) {
        lastPauseTime = now();
        engine::Log::info("Game paused");
        return;
    }
    // A return without a recorded pause changes nothing.
    if (lastPauseTime == Clock::min()) return;
    const Clock::duration away = now() - lastPauseTime;
    // An ad finished at 12:00, a pause at 12:01 and a return at 12:31 move the stamp to 12:30, so
    // one minute of waiting has counted. Clock::min() is not moved, as it marks that there was no
    // ad.
    if (lastRewardedADStime != Clock::min()) lastRewardedADStime += away;
    if (lastForcedADStime != Clock::min()) lastForcedADStime += away;
    engine::Log::info("Game restored, delay: {} s",
                      std::chrono::duration_cast<std::chrono::seconds>(away).count());
    lastPauseTime = Clock::min();
}
