/*
 * Drives the game's static sign-in, counter and achievement calls against a local games service
 * kept in a temporary game's data folder. A Game fixture installs a recorder in front of that
 * service, so a test can check which calls went out, what the service now holds and what the
 * settings store remembers. Requests only queue their answers, and nothing that depends on an
 * answer happens before the rig delivers it. Tests reach past the recorder, straight to the rig's
 * service, to prepare or read state without adding to the recorded calls. Listener counts, market,
 * debug flag and installed service are process-wide, so the fixture sets them up and puts them
 * back around each test.
 */
#include "services/GPGSLogin.h"
#include "core/RewardPayout.h"
#include "flow/GPGSBtn.h"
#include "services/GPGSIds.h"

#include "core/BuildSettings.h"
#include "core/Events.h"
#include "core/PlayerPrefsX.h"
#include "core/SystemEvents.h"
#include "core/WorldEvents.h"

#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "support/LocalGamesRig.h"
#include "support/RecordingGamesService.h"

#include <gtest/gtest.h>

namespace {

// Tests name an achievement by its row number. This string form goes into expected service calls
// and into settings keys such as "IncrementAchievement_" + id(12).
std::string id(int row) {
    return std::string(GPGSIds::row(row).id);
}
std::string board(GPGSIds::Leaderboard b) {
    return std::string(GPGSIds::leaderboard(b));
}

// Pays into a count and checks, at the moment of paying, that the reward's steps are already on
// disk, so that a crash during the payout could not pay a second time.
struct FakePayout final : RewardPayout {
    // Installed for exactly as long as the object lives. In a test it is declared after the Game,
    // so it is destroyed and uninstalled first, while the game's settings still exist.
    FakePayout() { RewardPayout::Install(this); }
    ~FakePayout() override { RewardPayout::Install(nullptr); }
    bool Pay(Currency currency, int amount, std::string_view reason) override {
        EXPECT_EQ(int(currency), 1) << "crystal eggs";
        // Looks for the reason among rows 20 to 23 by name. On a match, the stored steps must
        // already equal that row's goal; a reason that matches none of them is counted without
        // this check.
        for (int row = 20; row <= 23; ++row) {
            if (reason != GPGSIds::row(row).name) continue;
            EXPECT_EQ(engine::Engine::current()->settings().getFloat("IncrementAchievement_" + id(row)),
                      float(GPGSIds::row(row).goal))
                << "the steps are stored before the payout";
        }
        eggs += amount;
        ++payouts;
        return true;
    }
    int eggs = 0;
    int payouts = 0;
};

// Plain globals, because the listeners are free functions and have no object to write to.
// g_lastLogin means something only once g_logins is above zero.
int g_logins = 0;
bool g_lastLogin = false;
void onLogin(const EventGPGSLogin& e) {
    ++g_logins;
    g_lastLogin = e.authenticated;
}
int g_loadingShown = 0;
void onStartLoading(const EventStartLoading&) {
    ++g_loadingShown;
}

// A games service in the harness's data folder, seen through a recorder, installed for the game.
struct Game {
    // The order of these members matters: the rig needs the harness's data folder and the recorder
    // wraps the rig's service. Destruction runs the other way, so the recorder goes before what it
    // refers to.
    engine::testing::Harness h;
    LocalGamesRig rig{h.dataDir() / "games", GPGSIds::leaderboardIds(), GPGSIds::achievementDefinitions()};
    RecordingGamesService service{*rig.service};
    // Listeners left by an earlier test are dropped before these two are added, otherwise one
    // sign-in could be counted twice. The recorder is installed, not the rig's own service, so
    // that the game's calls are seen.
    Game() {
        Events::instance().ClearAllListeners();
        Events::instance().AddListener<EventGPGSLogin>(&onLogin);
        Events::instance().AddListener<EventStartLoading>(&onStartLoading);
        g_logins = 0;
        g_loadingShown = 0;
        GPGSLogin::Install(&service);
    }
    // This body runs before the members are destroyed, so the game lets go of the recorder while
    // it still exists. The market and debug flag go back to the values the other tests start from.
    ~Game() {
        GPGSLogin::Install(nullptr);
        GPGSLogin::SetBuildBlockLookup(nullptr);
        Events::instance().ClearAllListeners();
        BuildSettings::Market = TargetMarket::GOOGLE;
        BuildSettings::isDebug = false;
    }
    // Login only asks; the outcome sits in the rig until deliver runs. A test that calls Login
    // alone sees a game that is still signed out.
    void signIn() {
        GPGSLogin::Login();
        rig.deliver();
    }
    float stored(int row) { return h->settings().getFloat("IncrementAchievement_" + id(row)); }
    /// The steps the service holds for a row.
    int steps(int row) {
        // Stays -1 if the service does not list the row, which keeps that case apart from a row
        // with 0 steps. The callback writes to this local by reference, so the answers have to be
        // delivered before the function returns.
        int out = -1;
        rig.service->loadAchievements([&](engine::GamesStatus, std::vector<engine::AchievementState> st) {
            for (auto& a : st)
                if (a.id == id(row)) out = a.currentSteps;
        });
        rig.deliver();
        return out;
    }
};

} // namespace

