/*
 * Answers the game's player sound calls, choosing clips by what the player holds, whether they are
 * in water and how recently a hurt sound played. The first instance to wake installs itself for
 * both PlayerSounds and ItemSounds, and withdraws when destroyed. Some events go straight to play,
 * others through PlayRandom, and movement calls are passed on to a PlayerMoveSound. Build creates
 * the set under an inactive object, fills it from SoundBank and then activates it.
 */
#include "player/PlayerSound.h"

#include "player/MyPlayer.h"
#include "player/PlayerMoveSound.h"
#include "base/PlayerScene.h"

#include "base/ItemTemplate.h"

#include "core/MySound.h"
#include "core/SoundBank.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"

#include <initializer_list>

engine::Ref<PlayerSound> PlayerSound::s_instance;

namespace {

/// The kind of the item in the main hand: the right hand, else the two-handed slot.
std::optional<WeaponType> mainHandKind() {
    const PlayerItemsColection& items = MyPlayer::instance().items;
    const PlayerItemsTemplate* hand = items.GetItemInSlot(EquipedSlot::RightArm);
    if (!hand) hand = items.GetItemInSlot(EquipedSlot::BothArm);
    // An item without its itemInfo counts as an empty hand.
    if (!hand || !hand->itemInfo) return std::nullopt;
    return hand->itemInfo->type;
}

/// The right hand's kind only (the tool sounds ask for it).
std::optional<WeaponType> rightHandKind() {
    const PlayerItemsTemplate* hand = MyPlayer::instance().items.GetItemInSlot(EquipedSlot::RightArm);
    if (!hand || !hand->itemInfo) return std::nullopt;
    return hand->itemInfo->type;
}

void play(const engine::Ref<MySound>& s) {
    if (MySound* sound = s.get()) sound->play();
}

// One generator with a fixed seed serves every random choice here, so an added draw shifts the
// results of all later ones.
engine::Random& dice() {
    static engine::Random r(0x50a2d5);
    return r;
}

} // namespace

void PlayerSound::PlayRandom(MySound* sound) {
    if (!sound || sound->multipleSounds.empty()) return;
    // Relies on range leaving out its upper bound, since the size itself would be one past the
    // last clip.
    sound->playArray(dice().range(0, int(sound->multipleSounds.size())), 0);
}

void PlayerSound::random(const engine::Ref<MySound>& s) {
    PlayRandom(s.get());
}

bool PlayerSound::oneInFour() {
    // With the upper bound left out, the draw is 1 to 4 and one value of the four passes.
    return dice().range(1, 5) == 1;
}

void PlayerSound::Awake() {
    // A second instance leaves the first in place and installs nothing.
    if (s_instance) return;
    s_instance = this;
    PlayerSounds::Install(this);
    ItemSounds::Install(this);
}

void PlayerSound::OnDestroy() {
    // Only the installed instance may clear the hooks; otherwise destroying a spare one would
    // silence the player.
    if (s_instance.get() != this) return;
    s_instance.reset();
    PlayerSounds::Install(nullptr);
    ItemSounds::Install(nullptr);
}

void PlayerSound::Death() {
    play(sndPlayerDeath);
}
void PlayerSound::Eat() {
    play(sndEatItem);
}
void PlayerSound::Building() {
    play(sndSetBuilding);
}
void PlayerSound::CraftItem() {
    random(sndCraft);
}
void PlayerSound::DropItems() {
    play(sndDropItem);
}
void PlayerSound::DeleteItems() {
    play(sndDeleteItem);
}
void PlayerSound::TakeItem() {
    play(sndTakeItem);
}
void PlayerSound::BuyItem() {
    play(sndBuyItem);
}
void PlayerSound::Breakitem() {
    play(sndBreakitem);
}
void PlayerSound::ResourcesTake() {
    play(sndResourcesTake);
}
void PlayerSound::EatingDino() {
    play(sndEatingDino);
}
void PlayerSound::AttackBow() {
    random(sndAttacksBow);
}
void PlayerSound::SetRide(bool riding) {
    play(riding ? sndHorseback : sndFoot);
}
void PlayerSound::SwitchPetType(int stance) {
    // The stance is used directly as the clip's index, so the order of the pet stance clips in
    // Build matters.
    if (MySound* s = sndSwitchPlayerPetType.get()) s->playArray(stance, 0);
}

void PlayerSound::AttackAnimal() {
    // Whatever is in the main hand selects the weapon sound, even if it is not a weapon; only an
    // empty result gives the bare-hand one.
    random(mainHandKind() ? sndAttacksAnimalWeapon : sndAttacksAnimalHand);
}

