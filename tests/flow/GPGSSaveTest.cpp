/*
 * Runs cloud saves from end to end: uploading a slot, choosing a cloud file, importing it into a
 * slot and copying a slot save to its bound file. A Cloud fixture joins the save singleton to a
 * recorded local games service, an in-memory slot store, a dialog that answers by itself and a
 * clock moved by hand. Only one cloud request runs at a time, and its answers wait until the rig
 * delivers them, so tests can hold them back, let them come late or make the service throw. Many
 * of the checks come down to two rules: a caller hears one outcome at most, and a failed import
 * leaves the slot and its binding alone.
 */
#include "services/GPGSSave.h"
#include "flow/CloudSlotCopy.h"
#include "flow/CloudSlotImport.h"
#include "flow/ConfirmationDialog.h"
#include "services/GPGSIds.h"
#include "services/GPGSLogin.h"
#include "services/SlotStore.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "engine/assets/Assets.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"
#include "engine/time/Clock.h"
#include "support/LocalGamesRig.h"
#include "support/RecordingGamesService.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A slot record is "SLOT:" + body + ";" and nothing else; anything else does not decode.
struct FakeRecord final : SlotRecord {
    explicit FakeRecord(std::string bytes) : bytes(std::move(bytes)) {}
    std::string bytes;
};

// Keeps slots, cloud names and a log of saves in memory. Tests fill the maps directly to set up a
// slot, which leaves no entry in the log.
struct FakeSlots final : SlotStore {
    FakeSlots() { SlotStore::Install(this); }
    ~FakeSlots() override { SlotStore::Install(nullptr); }
    int CurrentSlot() override { return current; }
    std::string GetSlotName(int slot) override { return "Save" + std::to_string(slot); }
    std::string GetDataTimeToString() override { return "12.27.2026_14.00.00"; }
    SlotRecordPtr ByteArrayObjectTo(std::string_view b) override {
        // Six bytes is the five of "SLOT:" plus the semicolon, so an empty body still decodes. The
        // first semicolon must also be the last byte: that refuses "SLOT:a;SLOT:b;", which has the
        // right start and end but holds two records.
        const bool ok =
            b.size() >= 6 && b.starts_with("SLOT:") && b.ends_with(";") && b.find(';') == b.size() - 1;
        return ok ? std::make_shared<FakeRecord>(std::string(b)) : nullptr;
    }
    // Looks before it indexes, because operator[] on the map would add an empty entry and IsUsed
    // would then take the slot for occupied.
    SlotRecordPtr LoadFromDisk(int slot) override { return slots.count(slot) ? slots[slot] : nullptr; }
    bool IsUsed(int slot) override { return slots.count(slot) > 0; }
    // The cloud flag is logged with the slot, so a test can tell whether the save asked for a
    // cloud copy.
    void Save(int slot, const SlotRecordPtr& record, bool cloud) override {
        slots[slot] = record;
        saves.push_back({slot, cloud});
    }
    // A slot that was never bound gets an empty name, the same value a test uses for an unbound
    // slot.
    std::string GetCloudFileName(int slot) override { return cloudNames[slot]; }
    void SetCloudFileName(int slot, const std::string& name) override { cloudNames[slot] = name; }

    // The cast is unchecked. It holds because the records in these tests are FakeRecord objects,
    // made by the decoder above or by a test itself.
    static std::string bytesOf(const SlotRecordPtr& r) {
        return r ? static_cast<const FakeRecord&>(*r).bytes : std::string("none");
    }

    int current = 1;
    std::map<int, SlotRecordPtr> slots;
    std::map<int, std::string> cloudNames;
    std::vector<std::pair<int, bool>> saves;
};

struct FakeDialog final : ConfirmationDialog {
    FakeDialog() { ConfirmationDialog::Install(this); }
    ~FakeDialog() override { ConfirmationDialog::Install(nullptr); }
    // Answers before it returns, so the rest of the import runs inside this call. The answer is no
    // unless a test sets yes.
    void Ask(const std::string& text, std::function<void(bool)> answer) override {
        asked.push_back(text);
        answer(yes);
    }
    bool yes = false;
    std::vector<std::string> asked;
};

int g_cloudErrors = 0;
// Compares against the text key, which works only because the fixture unloads the localization; a
// loaded language would deliver a translated message.
void onBigMessage(const EventBigSystemMsg& e) {
    if (e.msg == "#LoadingErrorCloudService") ++g_cloudErrors;
}

