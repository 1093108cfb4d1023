// Slot saves through the real slot files and the local games service: save a slot with its cloud
// copy, import the cloud game into another slot, with a second device, a lost answer and damaged
// cloud files in the way.
#include "environment/QualityManager.h"
#include "flow/CloudSlotImport.h"
#include "flow/ConfirmationDialog.h"
#include "services/GPGSIds.h"
#include "services/GPGSLogin.h"
#include "services/GPGSSave.h"
#include "flow/SaveController.h"
#include "base/SaveLoad.h"
#include "services/SlotStore.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/Localization.h"

#include "engine/log/Log.h"
#include "engine/services/LocalGamesScreens.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "support/LocalGamesRig.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Installs itself as the game's confirmation dialog for as long as it lives and counts the
// questions. It agrees unless a test sets answer to false.
struct YesDialog final : ConfirmationDialog {
    YesDialog() { ConfirmationDialog::Install(this); }
    ~YesDialog() override { ConfirmationDialog::Install(nullptr); }
    void Ask(const std::string&, std::function<void(bool)> answer) override {
        ++asked;
        // The reply is given inside the call, so the asking code continues at once, without a
        // frame in between. The parameter hides the member of the same name, hence this->.
        answer(this->answer);
    }
    int asked = 0;
    bool answer = true;
};

// Member order matters: the rig puts its folder inside the harness's data directory, so the
// harness has to be built first and destroyed last.
struct RoundTrip {
    engine::testing::Harness h;
    LocalGamesRig rig{h.dataDir() / "games", GPGSIds::leaderboardIds(), GPGSIds::achievementDefinitions()};
    YesDialog dialog;
    // Stands still unless a test advances it, so requests cannot time out just because the test is
    // slow.
    engine::ManualClock clock;

    RoundTrip() {
        engine::Log::setStderr(false);
        Events::instance().ClearAllListeners();
        Localization::instance().Unload();
        // Leftover tasks are dropped before the component that runs the queue is added, so none
        // from an earlier test runs here.
        DoOnMainThread::Clear();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        SaveController::ResetCache();
        QualityManager::isLow = false;
        SlotStore::Install(&SaveController::Store());
        GPGSLogin::Install(rig.service.get());
        GPGSSave::instance().SetClock(&clock);
        GPGSLogin::Login();
        // The login's answer waits in the rig until delivered; after this the player counts as
        // signed in.
        rig.deliver();
    }
    ~RoundTrip() {
        // Pending writes and answers finish while the service and the stores are still installed;
        // only then are they taken away.
        settle();
        GPGSSave::instance().SetClock(nullptr);
        GPGSLogin::Install(nullptr);
        SlotStore::Install(nullptr);
        SaveController::ResetCache();
        Events::instance().ClearAllListeners();
        DoOnMainThread::Clear();
        engine::Log::setStderr(true);
    }
    /// Lets the slot writer, the cover reader, the main-thread queue and the service finish.
    void settle() {
        // One pass is not enough, because finished work starts more: a written slot can lead to a
        // cloud request, whose answer can queue work for the main thread, and so on.
        for (int i = 0; i < 4; ++i) {
            SaveController::WaitForWrites();
            h->workers().waitIdle();
            h.frames(2, 0.2);
            rig.deliver();
        }
    }
    // The bag size serves as the mark by which tests tell one saved game from another.
    static SaveLoad record(int bag) {
        SaveLoad r;
        r.version = 3;
        r.BagSize = bag;
        return r;
    }
    // The true flag asks for the cloud copy, and played is the play time in seconds stored with
    // it. Each test gives the slot a cloud file name before calling this.
    void saveWithCloudCopy(int slot, int bag, double played) {
        SaveLoad r = record(bag);
        SaveController::SaveBytes(slot, SaveController::ObjectToByteArray(&r), true, played);
        settle();
    }
    /// Imports the cloud game at the picker's first row into the slot; none while unanswered.
    std::optional<bool> import(int slot) {
        // Three results: empty while the callback has not run, true when a record came, false when
        // it was called with null.
        std::optional<bool> outcome;
        // Set before the import starts, because the rig answers the picker with this choice.
        rig.pickerChoice = engine::SavedGamesPickerChoice{engine::SavedGamesPickerChoice::Kind::Chosen, 0};
        CloudSlotImport::Start(slot, [&outcome](SlotRecordPtr r) { outcome = r != nullptr; });
        settle();
        return outcome;
    }
    // Gives -1 when the slot does not load; the bag sizes used in these tests are all positive.
    static int bagIn(int slot) {
        SaveLoad r;
        return SaveController::LoadFromDisk(slot, r) ? r.BagSize : -1;
    }
    /// The files of the one cloud game, by extension.
    fs::path cloudFile(const std::string& ext) {
        // Takes the first file with the extension, which is clear only while the cloud folder
        // holds a single game.
        for (const auto& e : fs::directory_iterator(h.dataDir() / "games" / "saved"))
            if (e.path().extension() == ext) return e.path();
        return {};
    }
};

} // namespace