void PlayerSound::EquipItem(WeaponType kind) {
    // Water overrides the item's kind: equipping there sounds like a swing in water.
    if (PlayerScene::Current().InWater()) return random(sndAttacksInWater);
    switch (kind) {
    case WeaponType::Axe:
    case WeaponType::Pick:
        return random(sndEquipItemAxe);
    case WeaponType::Lance:
    case WeaponType::Club:
        return random(sndEquipItemSpear);
    case WeaponType::Sword:
        return random(sndEquipItemSword);
    case WeaponType::Special:
        return random(sndEquipItemTorch);
    case WeaponType::Ammunition:
        return random(sndEquipItemArrow);
    default:
        return random(sndEquipItemArmor);
    }
}

void PlayerSound::Damage(float amount) {
    // Underwater hits skip the time limit below and do not restart it.
    if (PlayerScene::Current().InWater()) return random(sndUnderwaterDamage);
    const float now = float(engine().time().time());
    // Hurt sounds on land are kept more than a second apart, and Hunger shares this timer. After a
    // hit sounds at 10.0, one at 10.8 is silent and does not move the timer, so one at 11.2 is
    // heard.
    if (now - lastDamageRecvTime <= 1) return;
    random(amount > 50 ? sndGetDamageHeavy : sndGetDamage);
    lastDamageRecvTime = now;
}

void PlayerSound::Hunger() {
    // Drops about half of the calls, drawing 1 or 2, before the timer is looked at, so a dropped
    // call does not delay the next hurt sound.
    if (dice().range(1, 3) == 1) return;
    const float now = float(engine().time().time());
    if (now - lastDamageRecvTime <= 1) return;
    random(sndGetDamageHunger);
    lastDamageRecvTime = now;
}

void PlayerSound::ResourcesAction(WeaponType tool) {
    // An empty right hand never compares equal to a kind, so it gives the "other" sound, as does a
    // tool held in the two-handed slot. A tool value other than Pick or Axe is silent.
    const std::optional<WeaponType> right = rightHandKind();
    if (tool == WeaponType::Pick)
        random(right == WeaponType::Pick ? sndAttackStone : sndAttackOtherToStone);
    else if (tool == WeaponType::Axe)
        random(right == WeaponType::Axe ? sndAttackTree : sndAttackOtherToTree);
}

void PlayerSound::Attack() {
    if (PlayerScene::Current().InWater()) return random(sndAttacksInWater);
    const std::optional<WeaponType> hand = mainHandKind();
    // These point at the member references to avoid copying them. Every path that reaches the end
    // has set both, so they can be dereferenced without a check.
    const engine::Ref<MySound>* effort = nullptr;
    const engine::Ref<MySound>* swing = nullptr;
    if (!hand) {
        effort = &sndAttackEffortLight;
        swing = &sndAttacksHand;
    } else {
        switch (*hand) {
        case WeaponType::Axe:
        case WeaponType::Pick:
        case WeaponType::Sword:
        case WeaponType::Club:
            effort = &sndAttackEffortMedium;
            swing = &sndAttacksSword;
            break;
        case WeaponType::Lance:
            effort = &sndAttackEffortHeavy;
            swing = &sndAttacksSpear;
            break;
        default:
            return; // a bow, or nothing a swing sounds with
        }
    }
    // The effort voice joins about one swing in four, while the swing itself is asked for each
    // time.
    if (oneInFour()) random(*effort);
    random(*swing);
}

void PlayerSound::SwimDown() {
    play(sndSwimDown);
}
void PlayerSound::PlayIsGrounded(bool landed) {
    // Movement calls are dropped while no PlayerMoveSound is set.
    if (PlayerMoveSound* m = move.get()) m->PlayIsGrounded(landed);
}
void PlayerSound::SetIsMove(bool moving) {
    if (PlayerMoveSound* m = move.get()) m->SetIsMove(moving);
}
void PlayerSound::SetIsWalk(bool walking) {
    if (PlayerMoveSound* m = move.get()) m->SetIsWalk(walking);
}
void PlayerSound::SetOnWaterSwim(bool swimming) {
    if (PlayerMoveSound* m = move.get()) m->SetOnWaterSwim(swimming);
}
void PlayerSound::SetInWaterSwim(bool swimming) {
    if (PlayerMoveSound* m = move.get()) m->SetInWaterSwim(swimming);
}

namespace {

// Makes a child object with its own non-spatial source, so the sound does not depend on where the
// camera is. A clip the bank does not return is left out, which moves later clips down one index;
// with none found, PlayRandom does nothing.
engine::Ref<MySound> sound(engine::GameObject& set, const char* name,
                           std::initializer_list<const char*> clips) {
    engine::GameObject* o = set.engine().createObject(name, &set.transform());
    o->addComponent<engine::AudioSource>()->setSpatial(false);
    auto* s = o->addComponent<MySound>();
    for (const char* clip : clips)
        if (auto c = SoundBank::clip(clip)) s->multipleSounds.push_back(std::move(c));
    return s;
}

} // namespace