struct Cloud {
    // Declared in order of need: the rig uses the harness's folder and the recorder wraps the
    // rig's service. The save object is only a reference to the process-wide one, so its state
    // carries over from test to test.
    engine::testing::Harness h;
    LocalGamesRig rig{h.dataDir() / "games", GPGSIds::leaderboardIds(), GPGSIds::achievementDefinitions()};
    RecordingGamesService service{*rig.service};
    FakeSlots slots;
    FakeDialog dialog;
    engine::ManualClock clock;
    GPGSSave& save = GPGSSave::instance();
    Cloud() {
        engine::Log::setStderr(false);
        Events::instance().ClearAllListeners();
        Events::instance().AddListener<EventBigSystemMsg>(&onBigMessage);
        Localization::instance().Unload(); // texts arrive as their keys, whatever ran before
        g_cloudErrors = 0;
        // The service has to be installed before Login can reach it, and the deliver finishes the
        // sign-in, so a test body starts signed in.
        GPGSLogin::Install(&service);
        save.SetClock(&clock);
        GPGSLogin::Login();
        rig.deliver();
    }
    ~Cloud() {
        // The singleton outlives this fixture, so it must drop the pointer to the clock before the
        // clock is destroyed.
        save.SetClock(nullptr);
        GPGSLogin::Install(nullptr);
        Events::instance().ClearAllListeners();
        BuildSettings::Market = TargetMarket::GOOGLE;
        engine::Log::setStderr(true);
    }
    void upload(const std::string& name, const std::string& bytes, double played) {
        // The cover is just a few bytes, enough for the service to keep an image. After the
        // deliver the upload is finished, and the next request is not dropped as overlapping.
        save.SaveToCloud(name, bytes, std::string("\x89PNG"), played);
        rig.deliver();
    }
    /// Imports into the slot; the outcome, or none while the import is unanswered.
    std::optional<bool> import(int slot, const std::string& choose) {
        std::optional<bool> outcome;
        // With no prepared choice the rig parks the picker in pendingChoice, which lets the code
        // below look through the listed files first. An import that ends before the picker opens
        // leaves pendingChoice empty and skips that part.
        rig.pickerChoice.reset();
        CloudSlotImport::Start(slot, [&](SlotRecordPtr r) { outcome = r != nullptr; });
        rig.deliver();
        if (rig.pendingChoice) {
            // Searches the listed files by name. If none matches, the index ends at the size of
            // the list and the picker is closed without a choice.
            std::size_t at = 0;
            while (at < rig.listed.size() && rig.listed[at].filename != choose)
                ++at;
            auto choice =
                at < rig.listed.size()
                    ? engine::SavedGamesPickerChoice{engine::SavedGamesPickerChoice::Kind::Chosen, at}
                    : engine::SavedGamesPickerChoice{engine::SavedGamesPickerChoice::Kind::Closed};
            // Taken out and cleared before the call, because moving alone need not leave it empty
            // and a later import would find an old choice. The local hides the parameter of the
            // same name, so the search has to be done by now.
            auto choose = std::move(rig.pendingChoice);
            rig.pendingChoice = nullptr;
            choose(choice);
            rig.deliver();
        }
        return outcome;
    }
};

} // namespace

TEST(GPGSSave, aSlotGoesToTheCloudAndComesBackIntoAnotherSlot) {
    Cloud c;
    c.upload("Save0_cloud", "SLOT:island 3;", 3600);
    EXPECT_FALSE(c.save.busy());
    EXPECT_EQ(c.service.starting("commitUpdate"), std::vector<std::string>{"commitUpdate Save0_cloud"});

    EXPECT_EQ(c.import(1, "Save0_cloud"), true);
    EXPECT_EQ(FakeSlots::bytesOf(c.slots.slots[1]), "SLOT:island 3;");
    EXPECT_EQ(c.slots.saves, (std::vector<std::pair<int, bool>>{{1, false}}))
        << "written without a cloud copy";
    // The slot becomes bound to the file it was loaded from, even though that file was named for
    // another slot.
    EXPECT_EQ(c.slots.cloudNames[1], "Save0_cloud");
    EXPECT_TRUE(c.dialog.asked.empty()) << "an empty slot is not asked about";
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the description open.
    EXPECT_EQ(c.rig.listed.at(0).description.rfind("Save0_cloud at 01/01/2026 12:00:00", 0), 0u);
    EXPECT_DOUBLE_EQ(c.rig.listed.at(0).playedSeconds, 3600);
    EXPECT_FALSE(c.rig.listed.at(0).coverImageUrl.empty());
}