TEST(CloudRoundTrip, aSlotSavedWithItsCloudCopyComesBackIntoAnotherSlot) {
    RoundTrip t;
    SaveController::SetCloudFileName(0, "Save0_cloud");
    t.saveWithCloudCopy(0, 41, 3600);
    ASSERT_EQ(RoundTrip::bagIn(0), 41);
    ASSERT_FALSE(t.cloudFile(".bin").empty()) << "the slot went to the cloud";

    // Comparing the optional with true also fails when no answer came at all.
    EXPECT_EQ(t.import(1), true);
    EXPECT_EQ(RoundTrip::bagIn(1), 41);
    EXPECT_EQ(SaveController::GetCloudFileName(1), "Save0_cloud") << "the slot is bound to the cloud game";
    EXPECT_EQ(t.dialog.asked, 0) << "an empty slot is not asked about";
    EXPECT_FALSE(t.rig.listed.empty());
    EXPECT_DOUBLE_EQ(t.rig.listed[0].playedSeconds, 3600);
    EXPECT_FALSE(t.rig.listed[0].coverImageUrl.empty());

    // A later save of slot 0 replaces the cloud game; importing again over slot 1 asks first.
    t.saveWithCloudCopy(0, 42, 3700);
    // Slot 1 now holds the game with bag 41, so this import has something to overwrite and the
    // dialog is asked once.
    EXPECT_EQ(t.import(1), true);
    EXPECT_EQ(t.dialog.asked, 1);
    EXPECT_EQ(RoundTrip::bagIn(1), 42);
}

TEST(CloudRoundTrip, anImportOverASlotWhoseGameLivesOnlyInItsBackupAsksFirst) {
    RoundTrip t;
    SaveController::SetCloudFileName(0, "c");
    t.saveWithCloudCopy(0, 41, 60);
    SaveLoad local = RoundTrip::record(12);
    SaveController::Save(1, &local, false);
    // The second save moves the first one into the backup. The main file is then overwritten with
    // junk, which leaves the backup as the only readable game.
    SaveController::Save(1, &local, false);
    t.settle();
    std::ofstream(SaveController::GetPathData(1), std::ios::binary | std::ios::trunc) << "damaged";

    t.dialog.answer = false;
    EXPECT_EQ(t.import(1), false);
    EXPECT_EQ(t.dialog.asked, 1) << "the backup's game counts";
    SaveLoad backup;
    // Reads the backup file directly, since the main one is damaged.
    ASSERT_TRUE(SaveController::LoadFromDiskOld(1, backup));
    EXPECT_EQ(backup.BagSize, 12) << "declining touches nothing";
}