TEST(GPGSLogin, theFirstSignInPullsScoresAndAchievementsOnceAndLaterOnesCountLaunches) {
    Game g;
    // What an earlier install of this player left with the service.
    ASSERT_TRUE(g.rig.signIn());
    // These calls bypass the recorder, so they leave data for the first sign-in to restore without
    // appearing among the calls checked later.
    g.rig.service->reportScore(board(GPGSIds::Leaderboard::kills), 12, [](bool) {});
    g.rig.service->reportScore(board(GPGSIds::Leaderboard::minutes), 5000000000LL, [](bool) {});
    g.rig.service->incrementAchievement(id(17), 5, [](bool) {});
    g.rig.service->incrementAchievement(id(18), 7, [](bool) {}); // not complete: restores nothing
    g.rig.service->reportProgress(id(4), 100, [](bool) {});
    g.rig.deliver();
    // Ends the session used for the preparation, so the game's own sign-in below starts from a
    // signed-out service.
    g.rig.service->signOut();

    g.signIn();
    EXPECT_EQ(g_logins, 1);
    EXPECT_TRUE(g_lastLogin);
    const std::vector<std::string> pulls = g.service.starting("load");
    // Seven pulls in a fixed order: scores come first, with deaths at the front and days sixth,
    // and the achievement list is last.
    ASSERT_EQ(pulls.size(), 7u);
    EXPECT_EQ(pulls[0], "loadPlayerScore " + board(GPGSIds::Leaderboard::deaths));
    EXPECT_EQ(pulls[5], "loadPlayerScore " + board(GPGSIds::Leaderboard::days));
    EXPECT_EQ(pulls[6], "loadAchievements");
    EXPECT_EQ(GPGSLogin::Kills(), 12);
    // Narrowing keeps the low 32 bits: 5000000000 - 4294967296 = 705032704, so that is the number
    // of minutes the game ends up with.
    EXPECT_EQ(GPGSLogin::TimeM(), std::int32_t(5000000000LL)) << "minutes come back as a 32-bit number";
    EXPECT_EQ(GPGSLogin::TameAnimals(), 5);
    EXPECT_EQ(GPGSLogin::TameAnimalsId(), 0);
    EXPECT_EQ(GPGSLogin::BuyItem(), 1);
    EXPECT_EQ(GPGSLogin::LaunchGame(), 1);
    // The launch count feeds these rows: the first launch marks row 1 as reported and leaves row 2
    // open, and the second launch below marks row 2.
    EXPECT_TRUE(PlayerPrefsX::GetBool("ReportProgress_" + id(1)));
    EXPECT_FALSE(PlayerPrefsX::GetBool("ReportProgress_" + id(2)));

    // Forgets the first sign-in's calls, so that any pull found after the second one must belong
    // to it.
    g.service.calls.clear();
    g.rig.service->signOut();
    g.signIn();
    EXPECT_TRUE(g.service.starting("load").empty()) << "pulled once per install";
    EXPECT_EQ(GPGSLogin::LaunchGame(), 2);
    EXPECT_TRUE(PlayerPrefsX::GetBool("ReportProgress_" + id(2)));
}