TEST(GPGSSave, importingOverAGameAsksFirstAndANoChangesNothing) {
    Cloud c;
    c.upload("g", "SLOT:cloud;", 10);
    // An occupied slot is what brings up the question. The old binding is set as well, to show
    // that a refusal leaves both as they were.
    c.slots.slots[2] = std::make_shared<FakeRecord>("SLOT:local;");
    c.slots.cloudNames[2] = "bound-before";
    EXPECT_EQ(c.import(2, "g"), false);
    EXPECT_EQ(c.dialog.asked, std::vector<std::string>{"#CloudImportReplacesSlot"});
    EXPECT_EQ(FakeSlots::bytesOf(c.slots.slots[2]), "SLOT:local;");
    EXPECT_EQ(c.slots.cloudNames[2], "bound-before") << "a declined import keeps the slot's binding";
    // The same import again, differing only in the answer, now replaces both the game and the
    // binding.
    c.dialog.yes = true;
    EXPECT_EQ(c.import(2, "g"), true);
    EXPECT_EQ(FakeSlots::bytesOf(c.slots.slots[2]), "SLOT:cloud;");
    EXPECT_EQ(c.slots.cloudNames[2], "g");
}

TEST(GPGSSave, cloudBytesThatAreNotExactlyOneSlotRecordAreRefused) {
    for (const std::string& bytes : {std::string(), std::string("garbage"), std::string("SLOT:cut"),
                                     std::string("SLOT:a;SLOT:b;"), std::string("\0SLOT:x;", 8)}) {
        Cloud c;
        ASSERT_TRUE(c.rig.signIn());
        // Written straight through the service, so the bytes reach the cloud without passing
        // through the save code under test.
        c.rig.service->openSavedGame("bad", engine::ConflictPolicy::LongestPlaytime,
                                     [&](engine::GamesStatus, engine::SavedGameMetadata m) {
                                         c.rig.service->commitUpdate(m, {}, bytes, [](auto, auto) {});
                                     });
        c.rig.deliver();
        c.slots.cloudNames[0] = "mine";
        EXPECT_EQ(c.import(0, "bad"), false) << bytes;
        EXPECT_TRUE(c.slots.saves.empty());
        EXPECT_EQ(c.slots.cloudNames[0], "mine") << "a failed import does not rebind the slot";
        EXPECT_FALSE(c.save.busy());
    }
}

TEST(GPGSSave, copiesFromTwoDevicesResolveToTheLongestPlayTimeOnImport) {
    struct Case {
        // In the first case the other device writes last but has played only 200 seconds, so
        // "SLOT:here;" wins with 500. That shows play time decides, not the time of writing. The
        // base copy with 100 never wins.
        double here, there;
        const char* imported;
    } cases[] = {{500, 200, "SLOT:here;"}, {200, 500, "SLOT:there;"}};
    for (const Case& k : cases) {
        Cloud c;
        c.upload("shared", "SLOT:base;", 100);
        // The other device opens the same cloud game, then this one writes, then the other does.
        LocalGamesRig other(c.h.dataDir() / "games", GPGSIds::leaderboardIds(),
                            GPGSIds::achievementDefinitions());
        ASSERT_TRUE(other.signIn());
        engine::SavedGameMetadata theirs;
        other.service->openSavedGame("shared", engine::ConflictPolicy::LongestPlaytime,
                                     [&](auto, engine::SavedGameMetadata m) { theirs = m; });
        other.deliver();
        c.upload("shared", "SLOT:here;", k.here);
        engine::SavedGameUpdate u;
        u.playedSeconds = k.there;
        // This commit uses metadata opened before the upload above, so it does not build on that
        // upload and the two copies conflict. The import that follows has to settle it.
        other.service->commitUpdate(theirs, u, "SLOT:there;", [](auto, auto) {});
        other.deliver();

        EXPECT_EQ(c.import(1, "shared"), true);
        EXPECT_EQ(FakeSlots::bytesOf(c.slots.slots[1]), k.imported);
    }
}

