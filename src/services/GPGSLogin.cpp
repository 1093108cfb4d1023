/*
 * Keeps the player's progress counters in the settings and passes them on to the games service as
 * scores and achievements. For each counter the overload without an argument reads the stored
 * value, and the one with a value stores it first and then reports it, so the local count advances
 * even when nobody is signed in. Start leads through Init and Login to AuthenticateCallBack, which
 * on a first sign-in also pulls the account's progress back into the counters. The game's events
 * enter through the Update and New methods and end in ReportProgress for one-shot achievements or
 * IncrementAchievement for stepped ones.
 */
#include "services/GPGSLogin.h"

#include "core/BuildSettings.h"
#include "core/MyDebug.h"
#include "core/PlayerPrefsX.h"
#include "core/RewardPayout.h"
#include "core/SystemEvents.h"
#include "core/WorldEvents.h"
#include "services/GPGSIds.h"
#include "services/GPGSSave.h"

#include "engine/app/Engine.h"
#include "engine/services/GamesService.h"
#include "engine/settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace {

using Board = GPGSIds::Leaderboard;

// Not owned: whoever installs the service must keep it alive until another one, or null, is
// installed.
engine::GamesService* g_service = nullptr;
GPGSLogin::BuildBlockLookup g_buildBlocks;

// A stepped achievement has at most one increment in flight; a feed that arrives meanwhile is
// kept (the highest count wins) and sent when the answer is in, so two answers can never both
// reach the goal and pay its reward twice.
struct Feed {
    float steps = 0;
    float maxStep = 0;
    std::string name;
    GPGSLogin::RewardAction reward;
};
// Ids of achievements whose increment has not been answered yet, and below them the one feed kept
// back for each.
std::set<std::string> g_inFlight;
std::map<std::string, Feed> g_waiting;

// Null while no engine is running. The helpers below then read 0 and drop writes.
engine::SettingsStore* store() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->settings() : nullptr;
}
int getInt(const char* key) {
    engine::SettingsStore* s = store();
    return s ? s->getInt(key, 0) : 0;
}
// Saves at once, so a counter change is not lost if the game is killed soon after.
void setInt(const char* key, int value) {
    if (engine::SettingsStore* s = store()) {
        s->setInt(key, value);
        s->save();
    }
}

void debugLog(const std::string& line) {
    MyDebug::Log("GPGS: " + line);
}

// Service calls may throw; the game carries on without them.
template <class F> void guarded(const char* what, F&& call) {
    // This covers what is thrown during the call itself, not in an answer that the service
    // delivers later. A null service is no exception either, so callers check for it first.
    try {
        call();
    } catch (const std::exception& e) {
        debugLog(std::string(what) + " failed: " + e.what());
    } catch (...) {
        debugLog(std::string(what) + " failed");
    }
}

void reportScore(Board board, std::int64_t value) {
    if (!GPGSLogin::authenticated()) return;
    guarded("ReportScore", [&] { g_service->reportScore(GPGSIds::leaderboard(board), value, [](bool) {}); });
}

// The goal plays no part here: one-shot rows are reported as 100 percent done.
void report(int row) {
    const GPGSIds::Achievement& a = GPGSIds::row(row);
    GPGSLogin::ReportProgress(std::string(a.id), std::string(a.name));
}
// Here steps is the total reached so far, not the amount to add; IncrementAchievement works out
// the difference.
void increment(int row, float steps, GPGSLogin::RewardAction reward = {}) {
    const GPGSIds::Achievement& a = GPGSIds::row(row);
    GPGSLogin::IncrementAchievement(std::string(a.id), steps, float(a.goal), std::string(a.name),
                                    std::move(reward));
}

void pullScores() {
    struct Pull {
        Board board;
        void (*apply)(std::int64_t);
    };
    static const Pull pulls[] = {
        {Board::deaths, [](std::int64_t v) { GPGSLogin::Deads(int(v)); }},
        {Board::kills, [](std::int64_t v) { GPGSLogin::Kills(int(v)); }},
        {Board::builds, [](std::int64_t v) { GPGSLogin::Builds(int(v)); }},
        {Board::craftItems, [](std::int64_t v) { GPGSLogin::CraftItem(int(v)); }},
        {Board::minutes, [](std::int64_t v) { GPGSLogin::TimeM(std::int32_t(v)); }},
        {Board::days, [](std::int64_t v) { GPGSLogin::Day(int(v)); }},
    };
    // Each answer goes through the counter's setter, which stores the score and reports it again.
    // A failed answer, or one without a score, leaves the counter alone. The setter is captured by
    // value because the answer may come after the loop has moved on.
    for (const Pull& p : pulls)
        guarded("LoadScores", [&] {
            g_service->loadPlayerScore(GPGSIds::leaderboard(p.board),
                                       [apply = p.apply](engine::PlayerScore s) {
                                           if (s.status == engine::GamesStatus::Success && s.score)
                                               apply(*s.score);
                                       });
        });
}

