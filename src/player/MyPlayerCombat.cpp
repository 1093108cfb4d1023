// The hub's side of every hit: gathering, melee, projectiles and the pet on creatures, hits
// taken, and the wear of tools and armour.
#include "player/MyPlayer.h"

#include "base/AnimalsManager.h"
#include "base/PlayerPets.h"
#include "base/PlayerHud.h"
#include "base/TutorialController.h"
#include "base/PlayerScene.h"
#include "player/PlayerSounds.h"
#include "player/ThirdPersonCameraController.h"
#include "base/PlayerActionLog.h"
#include "base/IslandResources.h"
#include "base/ResourcesTemplate.h"
#include "base/UniqueObject.h"

#include "base/LootBonus.h"
#include "base/RouletteAwards.h"
#include "services/GamesServiceProgress.h"

#include "items/Balance.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// Name that action records carry when no item with itemInfo is in the main hand, see toolInHand.
constexpr const char* kFist = "Fist";
const std::vector<EquipedSlot> kHands = {EquipedSlot::BothArm, EquipedSlot::LeftArm, EquipedSlot::RightArm};

// Whole part toward zero, held to int32.
int whole(float v) {
    // NaN and the infinities become 0, since clamp would let NaN through and casting it to int is
    // undefined.
    if (!std::isfinite(v)) return 0;
    // The upper bound is the largest float below 2^31. INT32_MAX itself would round up to 2^31 as
    // a float and overflow the cast. For example 7.9 gives 7 and -7.9 gives -7.
    return int(std::clamp(std::trunc(v), -2147483648.0f, 2147483520.0f));
}

std::string currencyName(Currency c) {
    return std::string(enumName(c));
}

const ItemTemplate* itemNamed(std::string_view name) {
    auto table = ParseObjects::instance().items();
    return table ? table->GetTemplate(name) : nullptr;
}

/// The tool in the main hand as action records name it: bare hands are the "Fist".
struct Tool {
    std::string name = kFist;
    WeaponType type = WeaponType::Hand;
};

// Returns a copy of the name and type, so the result stays valid if the stack is later worn out
// and deleted.
Tool toolInHand(const PlayerItemsColection& items) {
    Tool t;
    if (const PlayerItemsTemplate* main = items.GetItemInMainArm(); main && main->itemInfo) {
        t.name = main->itemInfo->itemName;
        t.type = main->itemInfo->type;
    }
    return t;
}

PlayerAction record(PlayerAction::Kind kind, glm::vec3 at) {
    PlayerAction a;
    a.kind = kind;
    a.x = at.x;
    a.z = at.z;
    return a;
}

// Only the fields about the means are set here; what was obtained or destroyed must be filled in
// by the caller.
void withTool(PlayerAction& a, const Tool& tool) {
    a.with = tool.name;
    a.withKind = PlayerAction::With::Instrument;
    a.withType = static_cast<int>(tool.type);
}

void toast(const char* key, const char* icon = "") {
    WorldEvents::SystemMsg(Localization::GetText(key), icon);
}

// Null when the slot is empty. The pointer is to the live stack in the collection, so it must not
// be used after wear has deleted that stack.
PlayerItemsTemplate* firstIn(const PlayerItemsColection& items, EquipedSlot slot) {
    const auto found = items.GetItemsEqip({slot});
    return found.empty() ? nullptr : found.front();
}

} // namespace

bool MyPlayer::CanGatherTypeWithWeapon(WeaponType weaponType) const {
    const PlayerItemsTemplate* main = items.GetItemInMainArm();
    return main && main->itemInfo && main->itemInfo->type == weaponType;
}

bool MyPlayer::CanGatherWithWeapon(const ResourcesTemplate& resourcesTemplate) const {
    return CanGatherTypeWithWeapon(resourcesTemplate.type);
}

