/*
 * Drives the built-in picker and board screens the way a player would, by paths and clicks, and
 * checks what the service hands back. A Screens fixture joins a harness, the screens and a local
 * games service over a temporary data folder. A request goes to the service, which calls the hooks
 * of the screens; the answer returns through a queue that runs when deliver is called. Tests
 * therefore have to deliver after a request before they read the answer or the finished rows.
 */
#include "engine/services/LocalGamesScreens.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/services/LocalGamesService.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <optional>

using namespace engine;

namespace {

// The order matters: the board lists kills as Row0 and days as Row1.
const std::vector<std::string> kBoards = {"kills", "days"};

// Keeps each focus change in order, so a repeated or missing notice shows up as a wrong length.
struct FocusLog : Component {
    std::vector<bool> changes;
    void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};

// The local service with its own screens; file work runs at once, answers wait until delivered.
struct Screens {
    // Declared first because ui is built from its engine, and so destroyed last, after the service
    // and the screens that use it.
    engine::testing::Harness h;
    std::deque<LocalGamesServiceConfig::Task> answers;
    std::unique_ptr<LocalGamesScreens> screens;
    std::unique_ptr<LocalGamesService> service;
    UiDriver ui{h.engine()};

    Screens() {
        Log::setStderr(false);
        UiSystem::of(h.engine()).setScreenSize({1280, 720});
        auto inline_ = [](LocalGamesServiceConfig::Task t) { t(); };
        auto queue = [this](LocalGamesServiceConfig::Task t) { answers.push_back(std::move(t)); };
        // The screens come before the service, because the service's config takes their picker and
        // screen hooks. The attach call below closes the circle by giving the screens the finished
        // service.
        screens = std::make_unique<LocalGamesScreens>(h.engine(), LocalGamesScreens::Config{inline_, queue});
        LocalGamesServiceConfig c;
        c.folder = h.dataDir() / "games";
        c.leaderboards = kBoards;
        c.achievements = {{"pioneer", 0}, {"hunter", 25}};
        c.background = inline_;
        c.toMain = queue;
        c.picker = screens->picker();
        c.showScreen = screens->screenHook();
        // A clock that stands still, so saved games carry the same time and the tests find rows by
        // name, not by place.
        c.nowUnix = [] { return std::int64_t(1767268800); };
        service = std::make_unique<LocalGamesService>(std::move(c));
        screens->attach(service.get(), kBoards);
        // Signs in and delivers the answer here, so each test starts with an authenticated service
        // and a laid-out interface.
        service->authenticate([](bool) {});
        deliver();
    }
    ~Screens() { Log::setStderr(true); }

    void deliver() {
        // A task can queue another, as the open answer in commit does, so the loop goes on until
        // the queue is empty. Each task is taken off the queue before it runs.
        while (!answers.empty()) {
            auto t = std::move(answers.front());
            answers.pop_front();
            t();
        }
        h.step(); // lays the screens out
    }
    // Opens and commits in one go: the commit needs the metadata that the open answer brings. The
    // lambda refers to the parameters of this call, which holds because deliver runs it before the
    // call returns.
    void commit(const std::string& name, double played, std::optional<std::string> cover = std::nullopt) {
        service->openSavedGame(name, ConflictPolicy::LongestPlaytime, [&](GamesStatus, SavedGameMetadata m) {
            SavedGameUpdate u;
            u.playedSeconds = played;
            u.description = name + " on the beach";
            u.coverPng = cover;
            service->commitUpdate(m, u, "data of " + name, [](auto, auto) {});
        });
        deliver();
    }
    std::string png() {
        std::ifstream in(h->assets().root() / "logo_cloud.png", std::ios::binary);
        // The default-made second iterator marks the end of the stream; a file that cannot be
        // opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    struct Answer {
        // Tells "no answer yet" (0) from an answer given twice (2), which the status alone could
        // not.
        int count = 0;
        GamesStatus status = GamesStatus::Failed;
        std::optional<SavedGameMetadata> game;
    };
    /// Opens the picker; the answer fills in as the player acts.
    std::shared_ptr<Answer> pick(bool allowCreate, bool allowDelete) {
        // Shared with the callback, because the answer comes after pick has returned, and in some
        // tests after the picker has been replaced.
        auto a = std::make_shared<Answer>();
        service->showSavedGamesPicker({"Pick a game", 5, allowCreate, allowDelete},
                                      [a](GamesStatus s, std::optional<SavedGameMetadata> g) {
                                          ++a->count;
                                          a->status = s;
                                          a->game = std::move(g);
                                      });
        deliver();
        return a;
    }
    /// The row of a game in the open picker, by its name; empty when not shown.
    std::string rowOf(const std::string& name) {
        // Looks at Game0 to Game7. A row must exist before it is asked for its state, and a hidden
        // row is passed over, since it can still carry an old name.
        for (int i = 0; i < 8; ++i) {
            std::string path = "GamesPicker/Panel/Scroll/Viewport/Content/Game" + std::to_string(i);
            if (ui.find(path) && ui.active(path) && ui.text(path + "/Name") == name) return path;
        }
        return {};
    }
};

} // namespace