void pullAchievements() {
    guarded("LoadAchievements", [] {
        g_service->loadAchievements(
            [](engine::GamesStatus status, std::vector<engine::AchievementState> states) {
                if (status != engine::GamesStatus::Success) return;
                for (const engine::AchievementState& a : states) {
                    // Integer division makes this 1 at 100 percent and 0 below it: 99 / 100 is 0.
                    // A finished row 17 thus lifts TameAnimals to at least 5 and a finished row 18
                    // lifts TameAnimalsId to at least 15, while partial progress changes nothing.
                    // The comparisons only ever raise a counter, so the order in which the states
                    // arrive does not matter.
                    const int whole = int(a.percentCompleted()) / 100;
                    if (a.id == GPGSIds::row(1).id && a.unlocked && GPGSLogin::LaunchGame() <= 0)
                        GPGSLogin::LaunchGame(1);
                    else if (a.id == GPGSIds::row(2).id && a.unlocked && GPGSLogin::LaunchGame() <= 1)
                        GPGSLogin::LaunchGame(2);
                    else if (a.id == GPGSIds::row(3).id && a.unlocked && GPGSLogin::TameAnimals() <= 0)
                        GPGSLogin::TameAnimals(1);
                    else if (a.id == GPGSIds::row(17).id && GPGSLogin::TameAnimals() < whole * 5)
                        GPGSLogin::TameAnimals(whole * 5);
                    else if (a.id == GPGSIds::row(18).id && GPGSLogin::TameAnimalsId() < whole * 15)
                        GPGSLogin::TameAnimalsId(whole * 15);
                    else if (a.id == GPGSIds::row(4).id && a.unlocked && GPGSLogin::BuyItem() <= 0)
                        GPGSLogin::BuyItem(1);
                }
            });
    });
}

void pay(int amount, const char* reason) {
    RewardPayout::Current().Pay(Currency(1) /* CRYSTAL_EGG */, amount, reason);
}

} // namespace

// Starts clean for the new service: an id left in flight by the former one, whose answer may never
// come, would hold back all later increments of that achievement. Null turns the reporting off
// while the counters go on counting.
void GPGSLogin::Install(engine::GamesService* service) {
    g_service = service;
    g_inFlight.clear();
    g_waiting.clear();
    GPGSSave::instance().Reset();
}

engine::GamesService* GPGSLogin::Service() {
    return g_service;
}

void GPGSLogin::SetBuildBlockLookup(BuildBlockLookup lookup) {
    g_buildBlocks = std::move(lookup);
}

bool GPGSLogin::authenticated() {
    return g_service && g_service->isAuthenticated();
}

// ------------------------------------------------------------------------------------------------
// Counters

int GPGSLogin::Deads() {
    return getInt("GPGSDeads");
}
void GPGSLogin::Deads(int value) {
    setInt("GPGSDeads", value);
    reportScore(Board::deaths, value);
}

int GPGSLogin::Kills() {
    return getInt("GPGSKills");
}
// Both achievements get the same total and each is cut to its own goal: 30 kills give row 12 its
// full 25 steps and row 13 30 of 50.
void GPGSLogin::Kills(int value) {
    setInt("GPGSKills", value);
    reportScore(Board::kills, value);
    increment(12, float(value));
    increment(13, float(value));
}

int GPGSLogin::Builds() {
    return getInt("GPGSBuilds");
}
void GPGSLogin::Builds(int value) {
    setInt("GPGSBuilds", value);
    reportScore(Board::builds, value);
}

int GPGSLogin::CraftItem() {
    return getInt("GPGSCraftItem");
}
void GPGSLogin::CraftItem(int value) {
    setInt("GPGSCraftItem", value);
    reportScore(Board::craftItems, value);
}

