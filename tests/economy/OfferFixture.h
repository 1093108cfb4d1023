#pragma once

#include "EconomyFixture.h"

#include "economy/OfferChecker.h"
#include "base/LoadSaveHelper.h"
#include "items/Balance.h"
#include "services/AdsFrontEnd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

/// A scripted network clock, scripted draws and the player's holdings, with an offer engine over
/// a catalogue given as text. The state file lives in the harness's data folder.
struct OfferEnv : EconomyEnv {
    std::optional<engine::DateTime> clock = engine::DateTime::fromParts(2026, 5, 1, 12);
    /// The next draws; an empty script draws the low end.
    std::vector<float> draws;
    std::map<std::string, int> held;

    OfferEnv() {
        Balance::golds(0);
        Balance::crystalEgg(0);
        Balance::noAds(false);
    }
    ~OfferEnv() { Balance::noAds(false); }

    std::unique_ptr<OfferChecker> engineFor(std::shared_ptr<OffersCollections> catalogue) {
        auto e = std::make_unique<OfferChecker>(
            std::move(catalogue), [this] { return clock; },
            [this](float lo, float) {
                if (draws.empty()) return lo;
                const float v = draws.front();
                draws.erase(draws.begin());
                return v;
            },
            OfferChecker::Player{
                [this](const std::string& item) { return held.count(item) ? held[item] : 0; },
                [](const std::string&) { return false; }});
        return e;
    }
    std::unique_ptr<OfferChecker> engineFor(std::string_view catalogue) {
        auto parsed = OffersCollections::Parse(catalogue);
        EXPECT_TRUE(parsed) << catalogue;
        return engineFor(parsed);
    }
    void advance(double seconds) { clock = clock->addSeconds(seconds); }
    /// Waits for the side-file writer.
    static void flush() { Verdane::LoadSaveHelper::WaitForWrites(); }
};

inline std::vector<std::string> names(const std::vector<std::shared_ptr<Offer>>& offers) {
    std::vector<std::string> out;
    for (const auto& o : offers)
        out.push_back(o->Name);
    return out;
}

/// An ads front end whose video is ready or not, recording the placements it was asked to play.
struct FakeAds : AdsFrontEnd {
    bool loaded = true;
    std::vector<std::string> shown;
    void Init() override {}
    bool IsRewardedVideoLoaded() override { return loaded; }
    void ShowRewardedVideo(std::string_view placement) override { shown.emplace_back(placement); }
    bool interstitial = false; ///< an interstitial is loaded
    std::vector<std::string> interstitials;
    bool ShowInterstitial(std::string_view placement) override {
        interstitials.emplace_back(placement);
        return true;
    }
    bool IsInterstitialLoaded() override { return interstitial; }
    void OnMenuClosed() override {}
};