// The other device opens the 100 s copy, this one saves at 200 s, and the other then commits 900 s
// on top of what it opened earlier. That leaves two competing copies, and the import takes the one
// with 900 s, bag 77.
TEST(CloudRoundTrip, aCopyFromAnotherDeviceWithMorePlayWinsOnImport) {
    RoundTrip t;
    SaveController::SetCloudFileName(0, "shared");
    t.saveWithCloudCopy(0, 30, 100);
    // The other device opens the game, this one saves again, then the other one commits.
    LocalGamesRig other(t.h.dataDir() / "games", GPGSIds::leaderboardIds(),
                        GPGSIds::achievementDefinitions());
    ASSERT_TRUE(other.signIn());
    engine::SavedGameMetadata theirs;
    other.service->openSavedGame("shared", engine::ConflictPolicy::LongestPlaytime,
                                 [&](auto, engine::SavedGameMetadata m) { theirs = m; });
    // Only now is the metadata filled in; the commit below needs it.
    other.deliver();
    // Has to fall between the other device's open and its commit, or there would be no conflict.
    t.saveWithCloudCopy(0, 31, 200);
    SaveLoad remote = RoundTrip::record(77);
    engine::SavedGameUpdate u;
    u.playedSeconds = 900;
    bool committed = false;
    other.service->commitUpdate(
        theirs, u, SaveController::ObjectToByteArray(&remote),
        [&](engine::GamesStatus s, auto) { committed = s == engine::GamesStatus::Success; });
    other.deliver();
    ASSERT_TRUE(committed);

    EXPECT_EQ(t.import(2), true);
    EXPECT_EQ(RoundTrip::bagIn(2), 77) << "the copy with the longest play time";
    EXPECT_EQ(RoundTrip::bagIn(0), 31) << "the local slot itself is not touched";
}

TEST(CloudRoundTrip, aLostAnswerTimesOutAndLeavesTheSlotAsItWas) {
    RoundTrip t;
    SaveController::SetCloudFileName(0, "g");
    t.saveWithCloudCopy(0, 50, 10);
    SaveLoad local = RoundTrip::record(12);
    SaveController::Save(1, &local, false);
    t.settle();

    // The player picks the game, and the service's answer to opening it never comes.
    std::optional<bool> outcome;
    // With no choice prepared, the rig keeps the picker's callback in pendingChoice, so the test
    // can decide when the player picks.
    t.rig.pickerChoice.reset();
    CloudSlotImport::Start(1, [&outcome](SlotRecordPtr r) { outcome = r != nullptr; });
    t.settle();
    ASSERT_TRUE(t.rig.pendingChoice);
    // Set before the choice is made, so the answer to opening the game is held back and not
    // delivered by settle.
    t.rig.holdAnswers = true;
    auto choose = std::move(t.rig.pendingChoice);
    choose({engine::SavedGamesPickerChoice::Kind::Chosen, 0});
    t.settle();
    EXPECT_EQ(outcome, std::nullopt) << "waiting on the service";
    EXPECT_TRUE(GPGSSave::instance().busy());
    // One second past the limit. Nothing happens yet, because the timeout is noticed only in the
    // frame tick of the component added next.
    t.clock.advance(GPGSSave::kRequestTimeoutSeconds + 1);
    t.h->createObject("games")->addComponent<GPGSLogin>(); // its frame tick gives the request up
    t.settle();
    // The held answer is thrown away, so it cannot reach the request that was given up.
    t.rig.dropHeld();
    t.rig.holdAnswers = false;
    EXPECT_EQ(outcome, false);
    EXPECT_FALSE(GPGSSave::instance().busy());
    EXPECT_EQ(RoundTrip::bagIn(1), 12);

    // Slot 1 still has its own game, so the dialog is asked and agrees by default.
    EXPECT_EQ(t.import(1), true) << "cloud saves work again";
    EXPECT_EQ(RoundTrip::bagIn(1), 50);
}