// Both layouts build without a warning.
static void expectQuiet(const LogCapture& log) {
    // Fails for each line above or below Info, with the line's text as the message.
    for (const auto& line : log.lines())
        if (line.level != LogLevel::Info) ADD_FAILURE() << line.text;
}

TEST(LocalGamesScreens, thePickerShowsEachGameAndAnswersTheOneTapped) {
    Screens s;
    LogCapture log;
    s.commit("older", 3900, s.png());
    s.commit("newer", 59);
    auto answer = s.pick(false, false);
    ASSERT_TRUE(s.screens->pickerOpen());
    EXPECT_EQ(s.ui.text("GamesPicker/Panel/Title"), "Pick a game");
    EXPECT_FALSE(s.ui.active("GamesPicker/Panel/NewGame")) << "creating was not allowed";
    const std::string row = s.rowOf("older");
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(s.ui.text(row + "/Description"), "older on the beach");
    // 3900 s is 3600 + 300, so one hour and five minutes, with the minutes padded to two digits.
    EXPECT_EQ(s.ui.text(row + "/Played"), "1 h 05 min");
    EXPECT_FALSE(s.ui.active(row + "/Delete"));
    auto* cover = s.ui.find(row + "/Cover")->getComponent<UiImage>();
    ASSERT_NE(cover->sprite(), nullptr) << "the cover picture is shown";
    EXPECT_EQ(cover->sprite()->size, glm::vec2(64, 64));
    // A game committed without a cover still has its Cover object, but no sprite on it.
    EXPECT_EQ(s.ui.find(s.rowOf("newer") + "/Cover")->getComponent<UiImage>()->sprite(), nullptr);

    EXPECT_EQ(answer->count, 0) << "nothing until the player acts";
    ASSERT_TRUE(s.ui.click(row)) << s.ui.lastError();
    s.deliver();
    EXPECT_EQ(answer->count, 1);
    EXPECT_EQ(answer->status, GamesStatus::Success);
    ASSERT_TRUE(answer->game);
    EXPECT_EQ(answer->game->filename, "older");
    EXPECT_DOUBLE_EQ(answer->game->playedSeconds, 3900);
    EXPECT_FALSE(s.screens->pickerOpen());
    EXPECT_FALSE(s.ui.active("GamesPicker"));
    expectQuiet(log);
}

