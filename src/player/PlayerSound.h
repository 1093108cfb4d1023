#pragma once

#include "base/ItemSounds.h"
#include "player/PlayerSounds.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class MySound;
class PlayerMoveSound;
class ThirdPersonCharacter;

namespace engine {
class Engine;
class Transform;
} // namespace engine

/// The player's sound set: what the hub, the character, the interface and the pet play when the
/// player does something audible. Each sound picks its set from the situation: in the water every
/// swing and every hurt sounds the same; on land the item in the main hand chooses. It installs
/// itself as the player's sounds while it lives; the moving sounds go to its PlayerMoveSound.
class PlayerSound : public engine::Component, public PlayerSounds, public ItemSounds {
public:
    static PlayerSound* instance() { return s_instance.get(); }

    engine::Ref<MySound> sndCraft, sndDropItem, sndTakeItem, sndDeleteItem, sndBreakitem, sndBuyItem,
        sndEatItem, sndPlayerDeath, sndHorseback, sndFoot, sndSetBuilding, sndEatingDino,
        sndSwitchPlayerPetType, sndGetDamage, sndGetDamageHeavy, sndGetDamageHunger, sndUnderwaterDamage,
        sndSwimDown, sndResourcesTake, sndAttackTree, sndAttackOtherToTree, sndAttackStone,
        sndAttackOtherToStone, sndAttacksHand, sndAttacksSpear, sndAttacksSword, sndAttacksBow,
        sndAttacksInWater, sndAttackEffortLight, sndAttackEffortMedium, sndAttackEffortHeavy,
        sndAttacksAnimalWeapon, sndAttacksAnimalHand, sndEquipItemArmor, sndEquipItemArrow, sndEquipItemAxe,
        sndEquipItemSpear, sndEquipItemSword, sndEquipItemTorch;
    engine::Ref<PlayerMoveSound> move;
    /// Game time of the last hurt sound; hurts closer than a second to it stay silent on land.
    float lastDamageRecvTime = -1000;

    // The player's sounds.
    void Death() override;
    void Eat() override;
    void Building() override;
    void CraftItem() override;
    void DropItems() override;
    void DeleteItems() override;
    void TakeItem() override;
    void BuyItem() override;
    void Attack() override;
    void AttackAnimal() override;
    void AttackBow() override;
    void ResourcesAction(WeaponType tool) override;
    void ResourcesTake() override;
    void SetRide(bool riding) override;
    void SwitchPetType(int stance) override;
    void EatingDino() override;
    void EquipItem(WeaponType kind) override;
    void Hunger() override;
    void Damage(float amount) override;
    void SwimDown() override;
    void PlayIsGrounded(bool landed) override;
    void SetIsMove(bool moving) override;
    void SetIsWalk(bool walking) override;
    void SetOnWaterSwim(bool swimming) override;
    void SetInWaterSwim(bool swimming) override;
    // The item sounds.
    void Breakitem() override;

    /// Plays a clip of the sound drawn from the sounds' own dice. Which clip sounds, and whether an
    /// effort sound comes with a swing, must not move the game's random stream: a run replays the
    /// same with sound or without.
    static void PlayRandom(MySound* sound);

    /// The sound set with its clips, and the moving sounds of the character, under parent.
    static PlayerSound* Build(engine::Engine& e, engine::Transform* parent, ThirdPersonCharacter* character);

    void Awake() override;
    void OnDestroy() override;

private:
    /// True one time in four.
    static bool oneInFour();
    static void random(const engine::Ref<MySound>& sound);
    static engine::Ref<PlayerSound> s_instance;
};