// Splits a bag into its two halves: money goes to the Balance, goods to the AddItem overload for
// item lists, which also receives ignoreProgress.
void MyPlayer::AddItem(const RouletteAwards& bag, bool ignoreProgress) {
    // Only goods with something in them are paid; an entry left without an amount pays nothing.
    std::vector<ShopTemplateActionsMoney> money;
    for (const auto& m : bag.moneys)
        if (m.amount > 0) money.push_back(m);
    std::vector<ShopTemplateActionsItems> goods;
    for (const auto& i : bag.items)
        if (i.amount > 0) goods.push_back(i);
    Balance::Add(&money);
    AddItem(&goods, ignoreProgress);
}

// One hit on a resource: work out the damage and which slots wear, let the island accept or refuse
// the hit, record the use, pay the loot, then check for despawn and wear the tools. The early
// returns come before any record, loot or wear, so a refused hit costs nothing.
void MyPlayer::ResourceGather(UniqueObject* uniqueObject, const ResourcesTemplate* resourcesTemplate) {
    if (!uniqueObject || !resourcesTemplate) return;
    const ResourcesTemplate& kind = *resourcesTemplate;
    std::vector<EquipedSlot> wearList;
    PlayerItemsTemplate* main = items.GetItemInMainArm();
    PlayerItemsTemplate* left = firstIn(items, EquipedSlot::LeftArm);
    const std::vector<PlayerItemsTemplate*> equipped = items.GetItemsEqip();
    auto ofType = [&](const PlayerItemsTemplate* s) {
        return s && s->itemInfo && s->itemInfo->type == kind.type;
    };

    // toolAttack is the attack of a matching main-hand tool alone, and stays 0 in the other
    // branches. damage is what the hit takes off.
    float toolAttack = 0, damage = 0;
    // A resource that does not count in hp takes exactly 1 per hit whatever is held, and wearList
    // stays empty, so no tool wears.
    if (kind.type_hp != ResourcesTypeHP::hp) {
        damage = 1;
    } else if (ofType(main)) {
        // The slot comes from the item's own template, so that a two-handed tool is found again
        // under BothArm when the wear is applied.
        wearList.push_back(main->itemInfo->slot == EquipedSlot::BothArm ? EquipedSlot::BothArm
                                                                        : EquipedSlot::RightArm);
        toolAttack = PlayerStats::GetStatFromItem(equipped, *main, StatEnum::ATTACK);
        damage = toolAttack;
        // A matching left-hand tool adds its attack to the damage but not to toolAttack. With 10
        // in the main hand and 5 in the left the damage is 15, yet a resource with minDamage 12
        // still refuses the hit.
        if (ofType(left)) {
            wearList.push_back(EquipedSlot::LeftArm);
            damage += PlayerStats::GetStatFromItem(equipped, *left, StatEnum::ATTACK);
        }
    } else {
        // No matching tool in the main hand: the player's total attack counts. If either hand
        // holds something it is scaled by the weapon factor k and cut to a whole number, so attack
        // 13 with k 0.5 gives 6. Empty hands use the attack unscaled and wear nothing.
        const int a = whole(stats.GetStatValue(StatEnum::ATTACK));
        if (main || left) {
            auto table = ParseObjects::instance().items();
            const float k = table ? table->Properties.GetK(ItemGlobalPropertiesListType::weapon) : 1.f;
            damage = float(whole(k * float(a)));
            wearList = kHands;
        } else {
            damage = float(a);
        }
    }
    // Since toolAttack is 0 without a matching main tool, a resource with any positive minDamage
    // can't be gathered by hand or with the wrong tool.
    if (kind.minDamage > toolAttack) {
        toast("#UseStrongerItem");
        return;
    }

    IslandResources& manager = IslandResources::Current();
    ResourcesTemplateAction* amount = manager.GetResourceCount(uniqueObject->uniqueId, kind);
    const float finalDamage = std::max(damage, 1.f);
    // DoAction must accept the hit before anything is recorded or paid. The later use of *amount
    // relies on this check too.
    if (!manager.DoAction(amount, kind.name, finalDamage)) return;

    const Tool tool = toolInHand(items);
    const glm::vec3 at = PlayerScene::Current().position();
    PlayerActionLog& log = PlayerActionLog::Current();
    PlayerAction use = record(PlayerAction::Kind::Use, at);
    use.what = tool.name;
    use.whatType = static_cast<int>(tool.type);
    use.from = PlayerAction::From::Resource;
    use.fromName = kind.name;
    log.AddActionDelayed(use);

    // Logs one obtained thing, with the resource as source and the held tool as means. The int
    // parameter amount hides the outer pointer of the same name inside this lambda.
    auto get = [&](std::string what, PlayerAction::What whatKind, int whatType, int amount) {
        PlayerAction a = record(PlayerAction::Kind::Get, at);
        a.what = std::move(what);
        a.whatKind = whatKind;
        a.whatType = whatType;
        a.amount = float(amount);
        a.from = PlayerAction::From::Resource;
        a.fromName = kind.name;
        withTool(a, tool);
        log.AddActionDelayed(a);
    };
    // This branch replaces the normal loot roll: while it applies, manager.Loot is not called and
    // the damage has no effect on what is given.
    if (tutorial.neadItem && tutorial.neadItem->count > 0 && kind.FindItem(tutorial.neadItem->name)) {
        // While the tutorial waits for an item this resource can give, each hit gives exactly one.
        const std::string name = tutorial.neadItem->name;
        get(name, PlayerAction::What::Item, static_cast<int>(WeaponType::Resource), 1);
        AddItem(std::vector<std::pair<std::string, int>>{{name, 1}}, false);
        // The name was copied and neadItem is tested again because AddItem runs in between;
        // nothing here relies on the goal still being set afterwards.
        if (tutorial.neadItem) {
            --tutorial.neadItem->count;
            TutorialController::Current().UpdateGoalSlider(tutorial.neadItem->count);
        }
    } else {
        const RouletteAwards bag = manager.Loot(kind, finalDamage);
        // Summed in 64 bits so that several large amounts can't overflow. When both sums are 0 the
        // hit gives nothing, and neither a record nor a call to AddItem is made.
        std::int64_t itemSum = 0, moneySum = 0;
        for (const auto& i : bag.items)
            itemSum += i.amount;
        for (const auto& m : bag.moneys)
            moneySum += m.amount;
        if (itemSum > 0 || moneySum > 0) {
            for (const auto& i : bag.items)
                if (i.amount > 0) {
                    // The table lookup only serves the record's type; an item name without a
                    // template is still logged, with type 0.
                    const ItemTemplate* t = itemNamed(i.name);
                    get(i.name, PlayerAction::What::Item, t ? static_cast<int>(t->type) : 0, i.amount);
                }
            for (const auto& m : bag.moneys)
                if (m.amount > 0) get(currencyName(m.currency), PlayerAction::What::Currency, 0, m.amount);
            AddItem(bag, false);
        }
    }

    // The despawn check comes after the loot, so the last hit pays too. The statistic counts
    // resources used up, not hits.
    if (manager.CheckDespawn(*uniqueObject, *amount, kind)) statistic.AddResources(uniqueObject->typeId);
    // Worn last, because wear can delete the tool and equip a spare; the records above must name
    // the tool that made the hit.
    if (!wearList.empty()) UpdateDurabilityWeapon(finalDamage, wearList);
}