TEST(GPGSLogin, aFailedSignInOnlyTellsTheGameAndOnTheMarketWithoutTheServiceNothingSignsIn) {
    {
        Game g;
        engine::LocalGamesServiceConfig c;
        c.folder = g.h.dataDir() / "games";
        // Without an account the sign-in is answered with a failure. Background work runs at once
        // on the calling thread, while answers join the rig's own queue, so the deliver inside
        // signIn hands them out too.
        c.accountAvailable = false;
        c.background = [](auto t) { t(); };
        c.toMain = [&](auto t) { g.rig.answers.push_back(std::move(t)); };
        engine::LocalGamesService noAccount(c);
        GPGSLogin::Install(&noAccount);
        g.signIn();
        EXPECT_EQ(g_logins, 1);
        EXPECT_FALSE(g_lastLogin);
        // A launch is counted only by a successful sign-in, so the count is still zero here.
        EXPECT_EQ(GPGSLogin::LaunchGame(), 0);
        GPGSLogin::Kills(3);
        EXPECT_EQ(GPGSLogin::Kills(), 3) << "counted locally while signed out";
    }
    Game g;
    // Set before the components exist, so their start-up already sees this market. The recorder
    // stays installed, which means that an empty call list shows the market alone held the calls
    // back.
    BuildSettings::Market = TargetMarket::AMAZON;
    engine::GameObject* o = g.h->createObject("games");
    o->addComponent<GPGSLogin>();
    engine::GameObject* button = g.h->createObject("leaderboards button");
    button->addComponent<GPGSBtn>();
    g.h.frames(2);
    g.rig.deliver();
    EXPECT_TRUE(g.service.calls.empty());
    EXPECT_FALSE(button->activeSelf());
}

TEST(GPGSLogin, theServicesDebugLogIsOnOnlyInDebugBuilds) {
    for (bool debug : {false, true}) {
        Game g;
        // The flag has to be in place before the component starts, because the logging call is
        // expected as the very first one, ahead of the sign-in. No Login is called here: the
        // component signs in by itself.
        BuildSettings::isDebug = debug;
        g.h->createObject("games")->addComponent<GPGSLogin>();
        g.h.frames(2);
        g.rig.deliver();
        EXPECT_EQ(g.rig.service->debugLogging(), debug);
        EXPECT_EQ(g.service.calls.at(0), debug ? "setDebugLogging true" : "setDebugLogging false");
        EXPECT_TRUE(GPGSLogin::authenticated());
    }
}

TEST(GPGSLogin, steppedAchievementsSendOnlyTheStepsNotYetAcceptedUpToTheirGoal) {
    Game g;
    // The argument is the new total, not an amount to add. Row 12 has a goal of 25, so the totals
    // 10, 30 and 31 send 10, then 25 - 10 = 15, then nothing. Row 13 goes on to 31, and the
    // leaderboard score is not capped either.
    GPGSLogin::Kills(4); // signed out: counted, nothing sent
    EXPECT_TRUE(g.service.starting("increment").empty());
    g.signIn();
    GPGSLogin::Kills(10);
    g.rig.deliver();
    EXPECT_EQ(g.steps(12), 10) << "the whole difference once signed in";
    GPGSLogin::Kills(30);
    g.rig.deliver();
    GPGSLogin::Kills(31);
    g.rig.deliver();
    EXPECT_EQ(g.stored(12), 25);
    EXPECT_EQ(g.steps(12), 25);
    EXPECT_EQ(g.service.starting("incrementAchievement " + id(12)),
              (std::vector<std::string>{"incrementAchievement " + id(12) + " 10",
                                        "incrementAchievement " + id(12) + " 15"}));
    EXPECT_EQ(g.stored(13), 31);
    EXPECT_EQ(g.service.starting("reportScore " + board(GPGSIds::Leaderboard::kills)).back(),
              "reportScore " + board(GPGSIds::Leaderboard::kills) + " 31");
}

