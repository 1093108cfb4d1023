#pragma once

#include "engine/objects/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GamesService;
}

/// The game's link to the games service: sign-in at start-up, per-install counters of the
/// player's progress kept in the stored settings, six leaderboards fed from them, and the
/// achievements they and the game's events earn. Everything is per install, not per slot.
/// The operations are static; the component only starts it and ticks the cloud saves.
class GPGSLogin : public engine::Component {
public:
    using RewardAction = std::function<void()>;
    /// The kinds of the building pieces standing within radius of a point (the island's registry).
    using BuildBlockLookup = std::function<std::vector<int>(float x, float y, float z, float radius)>;

    /// The service the game talks to (not owned); none: nothing signs in. Forgets requests in flight.
    static void Install(engine::GamesService* service);
    static engine::GamesService* Service();
    static void SetBuildBlockLookup(BuildBlockLookup lookup);

    /// Whether the player is signed in; asks the service each time.
    static bool authenticated();

    // Counters: the getter reads the stored key (absent reads 0); the setter stores, saves and
    // then reports the value to the service.
    static int Deads();
    static void Deads(int value);
    static int Kills();
    static void Kills(int value);
    static int Builds();
    static void Builds(int value);
    static int CraftItem();
    static void CraftItem(int value);
    static std::int64_t TimeM();
    static void TimeM(std::int64_t value);
    static int Day();
    static void Day(int value);
    static int LaunchGame();
    static void LaunchGame(int value);
    static int TameAnimals();
    static void TameAnimals(int value);
    static int TameAnimalsId();
    static void TameAnimalsId(int value);
    static int BuyItem();
    static void BuyItem(int value);
    static int ShootCount();
    static void ShootCount(int value);

    static void Init();
    static void Login();
    static void AuthenticateCallBack(bool ok);

    static void ShowLeaderboardUI();
    static void ShowAchivmentUI();
    void BtnShowLeaderboardUI() { ShowLeaderboardUI(); }
    void BtnShowAchivmentUI() { ShowAchivmentUI(); }

    /// A one-shot achievement, reported once per install.
    static void ReportProgress(const std::string& achievementId, const std::string& achievementName);
    /// A stepped achievement fed with the player's count; sends the steps not yet accepted, and
    /// runs the reward once per install, on the accepted increment that reaches maxStep.
    static void IncrementAchievement(const std::string& achievementId, float steps, float maxStep,
                                     const std::string& achievementName, RewardAction reward = {});

    // Game events.
    static void NewTameAnimals(int creatureKind);
    static void UpdateAchivmentResourcesTypeCount(int resourceKind, int count);
    static void UpdateAchivmentKillsTypeCount(int creatureKind, int kills);
    static void UpdateAchivmentCreateItem(const std::map<std::string, int>& crafted);
    static void UpdateAchivmentGetDamage();
    static void UpdateAchivmentBuilder(float x, float y, float z);
    static void UpdateAchivmentKillsThisBow();
    static void UpdateAchivmentSetSavePoint();

    static int GetCountCreateItem(const std::map<std::string, int>& crafted, const std::string& itemName,
                                  int cap);
    /// Whether every listed kind has at least one piece among `pieces`.
    static bool FindBlockIds(const std::vector<int>& pieces, const std::vector<int>& kinds);
    static bool FindBlockIds(const std::vector<int>& pieces, int kind) {
        return FindBlockIds(pieces, std::vector{kind});
    }

    // Rewards of the crystal collector levels.
    static void Collect5LayingEggsReward();
    static void Collect15LayingEggsReward();
    static void Collect30LayingEggsReward();
    static void Collect50LayingEggsReward();

    void Start() override;
    void Update() override;
};