// Melee hit by the player: both name arguments are empty, so AttackAnimals treats it as the
// player's own, and damage is raised to at least 1.
void MyPlayer::PlayerAttackAnimals(UniqueObject* uniqueObject) {
    const float damage = std::max(stats.GetStatValue(StatEnum::ATTACK), 1.f);
    AttackAnimals(uniqueObject, damage, "", "");
    UpdateDurabilityWeapon(damage, kHands);
}

// Entry for hits that arrive as a Transform with their damage already worked out. Objects not
// tagged "Animals" or without a UniqueObject are ignored, and no equipment wears on this path.
void MyPlayer::Attack(engine::Transform* attackedObject, float damage, const std::string& itemName,
                      const std::string& petName) {
    if (!attackedObject || attackedObject->gameObject().tag() != "Animals") return;
    if (auto* u = attackedObject->gameObject().getComponent<UniqueObject>())
        AttackAnimals(u, damage, itemName, petName);
}

// Shared by melee, projectiles and the pet. A petName makes the pet the one recorded as attacker;
// itemName is only handed on to the ledger. A hit on an object for which the ledger returns no
// animal ends without event, record or message.
void MyPlayer::AttackAnimals(UniqueObject* uniqueObject, float damage, const std::string& itemName,
                             const std::string& petName) {
    if (!uniqueObject) return;
    AnimalsManager& ledger = AnimalsManager::Current();
    AttackAnimal* animal = ledger.GetAnimal(uniqueObject->uniqueId, uniqueObject->typeId);
    if (!animal) return;
    Events::instance().Raise(EventAttackUniqueObject(uniqueObject));

    const Tool tool = toolInHand(items);
    const glm::vec3 at = PlayerScene::Current().position();
    PlayerActionLog& log = PlayerActionLog::Current();
    PlayerAction use = record(PlayerAction::Kind::Use, at);
    if (!petName.empty()) {
        use.what = petName;
    } else {
        use.what = tool.name;
        use.whatType = static_cast<int>(tool.type);
        // Only a hint to the player: the hit goes on with its full damage. Pets never trigger it,
        // as the check sits in the branch for an empty petName.
        if (tool.type == WeaponType::None || tool.type == WeaponType::Hand || tool.type == WeaponType::Axe ||
            tool.type == WeaponType::Pick)
            toast("#UseCombatWeapons", "WoodSword");
    }
    use.from = PlayerAction::From::Creature;
    use.fromName = animal->templateName;
    log.AddAction(use);

    const bool killed = ledger.Attack(animal, damage, itemName);
    // The kill removes the record; keep what the messages and records need.
    const AttackAnimal hurt = *animal;
    if (killed) {
        // Advances the hunting tutorial only from step 0 and only for this creature's template
        // name.
        if (tutorial.HuntQuestTutorialStep == 0 && hurt.templateName == "Litopterna")
            TutorialController::Current().NextStepHunt();
        PlayerAction kill = record(PlayerAction::Kind::Destruction, at);
        kill.what = hurt.templateName;
        kill.whatKind = PlayerAction::What::Creature;
        if (!petName.empty()) {
            kill.with = petName;
            kill.withKind = PlayerAction::With::Creature;
        } else {
            withTool(kill, tool);
        }
        log.AddAction(kill);
        statistic.AddKills(uniqueObject->typeId);
        // Loot is worked out from the copy before the ledger entry is removed. From here on only
        // hurt may be used, not animal.
        const AnimalLoot loot = ledger.AddItem(hurt);
        ledger.Remove(hurt.id);

        RouletteAwards bag;
        if (loot.gold > 0) bag.AddMoney(Currency::GOLD, loot.gold);
        for (const auto& [name, count] : loot.items)
            bag.AddItem(name, count);
        // The records are of what is paid: the bonus events' extras count for quests too.
        std::vector<std::string> creatures;
        // The bag is replaced by the one with bonuses, and creatures is filled with the names of
        // creatures granted on top. Payment and records both read this new bag, so they can't
        // disagree.
        bag = LootBonus::ForKill(bag, &creatures);
        AddItem(bag, false);
        for (const auto& i : bag.items) {
            PlayerAction a = record(PlayerAction::Kind::Get, at);
            a.what = i.name;
            const ItemTemplate* t = itemNamed(i.name);
            a.whatType = t ? static_cast<int>(t->type) : 0;
            a.amount = float(i.amount);
            a.from = PlayerAction::From::Creature;
            a.fromName = hurt.templateName;
            log.AddAction(a);
        }
        for (const auto& m : bag.moneys) {
            PlayerAction a = record(PlayerAction::Kind::Get, at);
            a.what = currencyName(m.currency);
            a.whatKind = PlayerAction::What::Currency;
            a.amount = float(m.amount);
            a.from = PlayerAction::From::Creature;
            a.fromName = hurt.templateName;
            log.AddAction(a);
        }
        // Creatures from the bonus events are not part of the bag, so each gets its own record
        // with amount 1.
        for (const std::string& creature : creatures) {
            PlayerAction a = record(PlayerAction::Kind::Get, at);
            a.what = creature;
            a.whatKind = PlayerAction::What::Creature;
            a.amount = 1;
            a.from = PlayerAction::From::Creature;
            a.fromName = hurt.templateName;
            log.AddAction(a);
        }
        // Counts towards the bow achievement by what is equipped at this moment and only when the
        // player is on foot.
        if (items.ShootingWeaponIsEqiped() && !PlayerPets::Current().isRiding())
            GamesServiceProgress::Current().UpdateAchivmentKillsThisBow();
    } else {
        ledger.OnAttacked(*uniqueObject);
    }
    // The hp shown is the value after the hit, as hurt was copied after ledger.Attack. Hits by a
    // pet show no message.
    if (petName.empty())
        WorldEvents::AttackObject(Localization::GetText("#" + uniqueObject->gameObject().name()),
                                  float(hurt.hp), float(hurt.maxHp), AttackObjectType::animal);
}