TEST(GPGSLogin, aCrystalRewardIsPaidOnceAfterItsStepsAreStored) {
    Game g;
    FakePayout payout;
    g.signIn();
    // Three gathers before the first answer arrives: one increment in flight, the latest count waits.
    GPGSLogin::UpdateAchivmentResourcesTypeCount(9, 4);
    // While the step count of 4 is unanswered, 6 replaces 5 as the waiting count. Once the answer
    // is in, row 20 sends only 5 - 4 = 1 up to its goal and pays 2 eggs, and row 21 sends 6 - 4 =
    // 2. One deliver covers both rounds.
    GPGSLogin::UpdateAchivmentResourcesTypeCount(9, 5);
    GPGSLogin::UpdateAchivmentResourcesTypeCount(9, 6);
    g.rig.deliver();
    EXPECT_EQ(payout.payouts, 1);
    EXPECT_EQ(payout.eggs, 2);
    EXPECT_EQ(g.steps(20), 5);
    EXPECT_EQ(g.stored(21), 6);

    g.service.refusing.insert("incrementAchievement");
    GPGSLogin::UpdateAchivmentResourcesTypeCount(9, 15);
    g.rig.deliver();
    EXPECT_EQ(payout.payouts, 1) << "a refused increment pays nothing and stores nothing";
    EXPECT_EQ(g.stored(21), 6);
    g.service.refusing.clear();
    // The refused count was not stored, so the same total is sent again and now pays 3 eggs.
    // Repeating it once more finds the steps already stored and must not pay twice.
    GPGSLogin::UpdateAchivmentResourcesTypeCount(9, 15);
    g.rig.deliver();
    GPGSLogin::UpdateAchivmentResourcesTypeCount(9, 15);
    GPGSLogin::UpdateAchivmentResourcesTypeCount(8, 100); // only kind 9 counts
    g.rig.deliver();
    EXPECT_EQ(payout.payouts, 2);
    EXPECT_EQ(payout.eggs, 2 + 3);
}

TEST(GPGSLogin, oneShotAchievementsAreReportedUntilTheServiceAcceptsThem) {
    Game g;
    GPGSLogin::UpdateAchivmentGetDamage(); // signed out
    EXPECT_TRUE(g.service.starting("reportProgress").empty());
    g.signIn();
    // The sign-in reports achievements of its own for the launch, so its calls are dropped before
    // the reports are counted.
    g.service.calls.clear();
    g.service.refusing.insert("reportProgress");
    GPGSLogin::UpdateAchivmentKillsThisBow();
    g.rig.deliver();
    EXPECT_FALSE(PlayerPrefsX::GetBool("ReportProgress_" + id(5)));
    g.service.refusing.clear();
    GPGSLogin::UpdateAchivmentKillsThisBow();
    g.rig.deliver();
    GPGSLogin::UpdateAchivmentKillsThisBow();
    g.rig.deliver();
    EXPECT_EQ(g.service.starting("reportProgress").size(), 2u) << "once refused, once accepted, then never";
    EXPECT_TRUE(PlayerPrefsX::GetBool("ReportProgress_" + id(5)));
}