TEST(GPGSSave, aRequestWithoutAnAnswerTimesOutAndItsLateAnswerIsIgnored) {
    Cloud c;
    c.upload("g", "SLOT:1;", 1);
    // From here answers are kept in the rig's held list instead of being delivered, so the read
    // stays open.
    c.rig.holdAnswers = true;
    int answers = 0;
    // Starts as a real record, so a null at the end can only have come from the callback.
    SlotRecordPtr got = std::make_shared<FakeRecord>("untouched");
    c.save.LoadFromCloud(
        "g", [&](SlotRecordPtr r) { ++answers, got = r; }, [](auto) {});
    EXPECT_TRUE(c.save.busy());
    c.save.SaveToCloud("g", "SLOT:2;", std::nullopt, 2); // dropped while the read runs
    EXPECT_EQ(c.service.starting("openSavedGame").size(), 2u) << "the upload's and the read's only";

    // One second short of the limit the request is still alive; the further 2 seconds put it one
    // second past.
    c.clock.advance(GPGSSave::kRequestTimeoutSeconds - 1);
    c.save.CheckTimeout();
    EXPECT_TRUE(c.save.busy());
    c.clock.advance(2);
    c.h->createObject("games")->addComponent<GPGSLogin>(); // its frame tick gives the read up
    // New answers flow again, but those already held stay held. The read therefore ends by the
    // timeout in the frame tick, not by its own answer.
    c.rig.holdAnswers = false;
    c.h.frames(2);
    c.rig.deliver();
    EXPECT_FALSE(c.save.busy());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got, nullptr) << "the caller hears the same as for a failure";

    // Puts the old answers back in the queue after the request was given up. Without a check that
    // they belong to the current request, the caller would be told twice.
    for (auto& t : c.rig.held)
        c.rig.answers.push_back(std::move(t)); // the service answers at last
    c.rig.held.clear();
    c.rig.deliver();
    EXPECT_EQ(answers, 1) << "the late answer reaches no one";
    EXPECT_FALSE(c.save.busy());

    c.upload("g", "SLOT:3;", 3);
    EXPECT_EQ(c.import(1, "g"), true) << "cloud saves work again";
    EXPECT_EQ(FakeSlots::bytesOf(c.slots.slots[1]), "SLOT:3;");
}

TEST(GPGSSave, aPickerInFlightKeepsItsAnswerAndCreatingANewGameAnswersTheDefaultName) {
    Cloud c;
    c.upload("a", "SLOT:a;", 1);
    std::vector<std::string> first, second;
    // The returned callback writes to the vector by reference, so both vectors must outlive the
    // requests. A missing name is recorded as "none", which keeps it apart from no answer at all.
    auto record = [](std::vector<std::string>& into) {
        return [&into](std::optional<std::string> n) { into.push_back(n.value_or("none")); };
    };
    c.save.SelectSlotToLoad(record(first));
    c.rig.deliver();
    ASSERT_TRUE(c.rig.pendingChoice);
    c.save.SelectSlotToLoad(record(second));
    // The data and the name callback both write to second, so a single entry there would show that
    // a dropped request had answered.
    c.save.LoadFromCloud(
        "a", [&](SlotRecordPtr) { second.push_back("data"); }, record(second));
    c.rig.deliver();
    EXPECT_EQ(c.service.starting("showSavedGamesPicker").size(), 1u)
        << "the second picker and the read are dropped";
    c.rig.pendingChoice({engine::SavedGamesPickerChoice::Kind::Chosen, 0});
    c.rig.deliver();
    EXPECT_EQ(first, std::vector<std::string>{"a"});
    EXPECT_TRUE(second.empty()) << "a dropped request never answers";

    std::optional<std::string> name;
    c.rig.pickerChoice = engine::SavedGamesPickerChoice{engine::SavedGamesPickerChoice::Kind::CreateNew};
    c.save.SelectSlotToSave([&](std::optional<std::string> n) { name = n; });
    c.rig.deliver();
    // Creating a new game brings no name from the picker, so one is built from the current slot's
    // name and the date text: "Save1", an underscore, then "12.27.2026_14.00.00".
    EXPECT_EQ(name, "Save1_12.27.2026_14.00.00");
    EXPECT_EQ(c.rig.pickerOptions.title, "#SelectSlotToSave");
    EXPECT_TRUE(c.rig.pickerOptions.allowCreate);

    c.rig.pickerChoice = engine::SavedGamesPickerChoice{engine::SavedGamesPickerChoice::Kind::Closed};
    // The name still holds the value from the creation above, so finding it empty shows that
    // closing the picker does answer, with no name.
    c.save.SelectSlotToSave([&](std::optional<std::string> n) { name = n; });
    c.rig.deliver();
    EXPECT_EQ(name, std::nullopt);
}

