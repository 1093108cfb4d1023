/*
 * Tests the file-backed games service: scores, achievements, saved games, conflicts between
 * devices and the picker. The helpers below turn its callback calls into plain ones: they send a
 * request through a LocalGamesRig, deliver the queued answer and return what it carried. Saved
 * games follow a fixed path, in which open yields metadata with a handle, read and commit need
 * that handle, and a commit ends it. Several rigs can share one folder, which is how the tests
 * play a later session or a second device. Some tests write or remove files in that folder
 * directly.
 */
#include "engine/services/LocalGamesService.h"
#include "engine/log/Log.h"
#include "support/LocalGamesRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::AchievementState;
using engine::ConflictPolicy;
using engine::GamesStatus;
using engine::SavedGameMetadata;
using engine::SavedGamesPickerChoice;
using engine::SavedGameUpdate;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kBoards = {"kills", "days"};
// The number is the count of steps: 0 makes an achievement that unlocks in one go, while hunter
// unlocks at 25.
const std::vector<engine::AchievementDefinition> kAchievements = {{"pioneer", 0}, {"hunter", 25}};

// Silences stderr for its own scope, and turns it back on when a test leaves early through a
// failed ASSERT too.
struct QuietLog {
    QuietLog() { engine::Log::setStderr(false); }
    ~QuietLog() { engine::Log::setStderr(true); }
};

void write(const fs::path& p, const std::string& text) {
    // Makes the folder first, since a stream does not create one and the file would silently not
    // be written.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// One request answered: the values the answer carried.
struct Opened {
    // Starts as Failed, so an answer that never comes cannot pass for a success.
    GamesStatus status = GamesStatus::Failed;
    SavedGameMetadata game;
};
Opened open(LocalGamesRig& rig, const std::string& name,
            ConflictPolicy policy = ConflictPolicy::LongestPlaytime) {
    Opened o;
    // The lambda writes to a local, so the answer has to arrive in the deliver below, before this
    // function returns.
    rig.service->openSavedGame(name, policy, [&](GamesStatus s, SavedGameMetadata m) { o = {s, m}; });
    rig.deliver();
    return o;
}
Opened commit(LocalGamesRig& rig, const SavedGameMetadata& game, SavedGameUpdate update, std::string data) {
    Opened o;
    rig.service->commitUpdate(game, std::move(update), std::move(data),
                              [&](GamesStatus s, SavedGameMetadata m) {
                                  o = {s, m};
                              });
    rig.deliver();
    return o;
}
std::pair<GamesStatus, std::string> read(LocalGamesRig& rig, const SavedGameMetadata& game) {
    std::pair<GamesStatus, std::string> r{GamesStatus::Failed, ""};
    rig.service->readSavedGameData(game, [&](GamesStatus s, std::string d) { r = {s, std::move(d)}; });
    rig.deliver();
    return r;
}
// Takes a call that still lacks its callback and supplies one. The result stays false both for a
// refusal and for no answer at all.
bool answered(LocalGamesRig& rig, auto&& call) {
    bool result = false;
    call([&](bool ok) { result = ok; });
    rig.deliver();
    return result;
}
SavedGameUpdate played(double seconds, std::string description = {}) {
    SavedGameUpdate u;
    u.playedSeconds = seconds;
    // An empty description is left unset instead of being sent as an empty text, so the update
    // says nothing about it.
    if (!description.empty()) u.description = description;
    return u;
}

} // namespace

TEST(LocalGamesService, scoresAndAchievementsNeedASignInAndOutliveTheSession) {
    TempFolder dir;
    {
        // This rig is gone at the end of the block, so what the second one finds must have come
        // from the folder.
        LocalGamesRig rig(dir.path, kBoards, kAchievements);
        auto& s = *rig.service;
        EXPECT_FALSE(answered(rig, [&](auto a) { s.reportScore("kills", 3, a); })) << "signed out";
        ASSERT_TRUE(rig.signIn());
        EXPECT_TRUE(s.isAuthenticated());
        EXPECT_TRUE(answered(rig, [&](auto a) { s.reportScore("kills", 7, a); }));
        // Lower than the 7 before it: the report is accepted, yet the stored score stays at 7.
        EXPECT_TRUE(answered(rig, [&](auto a) { s.reportScore("kills", 4, a); }));
        EXPECT_TRUE(answered(rig, [&](auto a) { s.incrementAchievement("hunter", 20, a); }));
        // 20 + 20 would be 40; the count is held at 25, which also unlocks the achievement.
        EXPECT_TRUE(answered(rig, [&](auto a) { s.incrementAchievement("hunter", 20, a); }));
        EXPECT_TRUE(answered(rig, [&](auto a) { s.reportProgress("pioneer", 100, a); }));
    }
    LocalGamesRig again(dir.path, kBoards, kAchievements);
    ASSERT_TRUE(again.signIn());
    engine::PlayerScore score;
    again.service->loadPlayerScore("kills", [&](engine::PlayerScore p) { score = p; });
    // Reads the board that got no score, to see that it comes back without a value and not as 0.
    again.service->loadPlayerScore("days", [&](engine::PlayerScore p) {
        EXPECT_FALSE(p.score.has_value()) << "no score of the player's own on that board";
    });
    std::vector<AchievementState> states;
    again.service->loadAchievements(
        [&](GamesStatus, std::vector<AchievementState> st) { states = std::move(st); });
    again.deliver();
    EXPECT_EQ(score.score, 7) << "the best score is kept";
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0].unlocked);
    EXPECT_EQ(states[1].currentSteps, 25) << "steps stop at the total";
    EXPECT_TRUE(states[1].unlocked);
    EXPECT_DOUBLE_EQ(states[1].percentCompleted(), 100.0);
}