TEST(GPGSLogin, gameEventsFeedTheirAchievements) {
    Game g;
    g.signIn();
    // Three tamings of two kinds: row 17 follows the total of 3, row 18 the 2 different ids. The
    // id list keeps each kind once, in the order first tamed.
    GPGSLogin::NewTameAnimals(1006);
    GPGSLogin::NewTameAnimals(1006);
    GPGSLogin::NewTameAnimals(1010);
    g.rig.deliver();
    EXPECT_EQ(GPGSLogin::TameAnimals(), 3);
    EXPECT_EQ(GPGSLogin::TameAnimalsId(), 2);
    EXPECT_EQ(PlayerPrefsX::GetIntArray("TameAnimalsID"), (std::vector<int>{1006, 1010}));
    EXPECT_EQ(g.steps(17), 3);
    EXPECT_EQ(g.steps(18), 2);

    GPGSLogin::UpdateAchivmentCreateItem({{"Leaf", 40}, {"Berries", 10}});
    GPGSLogin::UpdateAchivmentKillsTypeCount(1009, 4);
    GPGSLogin::UpdateAchivmentKillsTypeCount(1, 4);
    g.rig.deliver();
    EXPECT_EQ(g.steps(28), 40) << "30 leaves and 10 berries";
    EXPECT_EQ(g.steps(29), 10);
    EXPECT_EQ(g.steps(27), 0);
    EXPECT_EQ(g.steps(25), 4);
    // Five torches and one wall torch bring row 27 to 2, not 6.
    GPGSLogin::UpdateAchivmentCreateItem({{"Torch", 5}, {"WallInteriorTorch", 1}});
    g.rig.deliver();
    EXPECT_EQ(g.steps(27), 2);
}

TEST(GPGSLogin, buildingSetsAreMetByOnePieceOfEachPart) {
    struct Case {
        std::vector<int> pieces;
        std::vector<int> rows;
    } cases[] = {
        {{2000100, 2000106, 2000108}, {8}},
        {{2000100, 2000108}, {}},
        {{2000100, 2000104, 2000108}, {}},
        {{2000200, 2000207, 2000208, 2000600, 2000605, 2000608}, {9, 11}},
        {{2000400, 2000405, 2000407, 2000408, 2000409}, {10}},
    };
    for (const Case& c : cases) {
        // A new game for each case, because a row accepted in an earlier case would not be
        // reported again.
        Game g;
        g.signIn();
        // Starts at 0, so the final 200 also proves that the lookup was called.
        float radius = 0;
        GPGSLogin::SetBuildBlockLookup([&](float, float, float, float r) {
            radius = r;
            return c.pieces;
        });
        g.service.calls.clear();
        GPGSLogin::UpdateAchivmentBuilder(1, 2, 3);
        std::vector<std::string> want;
        for (int row : c.rows)
            want.push_back("reportProgress " + id(row));
        // No answers are delivered first: the reports go out during the call itself, and comparing
        // whole lists also catches an extra report or a wrong order.
        EXPECT_EQ(g.service.starting("reportProgress"), want);
        EXPECT_EQ(radius, 200);
    }
}

TEST(GPGSLogin, serviceScreensNeedASignInAndServiceFaultsAreSwallowed) {
    Game g;
    // A press while signed out is spent on signing in. The player has to press again to see the
    // screen, so the loading count stays at 0 here and reaches 2 only with the two presses that
    // follow.
    GPGSLogin::ShowLeaderboardUI();
    g.rig.deliver();
    EXPECT_EQ(g.service.calls.at(0), "authenticate") << "signs in";
    EXPECT_TRUE(g.service.starting("show").empty()) << "and shows nothing";
    EXPECT_EQ(g_loadingShown, 0);
    GPGSLogin::ShowAchivmentUI();
    GPGSLogin::ShowLeaderboardUI();
    EXPECT_EQ(g_loadingShown, 2);
    EXPECT_EQ(g.rig.screens, (std::vector<std::string>{"achievements", "leaderboards"}));

    // From here these calls throw instead of answering. The local count must still reach 40,
    // although nothing can be sent.
    g.service.throwing = {"reportScore", "incrementAchievement", "reportProgress"};
    GPGSLogin::Kills(40);
    GPGSLogin::UpdateAchivmentSetSavePoint();
    g.rig.deliver();
    EXPECT_EQ(GPGSLogin::Kills(), 40);
    g.service.throwing.clear();
    // If the failed increment were still marked as under way, this one would wait for an answer
    // that never comes. Instead row 12 is sent again and stored at its goal.
    GPGSLogin::Kills(41);
    g.rig.deliver();
    EXPECT_EQ(g.stored(12), 25) << "a fault leaves nothing stuck in flight";
}
