#include "creatures/NPCTemplate.h"
#include "creatures/PetResurrectionTimersCollection.h"
#include "creatures/PetTimerChecker.h"
#include "base/LoadSaveHelper.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/files/DataFolder.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

/// A headless engine with a scripted network clock and slot, two creatures, and a record of the
/// resurrections; `canResurrect` says whether the game could bring a creature back now.
struct TimerWorld {
    engine::testing::Harness harness;
    std::optional<engine::DateTime> clock = engine::DateTime::fromParts(2026, 3, 1, 12);
    int slot = 0;
    bool canResurrect = true;
    std::vector<std::string> resurrected;
    std::map<std::string, NPCTemplate> creatures;
    PetTimerChecker* checker = nullptr;

    TimerWorld() {
        ParseObjects::instance().clearAll();
        Events::instance().ClearAllListeners();
        for (auto [name, seconds] : {std::pair{"Compsognathus", 300.0f}, std::pair{"Stegosaurus", 600.0f}}) {
            NPCTemplate t;
            t.name = name;
            t.tame.ResTime = seconds;
            creatures[name] = t;
        }
        start();
    }
    ~TimerWorld() {
        stop(); // its last save lands before the data folder goes
        ParseObjects::instance().clearAll();
    }
    /// The checker goes with its scene, writing the timers.
    void stop() {
        if (checker) harness->destroyImmediate(&checker->gameObject());
        checker = nullptr;
        Verdane::LoadSaveHelper::WaitForWrites();
    }
    /// A new checker, as when an island scene starts.
    void start() {
        stop();
        engine::GameObject* o = harness->createObject("PetTimerChecker");
        o->setActive(false);
        checker = o->addComponent<PetTimerChecker>();
        PetTimerChecker::Services s;
        s.now = [this] { return clock; };
        s.currentSlot = [this] { return slot; };
        s.creature = [this](std::string_view name) -> const NPCTemplate* {
            auto it = creatures.find(std::string(name));
            return it == creatures.end() ? nullptr : &it->second;
        };
        s.resurrect = [this](const NPCTemplate& t) {
            if (!canResurrect) return false;
            resurrected.push_back(t.name);
            return true;
        };
        checker->SetServices(std::move(s));
        o->setActive(true);
    }
    NPCTemplate* creature(const std::string& name) { return &creatures.at(name); }
    void die(const std::string& name) { WorldEvents::TamePetDie(creature(name)); }
    void advance(double seconds) { clock = clock->addSeconds(seconds); }
    std::string fileText() {
        Verdane::LoadSaveHelper::WaitForWrites();
        return engine::readFile(PetResurrectionTimersCollection::Paths().current).value_or("");
    }
};

// A death starts one timer per creature and slot; a second death before it ends keeps the first
// end time; each slot keeps its own timers; the check runs on real time while the game is paused.
TEST(PetTimers, DeathsStartOneTimerPerCreatureAndSlotAndEndOnNetworkTime) {
    TimerWorld w;
    w.die("Compsognathus");
    const auto firstEnd = w.clock->addSeconds(300);
    w.advance(100);
    w.die("Compsognathus");
    ASSERT_NE(w.checker->FindTimer("Compsognathus"), nullptr);
    EXPECT_EQ(w.checker->FindTimer("Compsognathus")->EndTime, firstEnd);
    EXPECT_EQ(w.checker->Timers->SlotList(0)->size(), 1u);

    w.slot = 2;
    w.die("Compsognathus");
    EXPECT_EQ(w.checker->FindTimer("Compsognathus")->EndTime, w.clock->addSeconds(300));
    w.slot = 0;

    w.harness->time().setTimeScale(0); // a window pauses the game
    w.advance(199);
    w.harness.runRealSeconds(1.5);
    EXPECT_TRUE(w.resurrected.empty()) << "the end time itself has not been passed";
    w.advance(2);
    w.harness.runRealSeconds(1.5);
    EXPECT_EQ(w.resurrected, std::vector<std::string>{"Compsognathus"});
    EXPECT_EQ(w.checker->FindTimer("Compsognathus"), nullptr);
    w.slot = 2;
    EXPECT_NE(w.checker->FindTimer("Compsognathus"), nullptr) << "the other slot's timer stays";
}