std::int64_t GPGSLogin::TimeM() {
    return PlayerPrefsX::GetLong("GPGSTimeM");
}
void GPGSLogin::TimeM(std::int64_t value) {
    PlayerPrefsX::SetLong("GPGSTimeM", value);
    if (engine::SettingsStore* s = store()) s->save();
    reportScore(Board::minutes, value);
}

int GPGSLogin::Day() {
    return getInt("GPGSDay");
}
// The goals are 5, 50 and 80 days, so day 60 completes rows 14 and 15 and brings row 16 to 60.
void GPGSLogin::Day(int value) {
    setInt("GPGSDay", value);
    reportScore(Board::days, value);
    increment(14, float(value));
    increment(15, float(value));
    increment(16, float(value));
}

int GPGSLogin::LaunchGame() {
    return getInt("GPGSLaunchGame");
}
// Counts successful sign-ins, as AuthenticateCallBack raises it. From 2 on both rows are reported
// each time; ReportProgress drops those already accepted.
void GPGSLogin::LaunchGame(int value) {
    setInt("GPGSLaunchGame", value);
    if (value > 0) report(1);
    if (value > 1) report(2);
}

int GPGSLogin::TameAnimals() {
    return getInt("GPGSTameAnimals");
}
// The first taming earns the one-shot row 3, and the same total feeds the five steps of row 17.
void GPGSLogin::TameAnimals(int value) {
    setInt("GPGSTameAnimals", value);
    if (value > 0) report(3);
    increment(17, float(value));
}

int GPGSLogin::TameAnimalsId() {
    return getInt("GPGSTameAnimalsId");
}
void GPGSLogin::TameAnimalsId(int value) {
    setInt("GPGSTameAnimalsId", value);
    increment(18, float(value));
}

int GPGSLogin::BuyItem() {
    return getInt("GPGSBuyItem");
}
void GPGSLogin::BuyItem(int value) {
    setInt("GPGSBuyItem", value);
    if (value > 0) report(4);
}

int GPGSLogin::ShootCount() {
    return getInt("GPGSShootCount");
}
void GPGSLogin::ShootCount(int value) {
    setInt("GPGSShootCount", value);
    increment(19, float(value));
}

// ------------------------------------------------------------------------------------------------
// Sign-in and screens

void GPGSLogin::Start() {
    if (BuildSettings::Market != TargetMarket::AMAZON) Init();
}

void GPGSLogin::Update() {
    GPGSSave::instance().CheckTimeout();
}

void GPGSLogin::Init() {
    if (!g_service) return;
    // The service's own request log is for developers only.
    guarded("Init", [] { g_service->setDebugLogging(BuildSettings::isDebug); });
    Login();
}

void GPGSLogin::Login() {
    if (!g_service) return;
    guarded("Login", [] { g_service->authenticate(&GPGSLogin::AuthenticateCallBack); });
}

void GPGSLogin::AuthenticateCallBack(bool ok) {
    debugLog(std::string("sign-in ") + (ok ? "succeeded" : "failed"));
    if (ok) {
        // The counter must be tested before it is raised below, since 0 marks the first successful
        // sign-in, the one time the account's progress is pulled. The raise reads the counter
        // afresh, because the pull may already have changed it.
        if (LaunchGame() == 0) {
            pullScores();
            pullAchievements();
        }
        LaunchGame(LaunchGame() + 1);
    }
    // Sent for failure as well as success, and after the counter has been raised.
    SystemEvents::GPGSLogin(ok);
}

void GPGSLogin::ShowLeaderboardUI() {
    // Without a sign-in the tap only starts one; the screen is not opened afterwards by itself, so
    // the player has to ask again.
    if (!authenticated()) return Login();
    WorldEvents::EventStartLoading();
    guarded("ShowLeaderboardUI", [] { g_service->showLeaderboards(); });
}

void GPGSLogin::ShowAchivmentUI() {
    if (!authenticated()) return Login();
    WorldEvents::EventStartLoading();
    guarded("ShowAchivmentUI", [] { g_service->showAchievements(); });
}

// ------------------------------------------------------------------------------------------------
// Achievements

void GPGSLogin::ReportProgress(const std::string& achievementId, const std::string& achievementName) {
    if (!authenticated()) return;
    const std::string key = "ReportProgress_" + achievementId;
    // The flag is set only once the service has accepted the report, so a failed one is sent again
    // at the next call and an accepted one is not repeated.
    if (PlayerPrefsX::GetBool(key)) return;
    guarded("ReportProgress", [&] {
        g_service->reportProgress(achievementId, 100.0, [key, achievementName](bool ok) {
            debugLog("ReportProgress " + achievementName + (ok ? " ok" : " failed"));
            if (!ok) return;
            PlayerPrefsX::SetBool(key, true);
            if (engine::SettingsStore* s = store()) s->save();
        });
    });
}

