#pragma once

#include <functional>
#include <string_view>

/// The ads front end of the outside services, as the core and game flow call it. Until the ads
/// subsystem installs the real one, the front end is never initialised: no video is loaded and
/// an interstitial request returns true without showing anything.
class AdsFrontEnd {
public:
    virtual ~AdsFrontEnd() = default;
    /// Marks the front end initialised when the build is the free build.
    virtual void Init() = 0;
    /// Whether any ad provider has a rewarded video loaded.
    virtual bool IsRewardedVideoLoaded() = 0;
    /// Plays the loaded rewarded video under a placement name ("Resurrect", ...); a video watched
    /// to the end pays that placement's reward (AdsPayouts).
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    /// The same, but a video watched to the end pays onWatched instead of the placement's reward.
    /// A front end without per-show payouts pays the placement.
    virtual void ShowRewardedVideo(std::string_view placement, std::function<void()> onWatched) {
        (void)onWatched;
        ShowRewardedVideo(placement);
    }
    /// True when nothing needs showing (not initialised, ads off) or one is shown; false when
    /// none is loaded. Never blocks.
    virtual bool ShowInterstitial(std::string_view path) = 0;
    /// Whether an interstitial is loaded and could be shown now.
    virtual bool IsInterstitialLoaded() { return false; }
    /// Counts game-menu closes and may ask for the "Hide_Inventory" interstitial.
    virtual void OnMenuClosed() = 0;
    /// An island scene has started: the first minutes there are free of interstitials.
    virtual void OnIslandLoaded() {}
    /// No interstitial for the next so many minutes.
    virtual void SetADSFreeTime(float /*minutes*/) {}
    /// The application goes to the background (true) or comes back.
    virtual void OnPause(bool paused) { (void)paused; }
    /// The player chose a game without ads: video buttons say so instead of waiting for one.
    virtual bool VideosOff() { return false; }

    /// What a video button says when no video can be shown: that videos are off, or the big
    /// "#VideoNotLoading" message.
    void NoVideoMessage();

    static AdsFrontEnd& Current();
    /// Installs a front end (not owned); none goes back to the uninitialised one.
    static void Install(AdsFrontEnd* frontEnd);
};