// Without a settled network time nothing ends; a timer started then counts from the clock's base
// date and ends at the first check that has network time. A timer whose creature cannot come
// back yet is kept, not dropped, and ends once it can.
TEST(PetTimers, TimersWaitForNetworkTimeAndForACreatureThatCanComeBack) {
    TimerWorld w;
    const auto online = w.clock;
    w.clock.reset();
    w.die("Stegosaurus");
    ASSERT_NE(w.checker->FindTimer("Stegosaurus"), nullptr);
    EXPECT_EQ(w.checker->FindTimer("Stegosaurus")->EndTime.year(), 1900);
    w.harness.runRealSeconds(5);
    EXPECT_TRUE(w.resurrected.empty());

    w.clock = online;
    w.canResurrect = false;
    w.harness.runRealSeconds(3);
    EXPECT_TRUE(w.resurrected.empty());
    EXPECT_NE(w.checker->FindTimer("Stegosaurus"), nullptr) << "kept while the creature cannot come back";
    w.canResurrect = true;
    w.harness.runRealSeconds(1.5);
    EXPECT_EQ(w.resurrected, std::vector<std::string>{"Stegosaurus"});
    EXPECT_EQ(w.checker->FindTimer("Stegosaurus"), nullptr);
}

// The time left counts down on network time and starts a full timer for a dead creature that has
// none; deleting the timer (an egg resurrection) stops it.
TEST(PetTimers, TimeLeftStartsAMissingTimerAndDeleteStopsIt) {
    TimerWorld w;
    NPCTemplate& s = *w.creature("Stegosaurus");
    EXPECT_DOUBLE_EQ(w.checker->LeftTime(s), 600);
    w.advance(595);
    EXPECT_DOUBLE_EQ(w.checker->LeftTime(s), 5);
    w.advance(10);
    EXPECT_DOUBLE_EQ(w.checker->LeftTime(s), -5);
    w.checker->DeleteTimer("Stegosaurus");
    EXPECT_EQ(w.checker->FindTimer("Stegosaurus"), nullptr);
    w.harness.runRealSeconds(2);
    EXPECT_TRUE(w.resurrected.empty());
}