// Takes the total reached, cuts it to the goal and sends only the whole steps beyond what the
// service has accepted, which is stored per achievement. With 12 stored and a total of 30 for a
// goal of 25, it sends 13 and stores 25 once accepted. Nothing is sent or queued without a
// sign-in; as feeds are totals, the next one makes up for it.
void GPGSLogin::IncrementAchievement(const std::string& achievementId, float steps, float maxStep,
                                     const std::string& achievementName, RewardAction reward) {
    if (!authenticated()) return;
    steps = std::min(steps, maxStep);
    if (g_inFlight.count(achievementId)) {
        Feed& w = g_waiting[achievementId];
        // With 10 in flight, waiting feeds of 12 and then 11 leave 12. An equal count replaces the
        // older feed, together with its reward.
        if (steps >= w.steps) w = Feed{steps, maxStep, achievementName, std::move(reward)};
        return;
    }
    const std::string key = "IncrementAchievement_" + achievementId;
    engine::SettingsStore* s = store();
    if (!s) return;
    const float delta = std::trunc(steps - s->getFloat(key, 0));
    // Written as a negation so that a NaN is turned away too, along with totals that bring no
    // whole new step.
    if (!(delta >= 1)) return;
    // Must come before the call, as the service may answer from within it and the answer takes the
    // id out again.
    g_inFlight.insert(achievementId);
    auto answer = [achievementId, key, steps, maxStep, achievementName, reward](bool ok) {
        // Must come before the waiting feed is sent below, or that feed would find its own
        // achievement in flight and be queued again.
        g_inFlight.erase(achievementId);
        debugLog("IncrementAchievement " + achievementName + (ok ? " ok" : " failed"));
        if (ok) {
            if (engine::SettingsStore* st = store()) {
                // Exact equality is reliable, because min() returned maxStep itself for any total
                // at or above the goal. The second test reads what was stored before this answer,
                // so the reward belongs to the increment that crosses the goal.
                const bool reachesGoal = steps == maxStep && st->getFloat(key, 0) < maxStep;
                // The accepted steps are stored before the reward is paid: a crash in between
                // loses the reward at worst, and can never pay it twice.
                if (st->setFloat(key, steps) && st->save() && reachesGoal && reward) reward();
            }
        }
        if (auto it = g_waiting.find(achievementId); it != g_waiting.end()) {
            // Moved out and erased first, as the nested call may queue a new feed under the same
            // id. After an accepted 10 a waiting 12 sends 2; after a refused one it sends
            // everything since the last accepted count.
            Feed next = std::move(it->second);
            g_waiting.erase(it);
            IncrementAchievement(achievementId, next.steps, next.maxStep, next.name, std::move(next.reward));
        }
    };
    try {
        g_service->incrementAchievement(achievementId, int(delta), answer);
    } catch (...) {
        // No answer is expected after a throw, so the id is released here to let later feeds try
        // again.
        g_inFlight.erase(achievementId);
        debugLog("IncrementAchievement " + achievementName + " failed");
    }
}

// Every taming raises TameAnimals, but only a kind not yet in the stored list raises
// TameAnimalsId: kinds 3, 3 and 7 make 3 tamings and 2 kinds.
void GPGSLogin::NewTameAnimals(int creatureKind) {
    TameAnimals(TameAnimals() + 1);
    std::vector<int> kinds = PlayerPrefsX::GetIntArray("TameAnimalsID");
    if (std::find(kinds.begin(), kinds.end(), creatureKind) != kinds.end()) return;
    kinds.push_back(creatureKind);
    PlayerPrefsX::SetIntArray("TameAnimalsID", kinds);
    if (engine::SettingsStore* s = store()) s->save();
    TameAnimalsId(TameAnimalsId() + 1);
}

void GPGSLogin::UpdateAchivmentResourcesTypeCount(int resourceKind, int count) {
    debugLog("resources of kind " + std::to_string(resourceKind) + ": " + std::to_string(count));
    // Only kind 9 counts towards achievements. A count of 20 completes rows 20 and 21 (goals 5 and
    // 15) and brings rows 22 and 23 to 20 of 30 and 20 of 50; each reward is paid when its own row
    // is completed.
    if (resourceKind != 9) return;
    increment(20, float(count), &Collect5LayingEggsReward);
    increment(21, float(count), &Collect15LayingEggsReward);
    increment(22, float(count), &Collect30LayingEggsReward);
    increment(23, float(count), &Collect50LayingEggsReward);
}