TEST(LocalGamesScreens, cancelNewGameAndAnEmptyListAnswerAsTheServiceSays) {
    struct Case {
        const char* button;
        bool allowCreate;
        GamesStatus status;
    } cases[] = {{"Cancel", false, GamesStatus::Cancelled},
                 {"Cancel", true, GamesStatus::Cancelled},
                 {"NewGame", true, GamesStatus::Success}};
    for (const Case& k : cases) {
        // A new fixture per case, so no game or open picker is carried over from the one before.
        Screens s;
        auto answer = s.pick(k.allowCreate, false);
        EXPECT_TRUE(s.ui.active("GamesPicker/Panel/Empty")) << "no games yet";
        EXPECT_EQ(s.ui.active("GamesPicker/Panel/NewGame"), k.allowCreate);
        ASSERT_TRUE(s.ui.click(std::string("GamesPicker/Panel/") + k.button)) << s.ui.lastError();
        s.deliver();
        EXPECT_EQ(answer->count, 1) << k.button;
        EXPECT_EQ(answer->status, k.status) << k.button;
        // NewGame also answers Success, so it is the missing game that tells a caller to create
        // one.
        EXPECT_FALSE(answer->game) << "cancel and create carry no game";
        EXPECT_FALSE(s.screens->pickerOpen());
    }
}

TEST(LocalGamesScreens, thePickerAnswersEachRequestOnce) {
    Screens s;
    s.commit("a", 10);
    auto first = s.pick(true, false);
    const std::string row = s.rowOf("a");
    ASSERT_FALSE(row.empty());
    auto second = s.pick(true, false); // the caller asks again while the first is open
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(first->status, GamesStatus::Cancelled) << "the replaced picker is closed, not left hanging";
    ASSERT_TRUE(s.screens->pickerOpen());

    ASSERT_TRUE(s.ui.click(s.rowOf("a"))) << s.ui.lastError();
    // Nothing is delivered between the two clicks, so the picker has to close on the first tap
    // itself and not when the answer is handed on.
    EXPECT_FALSE(s.ui.click("GamesPicker/Panel/Cancel")) << "the closed picker takes no second tap";
    s.deliver();
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->count, 1);
    EXPECT_EQ(second->game->filename, "a");

    auto third = s.pick(false, false);
    // Destroying the screens must still answer the open request, or the caller would wait forever.
    s.screens.reset(); // the screens go away with the picker open
    s.deliver();
    EXPECT_EQ(third->count, 1);
    EXPECT_EQ(third->status, GamesStatus::Cancelled);
    EXPECT_EQ(s.ui.find("GamesPicker"), nullptr) << "its buttons would call into the gone screens";
}

TEST(LocalGamesScreens, deletingAGameRemovesItsRowAndTheOthersStillAnswerThemselves) {
    Screens s;
    s.commit("first", 10);
    s.commit("second", 20);
    s.commit("third", 30);
    auto answer = s.pick(false, true);
    // The middle one of three is deleted, so a row has a neighbour on either side that could be
    // mixed up with it.
    const std::string doomed = s.rowOf("second");
    ASSERT_TRUE(s.ui.active(doomed + "/Delete"));
    ASSERT_TRUE(s.ui.click(doomed + "/Delete")) << s.ui.lastError();
    s.deliver();
    s.h.step();
    EXPECT_TRUE(s.rowOf("second").empty());
    EXPECT_EQ(answer->count, 0) << "deleting is not an answer";

    bool gone = false;
    // Opening a name that has no saved game makes a fresh one instead of failing, so deletion
    // shows as zero play time and no description; the deleted game had 20 s and a text.
    s.service->openSavedGame(
        "second", ConflictPolicy::LongestPlaytime,
        [&](GamesStatus, SavedGameMetadata m) { gone = m.playedSeconds == 0 && m.description.empty(); });
    s.deliver();
    EXPECT_TRUE(gone) << "the saved game itself is deleted";

    // The row is looked up again, as the list may have been filled anew after the deletion.
    ASSERT_TRUE(s.ui.click(s.rowOf("first"))) << s.ui.lastError();
    s.deliver();
    ASSERT_TRUE(answer->game);
    EXPECT_EQ(answer->game->filename, "first");
}