// A hit on the player. The blood screen and camera shake come before the riding check, so they
// also appear when the mount takes the hit.
void MyPlayer::PlayerAttacked(UniqueObject* obj, float inDamage) {
    if (isDead) return;
    PlayerHud::Current().ShowBloodScreen();
    if (ThirdPersonCameraController* cam = ThirdPersonCameraController::Instance()) cam->Shake(0.15f, 0.5f);
    if (PlayerPets::Current().isRiding()) {
        // The mount loses the full damage, as the player's DEFENSE is not applied and his armour
        // does not wear. A hit of 0 or less still costs it 1.
        PlayerPets::Current().AddHP(inDamage > 0 ? -inDamage : -1.f);
        WorldEvents::PetAttacked(obj);
        return;
    }
    // DEFENSE works as a percentage: a hit of 40 against 25 gives 40 - 0.25 * 40 = 30.
    float damage = inDamage - stats.GetStatValue(StatEnum::DEFENSE) / 100.f * inDamage;
    // Defence of 100 or more would leave nothing or heal, so each hit costs at least 1. Written as
    // a negated comparison so that NaN ends up as 1 too.
    if (!(damage > 0)) damage = 1;
    // The hurt sound plays only if the player survives, so the test must come before AddHP changes
    // the HP.
    if (stats.GetStatValue(StatEnum::HP) - damage > 0) PlayerSounds::Current().Damage(damage);
    AddHP(-damage, PlayerDeathReason::Wound);
    // Armour wears by the damage left after defence, not by the incoming value.
    UpdateDurability(damage);
    WorldEvents::PlayerAttacked(obj);
}