TEST(LocalGamesService, refusesWhatTheAccountDoesNotDefine) {
    TempFolder dir;
    LocalGamesRig rig(dir.path, kBoards, kAchievements);
    ASSERT_TRUE(rig.signIn());
    auto& s = *rig.service;
    // The rig is signed in, so a refusal here comes from the arguments and not from a missing
    // sign-in.
    struct Case {
        const char* what;
        std::function<void(std::function<void(bool)>)> call;
    } cases[] = {
        {"unknown board", [&](auto a) { s.reportScore("builds", 1, a); }},
        {"unknown achievement", [&](auto a) { s.incrementAchievement("shooter", 1, a); }},
        {"no steps", [&](auto a) { s.incrementAchievement("hunter", 0, a); }},
        {"steps on a one-shot", [&](auto a) { s.incrementAchievement("pioneer", 1, a); }},
        {"not a number", [&](auto a) { s.reportProgress("pioneer", std::nan(""), a); }},
    };
    for (auto& c : cases)
        EXPECT_FALSE(answered(rig, c.call)) << c.what;
}

TEST(LocalGamesService, withoutAnAccountSignInFailsAndARefusedRecordIsKeptAside) {
    TempFolder dir;
    QuietLog quiet;
    {
        engine::LocalGamesServiceConfig c;
        c.folder = dir.path;
        // With no account there is nothing to sign in to, and authenticate has to answer false
        // instead of staying silent.
        c.accountAvailable = false;
        c.background = [](auto t) { t(); };
        std::vector<std::function<void()>> q;
        c.toMain = [&](auto t) { q.push_back(std::move(t)); };
        engine::LocalGamesService s(c);
        // Starts as true, so the check below fails if no answer comes.
        bool result = true;
        s.authenticate([&](bool ok) { result = ok; });
        for (auto& t : q)
            t();
        EXPECT_FALSE(result);
        EXPECT_FALSE(s.isAuthenticated());
    }
    // Three ways to be refused: not XML, too long at 300 << 10 = 307,200 bytes, and steps that are
    // not a number.
    const std::string bad[] = {"garbage", std::string(300 << 10, '<'),
                               "<player><achievement id='hunter' steps='x'/></player>"};
    for (const std::string& text : bad) {
        write(dir.path / "player.xml", text);
        LocalGamesRig rig(dir.path, kBoards, kAchievements);
        // A refused record does not block the sign-in; the player starts without it. From the
        // second round on the refused file can be left from the round before, so the missing
        // player.xml is what shows that this record was moved.
        EXPECT_TRUE(rig.signIn());
        EXPECT_TRUE(fs::exists(dir.path / "player.refused.xml"));
        EXPECT_FALSE(fs::exists(dir.path / "player.xml"));
    }
    // Out-of-range steps are held inside the achievement's range.
    write(dir.path / "player.xml",
          "<player><achievement id='hunter' steps='9000'/><score id='x' value='1'/></player>");
    // The record also names a score for a board that is not defined. The steps read below show
    // that this does not get the whole record refused.
    LocalGamesRig rig(dir.path, kBoards, kAchievements);
    ASSERT_TRUE(rig.signIn());
    rig.service->loadAchievements([](GamesStatus, std::vector<AchievementState> st) {
        EXPECT_EQ(st[1].currentSteps, 25);
        EXPECT_TRUE(st[1].unlocked);
    });
    rig.deliver();
}