TEST(LocalGamesScreens, leaderboardsAndAchievementsShowThePlayersOwnValues) {
    Screens s;
    LogCapture log;
    // No score is reported for kills, so the board has one row with a value and one without.
    s.service->reportScore("days", 12, [](bool) {});
    s.service->incrementAchievement("hunter", 3, [](bool) {});
    s.service->reportProgress("pioneer", 100, [](bool) {});
    s.deliver();

    // Read before deliver, while the scores are still on their way and the rows hold a
    // placeholder.
    s.service->showLeaderboards();
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Title"), "Leaderboards");
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Scroll/Viewport/Content/Row0/Value"), "...")
        << "until the scores come";
    s.deliver();
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Scroll/Viewport/Content/Row0/Name"), "kills");
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Scroll/Viewport/Content/Row0/Value"), "-");
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Scroll/Viewport/Content/Row1/Value"), "12");

    // Opened over the leaderboards without closing them, so the same board has to be filled
    // afresh.
    s.service->showAchievements();
    s.deliver();
    s.h.step();
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Title"), "Achievements");
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Scroll/Viewport/Content/Row0/Name"), "pioneer");
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Scroll/Viewport/Content/Row0/Value"), "unlocked");
    EXPECT_EQ(s.ui.text("GamesBoard/Panel/Scroll/Viewport/Content/Row1/Value"), "3 / 25");
    // Two boards and two achievements: had the new rows been added to the old ones, Row2 would
    // exist and be active. Either absent or hidden is accepted.
    EXPECT_FALSE(s.ui.find("GamesBoard/Panel/Scroll/Viewport/Content/Row2") &&
                 s.ui.active("GamesBoard/Panel/Scroll/Viewport/Content/Row2"))
        << "the leaderboard rows are gone";

    ASSERT_TRUE(s.ui.click("GamesBoard/Panel/Close")) << s.ui.lastError();
    EXPECT_FALSE(s.screens->boardOpen());
    expectQuiet(log);
}

TEST(LocalGamesScreens, theGameLosesTheFocusWhileAScreenIsOpen) {
    Screens s;
    auto* focus = s.h->createObject("focus")->addComponent<FocusLog>();
    s.service->showAchievements();
    s.deliver();
    EXPECT_EQ(focus->changes, std::vector<bool>{false}) << "once, though the screen is filled twice";
    ASSERT_TRUE(s.ui.click("GamesBoard/Panel/Close"));
    auto answer = s.pick(false, false);
    ASSERT_TRUE(s.ui.click("GamesPicker/Panel/Cancel"));
    // One false and true pair for the board and one for the picker.
    EXPECT_EQ(focus->changes, (std::vector<bool>{false, true, false, true}));
    s.service->showLeaderboards();
    // The leaderboards are still open here, so the destruction has to give the focus back.
    s.screens.reset();
    EXPECT_EQ(focus->changes.back(), true) << "given back when the screens go";
}

TEST(LocalGamesScreens, coversAreReadBoundedAndOnlyFromFiles) {
    Screens s;
    const auto dir = s.h.dataDir();
    // Writes the bytes into the data folder and returns the file's URL, the form readCover takes.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return "file://" + (dir / name).string();
    };
    EXPECT_NE(LocalGamesScreens::readCover(write("ok.png", s.png())), nullptr);
    // Begins like a PNG but holds no picture, so a matching start is not enough.
    EXPECT_EQ(LocalGamesScreens::readCover(write("bad.png", "\x89PNG not really")), nullptr);
    // The valid picture followed by 2 << 20, or 2,097,152, more bytes: the same start that passed
    // above is now refused for its length.
    EXPECT_EQ(LocalGamesScreens::readCover(write("big.png", s.png() + std::string(2 << 20, 'x'))), nullptr);
    EXPECT_EQ(LocalGamesScreens::readCover("http://example.invalid/c.png"), nullptr);
    EXPECT_EQ(LocalGamesScreens::readCover("file://" + (dir / "missing.png").string()), nullptr);
}