TEST(GPGSSave, aFaultInsideTheServiceIsShownAndLeavesCloudSavesUsable) {
    Cloud c;
    c.upload("g", "SLOT:1;", 1);
    c.service.throwing = {"readSavedGameData"};
    int answers = 0;
    c.save.LoadFromCloud(
        "g", [&](SlotRecordPtr r) { answers += r ? 100 : 1; }, [](auto) {});
    c.rig.deliver();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(g_cloudErrors, 1);
    EXPECT_FALSE(c.save.busy());
    c.service.throwing.clear();
    EXPECT_EQ(c.import(0, "g"), true);
}

TEST(GPGSSave, withoutASignInOrOffTheCloudMarketAnImportStartsASignInAndEnds) {
    for (TargetMarket market : {TargetMarket::GOOGLE, TargetMarket::IOS}) {
        Cloud c;
        c.rig.service->signOut();
        BuildSettings::Market = market;
        // On the other market the service is signed in again, so the market is the only thing left
        // that can stop the import.
        if (market != TargetMarket::GOOGLE) {
            ASSERT_TRUE(c.rig.signIn());
        }
        c.service.calls.clear();
        std::optional<bool> outcome;
        CloudSlotImport::Start(0, [&](SlotRecordPtr r) { outcome = r != nullptr; });
        // Checked without delivering anything: the import ends at once and does not wait for the
        // sign-in it has just started.
        EXPECT_EQ(outcome, false);
        EXPECT_EQ(c.service.calls, std::vector<std::string>{"authenticate"});
    }
}

TEST(GPGSSave, aSlotSaveIsCopiedToItsCloudFileOnlyWhenSignedInOnTheCloudMarketAndBound) {
    // The first case meets every condition, and each of the others breaks just one: the sign-in,
    // the market or the binding.
    struct Case {
        bool signedIn;
        TargetMarket market;
        const char* cloudName;
        bool copied;
    } cases[] = {
        {true, TargetMarket::GOOGLE, "Save1_cloud", true},
        {false, TargetMarket::GOOGLE, "Save1_cloud", false},
        {true, TargetMarket::AMAZON, "Save1_cloud", false},
        {true, TargetMarket::GOOGLE, "", false},
    };
    for (const Case& k : cases) {
        Cloud c;
        // The main-thread queue is shared by the whole process, so work left by an earlier test is
        // dropped before the component that drains it is created.
        DoOnMainThread::Clear();
        c.h->createObject("main thread")->addComponent<DoOnMainThread>();
        if (!k.signedIn) c.rig.service->signOut();
        BuildSettings::Market = k.market;
        c.slots.cloudNames[1] = k.cloudName;
        c.service.calls.clear();
        CloudSlotCopy::Queue(1, "SLOT:saved;", 77);
        EXPECT_TRUE(c.service.calls.empty()) << "nothing before the queue is drained";
        // Each round runs the main-thread queue, lets the workers finish and then delivers the
        // service's answers. One stage can queue the next, so a single pass might stop before the
        // commit.
        for (int i = 0; i < 3; ++i) {
            c.h.runRealSeconds(0.2);
            c.h->workers().waitIdle();
            c.rig.deliver();
        }
        EXPECT_EQ(c.service.starting("commitUpdate").size(), k.copied ? 1u : 0u) << k.cloudName << k.signedIn;
        if (!k.copied) continue;
        c.rig.service->openSavedGame(
            "Save1_cloud", engine::ConflictPolicy::LongestPlaytime,
            [&](engine::GamesStatus, engine::SavedGameMetadata m) {
                EXPECT_DOUBLE_EQ(m.playedSeconds, 77);
                ASSERT_FALSE(m.coverImageUrl.empty()) << "sent with its cover";
                // Drops the first seven characters of the URL, leaving a path that readFile can
                // open.
                const std::string cover = m.coverImageUrl.substr(7);
                EXPECT_EQ(engine::readFile(cover),
                          engine::readFile(c.h->assets().root() / CloudSlotCopy::kCoverFile));
                c.rig.service->readSavedGameData(
                    m, [](engine::GamesStatus, std::string d) { EXPECT_EQ(d, "SLOT:saved;"); });
            });
        // The checks in the callbacks above run only here; without this deliver they would be
        // skipped and the case would pass without looking at the copy.
        c.rig.deliver();
    }
    DoOnMainThread::Clear();
}