TEST(LocalGamesService, aSavedGameRoundTripsWithItsMetadataAndCover) {
    TempFolder dir;
    LocalGamesRig rig(dir.path);
    ASSERT_TRUE(rig.signIn());
    Opened fresh = open(rig, "Save0_a");
    ASSERT_EQ(fresh.status, GamesStatus::Success);
    EXPECT_TRUE(fresh.game.isOpen());
    // A game that was opened but not written reads as Success with no data, which differs from a
    // failure to read.
    EXPECT_EQ(read(rig, fresh.game), std::make_pair(GamesStatus::Success, std::string())) << "never written";

    SavedGameUpdate u = played(90, "Save0_a at noon");
    u.coverPng = std::string("\x89PNG", 4);
    // The length is given because the data holds a zero byte: 4 + 1 + 5 = 10. Without it the
    // string would end after "slot".
    Opened written = commit(rig, fresh.game, u, std::string("slot\0bytes", 10));
    ASSERT_EQ(written.status, GamesStatus::Success);
    EXPECT_EQ(commit(rig, fresh.game, played(1), "x").status, GamesStatus::NotOpen) << "a commit closes it";

    // The clock moves on after the commit, so the time checked below must be that of the commit
    // and not of the second open.
    rig.now += 60;
    Opened again = open(rig, "Save0_a");
    EXPECT_EQ(again.game.description, "Save0_a at noon");
    EXPECT_DOUBLE_EQ(again.game.playedSeconds, 90);
    EXPECT_EQ(again.game.lastModifiedUnix, 1767268800);
    ASSERT_TRUE(again.game.coverImageUrl.starts_with("file://"));
    EXPECT_TRUE(fs::exists(again.game.coverImageUrl.substr(7)));
    EXPECT_EQ(read(rig, again.game).second, std::string("slot\0bytes", 10));

    // A commit without a new cover keeps the one before; the old copy's files go.
    Opened next = commit(rig, again.game, played(120), "newer");
    EXPECT_TRUE(fs::exists(next.game.coverImageUrl.substr(7)));
    EXPECT_FALSE(fs::exists(again.game.coverImageUrl.substr(7)));
    EXPECT_EQ(read(rig, open(rig, "Save0_a").game).second, "newer");

    // Everything but the handle is genuine, so the lookup must go by the handle and not by the
    // name.
    SavedGameMetadata forged = next.game;
    forged.handle = 999;
    EXPECT_EQ(read(rig, forged).first, GamesStatus::NotOpen);
}