PlayerSound* PlayerSound::Build(engine::Engine& e, engine::Transform* parent,
                                ThirdPersonCharacter* character) {
    engine::GameObject* set = e.createObject("PlayerSound", parent);
    // The set is filled before it wakes, so it installs itself complete.
    set->setActive(false);
    auto* p = set->addComponent<PlayerSound>();
    p->sndCraft = sound(*set, "sndCraft", {"craft_1", "craft_2"});
    p->sndDropItem = sound(*set, "sndDropItem", {"drop_item"});
    p->sndTakeItem = sound(*set, "sndTakeItem", {"take_item"});
    p->sndDeleteItem = sound(*set, "sndDeleteItem", {"delete_item"});
    p->sndBreakitem = sound(*set, "sndBreakitem", {"break_item"});
    p->sndBuyItem = sound(*set, "sndBuyItem", {"buy_item"});
    p->sndEatItem = sound(*set, "sndEatItem", {"eat_item"});
    p->sndPlayerDeath = sound(*set, "sndPlayerDeath", {"player_death"});
    p->sndHorseback = sound(*set, "sndHorseback", {"horseback"});
    p->sndFoot = sound(*set, "sndFoot", {"foot"});
    p->sndSetBuilding = sound(*set, "sndSetBuilding", {"set_building"});
    p->sndEatingDino = sound(*set, "sndEatingDino", {"eating_dino"});
    // Listed in stance order, because SwitchPetType indexes this array.
    p->sndSwitchPlayerPetType =
        sound(*set, "sndSwitchPlayerPetType", {"pet_stance_0", "pet_stance_1", "pet_stance_2"});
    p->sndGetDamage = sound(*set, "sndGetDamage", {"hurt_1", "hurt_2"});
    p->sndGetDamageHeavy = sound(*set, "sndGetDamageHeavy", {"hurt_heavy"});
    p->sndGetDamageHunger = sound(*set, "sndGetDamageHunger", {"hurt_hunger"});
    p->sndUnderwaterDamage = sound(*set, "sndUnderwaterDamage", {"hurt_underwater"});
    p->sndSwimDown = sound(*set, "sndSwimDown", {"swim_down"});
    p->sndResourcesTake = sound(*set, "sndResourcesTake", {"resources_take"});
    p->sndAttackTree = sound(*set, "sndAttackTree", {"hit_tree"});
    p->sndAttackOtherToTree = sound(*set, "sndAttackOtherToTree", {"hit_other_tree"});
    p->sndAttackStone = sound(*set, "sndAttackStone", {"hit_stone"});
    p->sndAttackOtherToStone = sound(*set, "sndAttackOtherToStone", {"hit_other_stone"});
    p->sndAttacksHand = sound(*set, "sndAttacksHand", {"swing_hand_1", "swing_hand_2"});
    p->sndAttacksSpear = sound(*set, "sndAttacksSpear", {"swing_spear_1", "swing_spear_2"});
    p->sndAttacksSword = sound(*set, "sndAttacksSword", {"swing_sword_1", "swing_sword_2"});
    p->sndAttacksBow = sound(*set, "sndAttacksBow", {"shot_bow_1", "shot_bow_2"});
    p->sndAttacksInWater = sound(*set, "sndAttacksInWater", {"swing_water"});
    p->sndAttackEffortLight = sound(*set, "sndAttackEffortLight", {"effort_light"});
    p->sndAttackEffortMedium = sound(*set, "sndAttackEffortMedium", {"effort_medium"});
    p->sndAttackEffortHeavy = sound(*set, "sndAttackEffortHeavy", {"effort_heavy"});
    p->sndAttacksAnimalWeapon = sound(*set, "sndAttacksAnimalWeapon", {"hit_animal_weapon"});
    p->sndAttacksAnimalHand = sound(*set, "sndAttacksAnimalHand", {"hit_animal_hand"});
    p->sndEquipItemArmor = sound(*set, "sndEquipItemArmor", {"equip_armor"});
    p->sndEquipItemArrow = sound(*set, "sndEquipItemArrow", {"equip_arrow"});
    p->sndEquipItemAxe = sound(*set, "sndEquipItemAxe", {"equip_axe"});
    p->sndEquipItemSpear = sound(*set, "sndEquipItemSpear", {"equip_spear"});
    p->sndEquipItemSword = sound(*set, "sndEquipItemSword", {"equip_sword"});
    p->sndEquipItemTorch = sound(*set, "sndEquipItemTorch", {"equip_torch"});

    // Sits on the same inactive object, so its character and sounds are also in place before the
    // set is activated.
    auto* m = set->addComponent<PlayerMoveSound>();
    m->character = character;
    m->sndJump = sound(*set, "sndJump", {"jump"});
    m->sndLand = sound(*set, "sndLand", {"land"});
    m->sndInWater = sound(*set, "sndInWater", {"swim_under_1", "swim_under_2"});
    m->sndOnWater = sound(*set, "sndOnWater", {"swim_surface_1", "swim_surface_2"});
    m->sndStep = sound(*set, "sndStep", {"footstep_1", "footstep_2", "footstep_3"});
    p->move = m;
    // Must stay after all the assignments above. If another instance is already installed, this
    // one is still returned but does not replace it.
    set->setActive(true);
    return p;
}
