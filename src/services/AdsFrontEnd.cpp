/*
 * Keeps the process-wide pointer to the installed front end, with a do-nothing object behind it so
 * that Current can return a reference at any time.
 */
#include "services/AdsFrontEnd.h"

#include "core/Localization.h"
#include "core/WorldEvents.h"

namespace {
struct NoAds final : AdsFrontEnd {
    void Init() override {}
    bool IsRewardedVideoLoaded() override { return false; }
    void ShowRewardedVideo(std::string_view) override {}
    bool ShowInterstitial(std::string_view) override { return true; }
    void OnMenuClosed() override {}
};
NoAds g_none;
AdsFrontEnd* g_current = nullptr;
} // namespace

AdsFrontEnd& AdsFrontEnd::Current() {
    return g_current ? *g_current : g_none;
}

void AdsFrontEnd::Install(AdsFrontEnd* frontEnd) {
    // The pointer is not owned: install another or null before destroying the front end.
    g_current = frontEnd;
}

void AdsFrontEnd::NoVideoMessage() {
    if (VideosOff())
        WorldEvents::BigSystemMsg(Localization::GetText("#VideosOff"));
    else
        WorldEvents::VideoNotLoad();
}