TEST(LocalGamesService, conflictingCopiesFromTwoDevicesResolveToTheLongestPlayTime) {
    // In the last case the tablet saves 5 s later but with 50 s played against 100, so the two
    // policies would choose different winners.
    struct Case {
        double first, second;
        ConflictPolicy policy;
        const char* winner;
    } cases[] = {
        {100, 50, ConflictPolicy::LongestPlaytime, "first"},
        {50, 100, ConflictPolicy::LongestPlaytime, "second"},
        {100, 50, ConflictPolicy::MostRecentlySaved, "second"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        // Two services on one folder stand for two devices, each with its own handles and clock.
        LocalGamesRig phone(dir.path), tablet(dir.path);
        ASSERT_TRUE(phone.signIn() && tablet.signIn());
        Opened base = open(phone, "g");
        commit(phone, base.game, played(10), "base");
        // Both open the base copy before either commits. Once the phone has written, the tablet's
        // handle refers to an older copy, which is what makes the conflict.
        Opened onPhone = open(phone, "g"), onTablet = open(tablet, "g");
        commit(phone, onPhone.game, played(c.first), "first");
        tablet.now += 5;
        EXPECT_EQ(commit(tablet, onTablet.game, played(c.second), "second").status, GamesStatus::Success)
            << "the later write on a stale copy is kept as a conflict";
        Opened resolved = open(phone, "g", c.policy);
        EXPECT_EQ(read(phone, resolved.game).second, c.winner) << c.first << " vs " << c.second;
        // Opening with a policy settles the conflict on disk too, so the folder is back to two
        // files.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "saved"), fs::directory_iterator()), 2)
            << "the record and the winner's data; the loser is gone";
    }
}

TEST(LocalGamesService, itsOwnFilesAndOversizedInputAreRefusedWithoutHarm) {
    TempFolder dir;
    QuietLog quiet;
    LocalGamesRig rig(dir.path);
    ASSERT_TRUE(rig.signIn());
    const fs::path record = dir.path / "saved" / "67.xml"; // the file of the game named "g"
    // Nine copies with distinct ids, all below next and with valid play times, so their number is
    // what sets this record apart.
    const std::string copies9 = [] {
        std::string s = "<saved_game name='g' next='20'>";
        for (int i = 1; i <= 9; ++i)
            s += "<copy id='" + std::to_string(i) + "' played='1'/>";
        return s + "</saved_game>";
    }();
    // In order: no XML, another game's name, negative play time, an id used twice, an id of 7
    // although next is 2, too many copies, and a valid record behind 70 << 10 = 71,680 blanks.
    const std::string records[] = {
        "not xml at all",
        "<saved_game name='h' next='2'><copy id='1'/></saved_game>",
        "<saved_game name='g' next='2'><copy id='1' played='-5'/></saved_game>",
        "<saved_game name='g' next='2'><copy id='1'/><copy id='1'/></saved_game>",
        "<saved_game name='g' next='2'><copy id='7'/></saved_game>",
        copies9,
        std::string(70 << 10, ' ') + "<saved_game name='g'/>",
    };
    for (const std::string& text : records) {
        write(record, text);
        EXPECT_EQ(open(rig, "g").status, GamesStatus::Failed) << text.substr(0, 60);
        // The picker is closed at once; it is shown just to see which games it was given.
        rig.pickerChoice = SavedGamesPickerChoice{SavedGamesPickerChoice::Kind::Closed};
        rig.service->showSavedGamesPicker({}, [](auto, auto) {});
        rig.deliver();
        EXPECT_TRUE(rig.listed.empty()) << "a refused record is not listed";
    }
    fs::remove(record);
    // Refused names: empty, 101 characters long, and one with a line break.
    for (const std::string& name : {std::string(), std::string(101, 'n'), std::string("a\nb")})
        EXPECT_EQ(open(rig, name).status, GamesStatus::BadInput);

    Opened g = open(rig, "g");
    // One byte over 16 MiB: 16,777,216 + 1.
    EXPECT_EQ(commit(rig, g.game, played(1), std::string((16 << 20) + 1, 'x')).status, GamesStatus::TooLarge);
    // Opened anew before each commit, so that a closed handle cannot answer NotOpen in place of
    // the status being tested.
    g = open(rig, "g");
    EXPECT_EQ(commit(rig, g.game, played(-1), "x").status, GamesStatus::BadInput);
    g = open(rig, "g");
    ASSERT_EQ(commit(rig, g.game, played(1), "ok").status, GamesStatus::Success);
    g = open(rig, "g");
    // Removed after the open, so the handle is valid and it is the read itself that meets the
    // missing file.
    fs::remove(dir.path / "saved" / "67.1.bin");
    EXPECT_EQ(read(rig, g.game).first, GamesStatus::Failed) << "missing data is a failure, not an empty game";
}

TEST(LocalGamesService, thePickerListsTheNewestGamesAndAnswersOnce) {
    TempFolder dir;
    LocalGamesRig rig(dir.path);
    ASSERT_TRUE(rig.signIn());
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        // Each game is saved 10 s after the one before, so e is the newest and a the oldest.
        rig.now += 10;
        commit(rig, open(rig, name).game, played(1), name);
    }
    using Kind = SavedGamesPickerChoice::Kind;
    // Four games are asked for, so the list is e, d, c, b. Index 3 gives b; index 4 would be a,
    // but lies past the list and is refused. CreateNew is accepted only where creating was
    // allowed.
    struct Case {
        SavedGamesPickerChoice choice;
        bool allowCreate;
        GamesStatus status;
        const char* chosen; // "" for none
    } cases[] = {
        {{Kind::Chosen, 0}, false, GamesStatus::Success, "e"},
        {{Kind::Chosen, 3}, false, GamesStatus::Success, "b"},
        {{Kind::Chosen, 4}, false, GamesStatus::BadInput, ""},
        {{Kind::CreateNew}, true, GamesStatus::Success, ""},
        {{Kind::CreateNew}, false, GamesStatus::BadInput, ""},
        {{Kind::Closed}, true, GamesStatus::Cancelled, ""},
    };
    for (const Case& c : cases) {
        rig.pickerChoice = c.choice;
        GamesStatus status{};
        // Neither a name nor empty, so a callback that never ran is told apart from an answer
        // without a game.
        std::string chosen = "?";
        rig.service->showSavedGamesPicker({"Pick", 4, c.allowCreate, true},
                                          [&](GamesStatus s, std::optional<SavedGameMetadata> m) {
                                              status = s;
                                              chosen = m ? m->filename : "";
                                          });
        rig.deliver();
        EXPECT_EQ(rig.listed.size(), 4u);
        EXPECT_EQ(status, c.status) << c.chosen;
        EXPECT_EQ(chosen, c.chosen);
    }
    // With no choice set the picker stays open, and the test makes the choices itself through
    // pendingChoice.
    rig.pickerChoice.reset();
    int answers = 0;
    rig.service->showSavedGamesPicker({}, [&](auto, auto) { ++answers; });
    rig.deliver();
    rig.pendingChoice({Kind::Closed});
    // A second choice on a request already answered must be dropped, even though it differs from
    // the first.
    rig.pendingChoice({Kind::Chosen, 0});
    EXPECT_EQ(answers, 1);
}