// Takes amount off one stack's durability and, if asked, swaps a worn-out stack for a spare of the
// same name. The stack may be deleted here, so callers must not touch it afterwards.
void MyPlayer::wear(PlayerItemsTemplate* stack, int amount, bool removeWhenWorn) {
    if (!stack || !stack->itemInfo) return;
    // Subtracted in 64 bits and clamped, so that a very low durability can't wrap round to a high
    // one.
    const std::int64_t left = std::int64_t(stack->itemDurability) - amount;
    items.UpdateItemDurability(stack, int(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX)));
    if (!removeWhenWorn || stack->itemDurability > 0) return;
    // Copied because the stack is deleted before the name is used to search for a spare.
    const std::string name = stack->itemInfo->itemName;
    items.UpdateItemEquipped(stack, false);
    items.DeleteItem(stack); // its object id stays taken
    // Stats are brought up to date without the lost item first, so they are right even when no
    // spare is found.
    UpdateStats(false);
    for (PlayerItemsTemplate* spare : items.GetItemsWithName(name))
        if (!spare->isEquipped) {
            EquipItem(spare, true);
            break;
        }
}

// Spreads a hit over the worn armour by each piece's part in the total DEFENSE. With a total of
// 40, a piece giving 10 and damage 20, that piece loses 10 / 40 * 20 = 5.
void MyPlayer::UpdateDurability(float damage) {
    auto table = ParseObjects::instance().items();
    if (!table) return;
    const float total = stats.GetStatValue(StatEnum::DEFENSE);
    // The pieces are gathered before the first one wears, since wear can unequip, delete and equip
    // stacks. The total above is likewise read once, so a piece that breaks does not change the
    // divisor for the rest.
    std::vector<PlayerItemsTemplate*> armour;
    for (PlayerItemsTemplate* s : items.GetItemsEqip())
        if (s->itemInfo &&
            table->Properties.ContainsInList(ItemGlobalPropertiesListType::armor, s->itemInfo->type))
            armour.push_back(s);
    for (PlayerItemsTemplate* s : armour) {
        const float share = GetStatsInEquipedSlot(s->itemInfo->slot, StatEnum::DEFENSE);
        // With no defence at all there is nothing to share the hit by: each piece wears the least.
        const float part = total > 0 ? share / total * damage : 0.f;
        const int amount = whole(std::max(part, 1.f));
        // Only items whose template has a durability are removed when worn out.
        wear(s, amount, s->itemInfo->durability() > 0);
    }
}

