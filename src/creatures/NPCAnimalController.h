#pragma once

#include "creatures/AnimalController.h"

#include "core/TimedUpdate.h"

#include <optional>

class AnimalObject;
struct AttackAnimal;
struct EventPlayerDie;
struct EventAttackUniqueObject;

/// A wild creature's controller: every 0.1 s of game time it looks for a target in its zone and,
/// by the kind's AI, attacks, chases, flees toward its wander area, or with no target idles,
/// wanders or eats. The player's hits put it in battle: the first stuns it and makes it run.
class NPCAnimalController : public AnimalController {
public:
    static constexpr float kAiPeriod = 0.1f;
    static constexpr float kBattleSeconds = 3;
    static constexpr float kFirstHitStun = 2;

    glm::vec3 SpawnPoint{0};
    AnimalObject* animalObject = nullptr;
    bool inDanger = false;
    bool inBattle = false;
    float lastInBattleTimer = 0;
    AttackAnimal* attackAnimal = nullptr;
    bool behaviorSet = false;

    void SetTemplate(const NPCTemplate* npc) override;
    /// The spawn point becomes a mesh point within the wander radius, when there is one.
    void UpdateSpawnPoint();
    void UpdateInDanger();
    void MoveFromTarget(const glm::vec3& spawnPoint, std::int32_t uniqueId) override;
    void StartWander();
    virtual void SelectRandomAction();
    void OnAttack() override;
    void OnAttacked() override;
    void SelectStartBehavior() override;
    /// The AI step.
    void UpdateAI();
    /// Feeds the indicator panel from the viewer's position.
    void UpdateDinoIndicators(const glm::vec3& viewer);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Tick() override;
    void RandomAction();

private:
    void ActionPlayerDie(const EventPlayerDie&);
    void ActionAttackUniqueObject(const EventAttackUniqueObject& e);
    std::optional<TimedUpdate> m_aiUpdate;
};

/// The wild controller of a flyer: its random action may also take off.
class NPCFlyAnimalController final : public NPCAnimalController {
public:
    void SelectRandomAction() override;
    void SetFly();
};