void GPGSLogin::UpdateAchivmentKillsTypeCount(int creatureKind, int kills) {
    switch (creatureKind) {
    case 1006:
        return increment(24, float(kills));
    case 1009:
        return increment(25, float(kills));
    case 1010:
        return increment(26, float(kills));
    default:
        return;
    }
}

// The cap keeps one item from filling a goal shared by several; an item never crafted counts as 0.
int GPGSLogin::GetCountCreateItem(const std::map<std::string, int>& crafted, const std::string& itemName,
                                  int cap) {
    auto it = crafted.find(itemName);
    return it == crafted.end() ? 0 : std::min(it->second, cap);
}

// Row 27 needs one of each of three items: five torches and one campfire give 1 + 1 = 2 of 3. Row
// 28 adds at most 30 of each item towards 60, so 40 leaves and 10 berries give 40. Berries count
// again for row 29, there up to 80.
void GPGSLogin::UpdateAchivmentCreateItem(const std::map<std::string, int>& crafted) {
    auto has = [&](const char* name) { return crafted.count(name) > 0; };
    if (has("Torch") || has("Firecamp") || has("WallInteriorTorch"))
        increment(27,
                  float(GetCountCreateItem(crafted, "Torch", 1) + GetCountCreateItem(crafted, "Firecamp", 1) +
                        GetCountCreateItem(crafted, "WallInteriorTorch", 1)));
    if (has("Leaf") || has("Berries"))
        increment(
            28, float(GetCountCreateItem(crafted, "Leaf", 30) + GetCountCreateItem(crafted, "Berries", 30)));
    if (has("Berries")) increment(29, float(GetCountCreateItem(crafted, "Berries", 80)));
}

// True when each kind occurs at least once among the pieces, in any order; an empty list of kinds
// is also true.
bool GPGSLogin::FindBlockIds(const std::vector<int>& pieces, const std::vector<int>& kinds) {
    return std::all_of(kinds.begin(), kinds.end(),
                       [&](int k) { return std::find(pieces.begin(), pieces.end(), k) != pieces.end(); });
}

void GPGSLogin::UpdateAchivmentBuilder(float x, float y, float z) {
    if (!g_buildBlocks) return;
    const std::vector<int> pieces = g_buildBlocks(x, y, z, 200.0f);
    // Set a / b-c / d: a piece of kind a, one of the kinds b to c, and one of kind d.
    struct Set {
        int row, a, b, c, d;
    };
    static const Set sets[] = {
        {8, 2000100, 2000105, 2000107, 2000108},
        {9, 2000200, 2000205, 2000207, 2000208},
        {10, 2000400, 2000405, 2000407, 2000408},
        {11, 2000600, 2000605, 2000607, 2000608},
    };
    // Pieces 2000100, 2000106 and 2000108 complete the first set and report row 8; without the
    // 2000106, or another of the middle range, they would not. The sets are checked independently,
    // so one call can report several rows.
    for (const Set& s : sets) {
        bool middle = false;
        for (int k = s.b; k <= s.c && !middle; ++k)
            middle = FindBlockIds(pieces, k);
        if (FindBlockIds(pieces, std::vector{s.a, s.d}) && middle) report(s.row);
    }
}

void GPGSLogin::UpdateAchivmentGetDamage() {
    report(6);
}
void GPGSLogin::UpdateAchivmentKillsThisBow() {
    report(5);
}
void GPGSLogin::UpdateAchivmentSetSavePoint() {
    report(7);
}

// These four are handed to IncrementAchievement as rewards and run only after the service has
// accepted the final step and the settings have been saved.
void GPGSLogin::Collect5LayingEggsReward() {
    pay(2, "achievement_crystal_collector");
}
void GPGSLogin::Collect15LayingEggsReward() {
    pay(3, "achievement_crystal_collector__level_2");
}
void GPGSLogin::Collect30LayingEggsReward() {
    pay(5, "achievement_crystal_collector__level_3");
}
void GPGSLogin::Collect50LayingEggsReward() {
    pay(10, "achievement_crystal_collector__level_4");
}