void MyPlayer::UpdateDurabilityWeapon(float damage, const std::vector<EquipedSlot>& inSlots) {
    const int wood = ItemUnlockManager::Instance().GetCounter("Wood");
    // Tools wear more slowly early on: half up to a "Wood" counter of 19, three quarters from 20
    // to 39, in full from 40.
    const float k = wood <= 19 ? 0.5f : wood <= 39 ? 0.75f : 1.f;
    for (PlayerItemsTemplate* s : items.GetItemsEqip(inSlots)) {
        if (!s->itemInfo) continue;
        // The item's own attack times the factor; the hit's damage cancels out of the rule.
        const float own = s->itemInfo->getStatValue(StatEnum::ATTACK);
        // With own attack 12 and k 0.75 the wear is 9, whether the hit did 5 or 500. The other
        // branch gives the same and avoids dividing by 0. The result is raised to at least 1
        // below.
        const float amount = damage > 0 ? own / damage * (damage * k) : own * k;
        wear(s, whole(std::max(amount, 1.f)), s->itemInfo->durability() >= 1);
    }
}

// Wear for one shot: half the summed attack of bow and arrows, cut to a whole number, so 15 and 6
// give 10. Only the bow wears, and it is not removed here even when its durability runs out.
void MyPlayer::UpdateDurabilityShoot() {
    PlayerItemsTemplate* bow = firstIn(items, EquipedSlot::BothArm);
    PlayerItemsTemplate* arrows = firstIn(items, EquipedSlot::Quiver);
    if (!bow || !arrows || !bow->itemInfo || !arrows->itemInfo) return;
    const float sum =
        bow->itemInfo->getStatValue(StatEnum::ATTACK) + arrows->itemInfo->getStatValue(StatEnum::ATTACK);
    wear(bow, whole(sum * 0.5f), false);
}

// The stat of bow and arrows as a pair, without the rest of the equipment. Returns 0 when the
// two-handed item is not for shooting, when the quiver is empty or when the pair lacks the stat.
int MyPlayer::GetShootingWeaponStat(StatEnum stat) {
    PlayerItemsTemplate* bow = firstIn(items, EquipedSlot::BothArm);
    PlayerItemsTemplate* arrows = firstIn(items, EquipedSlot::Quiver);
    if (!bow || !bow->itemInfo || !bow->itemInfo->forShooting() || !arrows) return 0;
    const StatDict both = stats.CalculateStats({bow, arrows}, false);
    auto it = both.find(stat);
    return it != both.end() ? whole(it->second) : 0;
}