TEST(CloudRoundTrip, aDamagedCloudGameIsRefusedAndTheSlotKeepsItsGameAndBinding) {
    struct Case {
        const char* name;
        const char* ext;
        std::function<std::string(std::string)> damage;
    };
    // The damages cover data cut to half, data of the right length with every seventh byte
    // changed, data doubled, and a record file cut to a third.
    const std::vector<Case> cases = {
        {"truncated data", ".bin", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"flipped data", ".bin",
         [](std::string b) {
             for (std::size_t i = 0; i < b.size(); i += 7)
                 b[i] = char(b[i] ^ 0x5a);
             return b;
         }},
        {"two records", ".bin", [](std::string b) { return b + b; }},
        {"broken record file", ".xml", [](std::string b) { return b.substr(0, b.size() / 3); }},
    };
    for (const Case& k : cases) {
        RoundTrip t;
        SaveController::SetCloudFileName(0, "g");
        t.saveWithCloudCopy(0, 60, 10);
        SaveLoad local = RoundTrip::record(13);
        // Saved without a cloud copy, so the cloud still holds a single game and cloudFile finds
        // the right one.
        SaveController::Save(1, &local, false);
        SaveController::SetCloudFileName(1, "mine");
        // The writes have to be finished before the test damages a file, or a late one could
        // replace the damage.
        t.settle();

        const fs::path file = t.cloudFile(k.ext);
        ASSERT_FALSE(file.empty()) << k.name;
        std::string bytes;
        {
            // The block closes the reading stream before the same file is opened for writing.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << k.damage(bytes);

        // The dialog would agree, so the refusal comes from the damaged game and not from the
        // player.
        EXPECT_EQ(t.import(1), false) << k.name;
        EXPECT_EQ(RoundTrip::bagIn(1), 13) << k.name;
        EXPECT_EQ(SaveController::GetCloudFileName(1), "mine") << k.name;
        EXPECT_FALSE(GPGSSave::instance().busy()) << k.name;
    }
}

TEST(CloudRoundTrip, thePlayerPicksTheCloudGameOnTheServicesOwnScreen) {
    RoundTrip t;
    SaveController::SetCloudFileName(0, "Save0_cloud");
    t.saveWithCloudCopy(0, 44, 120);

    // The service as the app builds it: its own picker screen, answers through a queue.
    std::deque<engine::LocalGamesServiceConfig::Task> answers;
    // Background work runs at once in the calling thread, while answers for the main thread wait
    // in the deque until pump runs them.
    auto inline_ = [](engine::LocalGamesServiceConfig::Task task) { task(); };
    auto queue = [&answers](engine::LocalGamesServiceConfig::Task task) {
        answers.push_back(std::move(task));
    };
    // No window sets a size here, so the interface gets one for its layout and clicks.
    engine::UiSystem::of(t.h.engine()).setScreenSize({1280, 720});
    engine::LocalGamesScreens screens(t.h.engine(), {inline_, queue});
    engine::LocalGamesServiceConfig c;
    c.folder = t.h.dataDir() / "games";
    c.leaderboards = GPGSIds::leaderboardIds();
    c.achievements = GPGSIds::achievementDefinitions();
    c.background = inline_;
    c.toMain = queue;
    c.picker = screens.picker();
    c.showScreen = screens.screenHook();
    c.nowUnix = [] { return std::int64_t(1767268800); };
    engine::LocalGamesService service(std::move(c));
    // Attached afterwards because the two need each other: the service's configuration takes the
    // picker from the screens, so the screens have to exist first.
    screens.attach(&service, GPGSIds::leaderboardIds());
    GPGSLogin::Install(&service);
    auto pump = [&] {
        for (int i = 0; i < 3; ++i) {
            while (!answers.empty()) {
                // Moved out and removed before it runs, because a task may add further answers to
                // the queue.
                auto task = std::move(answers.front());
                answers.pop_front();
                task();
            }
            t.h.frames(2, 0.2);
        }
    };
    // The new service has its own sign-in, so the login made in the fixture does not count for it.
    GPGSLogin::Login();
    pump();

    std::optional<bool> outcome;
    CloudSlotImport::Start(2, [&outcome](SlotRecordPtr r) { outcome = r != nullptr; });
    pump();
    ASSERT_TRUE(screens.pickerOpen());
    engine::UiDriver ui(t.h.engine());
    const std::string row = "GamesPicker/Panel/Scroll/Viewport/Content/Game0";
    EXPECT_EQ(ui.text(row + "/Name"), "Save0_cloud");
    // The 120 seconds saved above, shown as hours and two-digit minutes.
    EXPECT_EQ(ui.text(row + "/Played"), "0 h 02 min");
    ASSERT_TRUE(ui.click(row)) << ui.lastError();
    pump();
    EXPECT_EQ(outcome, true);
    // The import's callback can come before the slot file is written, so the writer finishes
    // before the file is read.
    SaveController::WaitForWrites();
    EXPECT_EQ(RoundTrip::bagIn(2), 44);
    // The local service is destroyed before the fixture, whose destructor still runs frames and
    // delivers answers. Putting the rig's service back keeps the login from pointing at a dead
    // object.
    GPGSLogin::Install(t.rig.service.get());
}
