/*
 * Feeds world events and stepped time to an AutoSave component and compares the moments at which
 * it saves with an expected list. The rig replaces the component's save action with one that notes
 * the current second, and moves frame time, device clock and its own counter together in
 * quarter-second steps. Tests call Load first, because before it neither events nor the timer lead
 * to a save.
 */
#include "flow/AutoSave.h"

#include "core/Events.h"
#include "core/WorldEvents.h"
#include "core/Currency.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 0.25; // exact in binary, so delays end on a known frame

struct Rig {
    engine::testing::Harness h;
    AutoSave* autoSave = nullptr;
    std::vector<double> savedAt; ///< real seconds since the rig started
    double now = 0;
    bool menu = false;

    Rig() {
        engine::Log::setStderr(false);
        // Event listeners are global to the process, so those of an earlier test go first. This
        // comes before the component is created, or its own listeners could be wiped too.
        Events::instance().ClearAllListeners();
        autoSave = h->createObject("island root")->addComponent<AutoSave>();
        autoSave->saveAction = [this] { savedAt.push_back(now); };
        autoSave->inMenu = [this] { return menu; };
    }
    // Runs before the harness member is destroyed, so the listeners are gone while the component
    // they belong to still exists.
    ~Rig() {
        Events::instance().ClearAllListeners();
        engine::Log::setStderr(true);
    }
    /// Real time passes: frames of the stepped clock, and the wall clock with them.
    void run(double seconds) {
        // Zero or negative seconds run no frame, and a part of a frame counts as a whole one:
        // run(0.3) makes two frames, 0.5 s.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            // Both clocks move before the step, so a save made in a frame is stamped with the time
            // at that frame's end.
            h.deviceTime().set(h.deviceTime().utcNow() + std::chrono::milliseconds(250));
            now += kFrame;
            h.step(kFrame);
        }
    }
};

} // namespace

// The table gives the event's second and the second of the save. Deaths at 1 and 1.25 save once at
// 1.75: the second death drops the pending save and starts the half-second delay again.
TEST(AutoSave, triggersScheduleOneSaveAndALaterDelayReplacesAPendingOne) {
    struct Case {
        std::string name;
        std::vector<std::pair<double, std::function<void()>>> events; ///< at real second
        std::vector<double> saves;
    };
    auto balance = [](int delta) { return [delta] { WorldEvents::UpdateBalance(Currency::GOLD, delta); }; };
    auto die = [] { WorldEvents::PlayerDie(PlayerDeathReason::no); };
    auto claim = [] { WorldEvents::EventClaimQuest(nullptr); };
    const std::vector<Case> cases = {
        {"balance of 10 is too small", {{1, balance(10)}, {2, balance(-10)}}, {}},
        {"balance of 11 saves 4 s later", {{1, balance(11)}}, {5}},
        {"balance of -11 too", {{1, balance(-11)}}, {5}},
        {"a claimed reward saves 2 s later", {{1, claim}}, {3}},
        {"two deaths save once, after the second", {{1, die}, {1.25, die}}, {1.75}},
        {"a death then money: once, 4 s after the money", {{1, die}, {1.25, balance(50)}}, {5.25}},
        {"money then a death: the shorter delay wins too", {{1, balance(50)}, {2, die}}, {2.5}},
        {"a purchase saves at once", {{1, [] { WorldEvents::EventOfferBuy(); }}}, {1}},
        {"item and quest messages change nothing", {{1, [] { WorldEvents::EventCompleteQuest(); }}}, {}},
    };
    for (const Case& c : cases) {
        Rig r;
        r.autoSave->Load();
        for (const auto& [at, raise] : c.events) {
            r.run(at - r.now);
            raise();
        }
        // Second 10 lies beyond the longest delay here and well before the first timer tick at 59
        // s, so only events can cause saves.
        r.run(10 - r.now);
        EXPECT_EQ(r.savedAt, c.saves) << c.name;
    }
}

TEST(AutoSave, delaysCountRealTimeWhileTheGameIsPaused) {
    Rig r;
    r.autoSave->Load();
    // With the time scale at zero, the claim at second 1 still saves 2 s later, at second 3.
    r.h->time().setTimeScale(0);
    r.run(1);
    WorldEvents::EventClaimQuest(nullptr);
    r.run(3);
    EXPECT_EQ(r.savedAt, (std::vector<double>{3}));
}

TEST(AutoSave, theTimerSavesOnlyWhenTheLastSaveIsTwoMinutesOld) {
    Rig r;
    r.autoSave->Load();
    r.run(176);
    EXPECT_TRUE(r.savedAt.empty()) << "the ticks at 59 and 118 s find less than 120 s passed";
    r.run(2);
    ASSERT_EQ(r.savedAt.size(), 1u);
    EXPECT_NEAR(r.savedAt[0], 177, 0.5);
    // Any autosave restarts the count: a death at 200 s pushes the next timer save past 320 s.
    r.run(200 - r.now);
    WorldEvents::PlayerDie(PlayerDeathReason::no);
    r.run(300 - r.now);
    EXPECT_EQ(r.savedAt.size(), 2u);
    // The death saved at 200.5 s. The ticks at 236 and 295 s find less than 120 s passed; the one
    // at 354 s finds 153.5 s and saves.
    r.run(360 - r.now);
    EXPECT_EQ(r.savedAt.size(), 3u);
}

TEST(AutoSave, nothingHappensBeforeTheFirstLoadOrAfterTheComponentIsDisabled) {
    Rig r;
    WorldEvents::PlayerDie(PlayerDeathReason::no);
    r.run(200);
    EXPECT_TRUE(r.savedAt.empty()) << "no triggers and no timer before Load";
    r.autoSave->Load();
    r.autoSave->setEnabled(false);
    WorldEvents::PlayerDie(PlayerDeathReason::no);
    r.autoSave->setEnabled(true);
    // Five seconds outlast the half-second delay of a death, so the one raised while disabled was
    // dropped, not kept for later.
    r.run(5);
    EXPECT_TRUE(r.savedAt.empty());
}

// Refused at 58 s and accepted at 59 s, so a refused call does not restart the count. The save
// happens inside the call, with no frame run in between.
TEST(AutoSave, anActionSaveNeedsAMinuteSinceTheLastOneAndNoMenu) {
    Rig r;
    r.autoSave->Load();
    r.run(58);
    r.autoSave->ActionSave();
    EXPECT_TRUE(r.savedAt.empty());
    r.run(1);
    r.menu = true;
    r.autoSave->ActionSave();
    EXPECT_TRUE(r.savedAt.empty());
    r.menu = false;
    r.autoSave->ActionSave();
    EXPECT_EQ(r.savedAt.size(), 1u);
}