// The timers outlive the run: pause and quit write the file in its own layout, a new checker
// reads them back, and every save keeps the copy before it as the backup.
TEST(PetTimers, TimersAreWrittenInTheirLayoutWithABackupAndReadBack) {
    TimerWorld w;
    w.clock = engine::DateTime::fromParts(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    w.die("Compsognathus");
    w.checker->OnApplicationPause(true);
    const std::string first = w.fileText();
    EXPECT_NE(first.find("<pet_resurrection_timers_collection"), std::string::npos) << first;
    EXPECT_NE(first.find("<collection>"), std::string::npos) << first;
    EXPECT_NE(first.find("<ArrayOfPet_ressurection_timer>"), std::string::npos) << first;
    EXPECT_NE(first.find("<pet_ressurection_timer start_time=\"2026-03-01T12:05:00"), std::string::npos)
        << first;
    EXPECT_NE(first.find("dino_name=\"Compsognathus\""), std::string::npos) << first;

    w.die("Stegosaurus");
    w.checker->OnApplicationQuit();
    w.fileText();
    const auto backup = engine::readFile(PetResurrectionTimersCollection::Paths().backup);
    ASSERT_TRUE(backup);
    EXPECT_EQ(*backup, first) << "the save before becomes the backup";

    w.stop();
    ParseObjects::instance().clearAll(); // a new run
    w.start();
    EXPECT_NE(w.checker->FindTimer("Compsognathus"), nullptr);
    EXPECT_NE(w.checker->FindTimer("Stegosaurus"), nullptr);
}

// The file is outside bytes: whatever it holds, the timers load as three slot lists (a file of
// fewer lists is padded), a damaged current copy falls back to the backup, and nothing crashes.
TEST(PetTimers, HostileTimerFilesLoadAsThreeSlotListsOrFallBack) {
    const std::string head = "<pet_resurrection_timers_collection><collection>";
    const std::string tail = "</collection></pet_resurrection_timers_collection>";
    const std::string timer =
        "<pet_ressurection_timer start_time=\"2026-03-01T12:00:00\" dino_name=\"Stegosaurus\"/>";
    const auto list = [](const std::string& timers) {
        return "<ArrayOfPet_ressurection_timer>" + timers + "</ArrayOfPet_ressurection_timer>";
    };
    const std::string one = list(timer);
    struct Case {
        std::string text;
        bool readable;           ///< true: taken as it is; false: the backup is used instead
        std::size_t slot0Timers; ///< timers in slots 0 and 1 when readable
        std::size_t slot1Timers = 0;
    };
    const Case cases[] = {
        {"<pet_resurrection_timers_collection/>", true, 0},
        {head + tail, true, 0},
        {head + one + tail, true, 1},
        {head + list("") + one + tail, true, 0, 1},
        {head + list(timer + timer) + tail, true, 1},
        {"", false, 0},
        {"\x01\x02 not xml", false, 0},
        {"<current_user_sales/>", false, 0},
        {head +
             "<ArrayOfPet_ressurection_timer><pet_ressurection_timer start_time=\"soon\"/>"
             "</ArrayOfPet_ressurection_timer>" +
             tail,
         false, 0},
        {head +
             "<ArrayOfPet_ressurection_timer><pet_ressurection_timer start_time=\"2026-13-45T99:00:00\"/>"
             "</ArrayOfPet_ressurection_timer>" +
             tail,
         false, 0},
        {std::string(PetResurrectionTimersCollection::kMaxBytes + 1, ' ') +
             "<pet_resurrection_timers_collection/>",
         false, 0},
        {std::string(100000, '<'), false, 0},
    };
    for (const Case& c : cases) {
        TimerWorld w;
        w.slot = 1;
        w.die("Compsognathus");
        w.checker->Save();
        w.checker->Save(); // the copy with the timer is now the backup as well
        const auto paths = PetResurrectionTimersCollection::Paths();
        w.stop();
        ASSERT_TRUE(engine::writeFileAtomic(paths.current, c.text));
        ParseObjects::instance().clearAll();
        w.start();
        const auto& lists = *w.checker->Timers->Timers;
        ASSERT_GE(lists.size(), 3u) << c.text.substr(0, 80);
        if (c.readable) {
            EXPECT_EQ(lists[0].size(), c.slot0Timers) << c.text.substr(0, 120);
            EXPECT_EQ(lists[1].size(), c.slot1Timers);
        } else {
            EXPECT_EQ(lists[1].size(), 1u) << "restored from the backup: " << c.text.substr(0, 80);
        }
        // Every slot works, whatever the file held.
        for (int slot = 0; slot < 3; ++slot) {
            w.slot = slot;
            w.die("Stegosaurus");
            EXPECT_NE(w.checker->FindTimer("Stegosaurus"), nullptr);
        }
        w.slot = 3;
        w.die("Stegosaurus");
        EXPECT_EQ(w.checker->FindTimer("Stegosaurus"), nullptr) << "no timers outside the three slots";
        w.checker->CheckTimers();

        // Neither copy readable: the timers start empty.
        w.stop();
        ASSERT_TRUE(engine::writeFileAtomic(paths.current, "\x01"));
        ASSERT_TRUE(engine::writeFileAtomic(paths.backup, "\x01"));
        ParseObjects::instance().clearAll();
        w.start();
        w.slot = 1;
        EXPECT_EQ(w.checker->FindTimer("Compsognathus"), nullptr);
        EXPECT_EQ(w.checker->Timers->Timers->size(), 3u);
    }
}

} // namespace
