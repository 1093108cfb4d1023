#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// The island scene's battle flag: any attack between the player, the pet and a creature sets
/// it, with the battle music, and it clears 6 s of game time after the last one. Adverts hold
/// back while it is set.
class BattleDetector final : public engine::Component {
public:
    static constexpr float kBattleSeconds = 6;

    static BattleDetector* Instance() { return s_instance.get(); }
    /// Set while a battle runs; false without a detector in the scene.
    static bool InBattle() { return s_instance && s_instance->m_inBattle; }

    bool inBattle() const { return m_inBattle; }
    /// The player attacks a creature.
    void OnPlayerAttacking() { StartBattle(); }
    /// A creature bites the player.
    void OnNPCAttacking() { StartBattle(); }
    /// The pet bites.
    void OnPetAttacking() { StartBattle(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void StartBattle();

    bool m_inBattle = false;
    engine::InvokeHandle m_stop{};
    inline static engine::Ref<BattleDetector> s_instance;
};
