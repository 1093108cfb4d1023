#include "player/MyPlayer.h"

#include "base/PlayerPets.h"
#include "services/GamesServiceProgress.h"
#include "base/PlayerHud.h"
#include "base/TutorialController.h"
#include "base/PlayerScene.h"
#include "player/PlayerSounds.h"
#include "base/ActivatorRegistry.h"
#include "base/PlayerActionLog.h"
#include "base/BuildingRegistry.h"
#include "base/DespawnedObjects.h"
#include "base/IslandResources.h"

#include "environment/AtmosphereCreator.h"

#include "base/MApplication.h"
#include "base/SaveLoad.h"

#include "base/ItemCollection.h"
#include "items/ItemStacking.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "items/RecipeTemplate.h"
#include "base/CurrentIsland.h"

#include "core/Localization.h"
#include "core/MyDebug.h"
#include "core/ParseObjects.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const ItemTemplate* itemByName(std::string_view name) {
    auto table = ParseObjects::instance().items();
    return table ? table->GetTemplate(name) : nullptr;
}

const ItemTemplate* itemById(int id) {
    auto table = ParseObjects::instance().items();
    return table ? table->GetTemplate(id) : nullptr;
}

void toast(const char* key) {
    WorldEvents::SystemMsg(Localization::GetText(key), "");
}

constexpr EquipedSlot kStatSlots[] = {EquipedSlot::LeftArm,  EquipedSlot::RightArm, EquipedSlot::BothArm,
                                      EquipedSlot::Head,     EquipedSlot::Head2,    EquipedSlot::Body,
                                      EquipedSlot::HightLeg, EquipedSlot::BottomLeg};

// Keeps a value's share of its maximum when the maximum changes; a maximum of 0 has no share.
float rescale(float value, float oldMax, float newMax) {
    return oldMax > 0 ? value / oldMax * newMax : value;
}

} // namespace

// Hub ------------------------------------------------------------------------------------------

std::unique_ptr<MyPlayer>& MyPlayer::slot() {
    static std::unique_ptr<MyPlayer> hub;
    return hub;
}

MyPlayer::MyPlayer() = default;

MyPlayer::~MyPlayer() = default;

MyPlayer& MyPlayer::instance() {
    auto& hub = slot();
    if (!hub) {
        hub.reset(new MyPlayer());
        // Whoever reaches the hub can count on the application object being there too.
        MApplication::Init();
    }
    return *hub;
}

void MyPlayer::NewGame() {
    slot().reset(new MyPlayer());
    // The per-world managers that live outside the hub start over with it.
    IslandResources::StartOver();
    const SaveLoad none;
    DespawnedObjects::Load(none);
    BuildingRegistry::Current().Load(none);
    ActivatorRegistry::Current().Load(none);
    PlayerPets::Current().Reset();
    slot()->loaded = true;
}

glm::vec3 MyPlayer::bedPosition() const {
    if (!playerPos.bedPositions) return {0, 0, 0};
    auto it = playerPos.bedPositions->find(CurrentIsland::Id());
    return it != playerPos.bedPositions->end() ? glm::vec3(it->second) : glm::vec3(0, 0, 0);
}

void MyPlayer::bedPosition(const glm::vec3& pos) {
    if (!playerPos.bedPositions) playerPos.bedPositions.emplace();
    (*playerPos.bedPositions)[CurrentIsland::Id()] = pos;
}

void MyPlayer::inMenu(bool value) {
    WorldEvents::PlayerRotate(!value);
}

void MyPlayer::Clear() {
    dropBox.Clear();
    BuildingRegistry::Current().Clear();
}

void MyPlayer::LoadTutorial() {
    auto finish = [](int& step, int end) {
        if (step != TutorialManager::None) step = end;
    };
    finish(tutorial.HuntQuestTutorialStep, TutorialManager::HuntEnd);
    finish(tutorial.BonfireQuestTutorialStep, TutorialManager::BonfireEnd);
    finish(tutorial.RopeQuestTutorialStep, TutorialManager::RopeEnd);
    finish(tutorial.EnergyQuestTutorialStep, TutorialManager::EnergyEnd);
    finish(tutorial.DinoQuestTutorialStep, TutorialManager::DinoEnd);
    const int apple = tutorial.AppleQuestTutorialStep;
    if (apple != TutorialManager::None && apple != TutorialManager::ApplePressQuestMenu)
        tutorial.AppleQuestTutorialStep = TutorialManager::AppleEnd;
    else
        TutorialController::Current().SetQuestStep(TutorialManager::ApplePressQuestMenu);
}

void MyPlayer::FillSave(SaveLoad& r) const {
    tutorial.FillSave(r);
    r.playerStatistic = SavePlayerStatistic(statistic);
    r.playerPos = playerPos;
    r.diePosition = diePosition;
    r.bedPosition = bedPosition();
    r.SetPlayer(savePosition.x, savePosition.y, savePosition.z, saveRotation.x, saveRotation.y,
                saveRotation.z, saveRotation.w);
    r.BagSize = bag.size;
    r.SetPlayerItems(items.Items);
    r.fastItems = std::vector<std::int32_t>(fastItems.begin(), fastItems.end());
    r.playerSkills = skills.skills;
    r.playerStatsArray = stats.ForSave();
    r.boxs = dropBox.boxes;
    r.chests = playerChest.boxs;
    r.gameDifficult = SaveGameDifficult(difficult);
    const AtmosphereCreator* sky = AtmosphereCreator::Instance();
    r.currentHour = sky ? sky->currentHour : currentHour;
    r.customization = customization;
}

void MyPlayer::Load(const SaveLoad& r) {
    Clear();
    if (r.playerPos) {
        playerPos = *r.playerPos;
        if (!playerPos.bedPositions) playerPos.bedPositions.emplace();
    } else {
        // A save from before beds were kept per island: its one bed becomes island 0's.
        playerPos = SavePlayerPos{};
        playerPos.diePosition = r.diePosition;
        (*playerPos.bedPositions)[0] = r.bedPosition;
    }
    statistic = r.StatisticRecord().GetStatistic();
    MyDebug::Log(statistic.ToString(), MyDebug::Area::saveload);
    tutorial.Load(r);
    LoadTutorial();
    diePosition = r.diePosition;
    if (playerPos.islandId == 0) bedPosition(r.bedPosition);
    savePosition = r.playerPosition;
    saveRotation = r.playerRotation;
    // Every cell is drawn when the bag opens; a size from the file is held to what a bag can be.
    bag.size = std::clamp(r.BagSize, int(Bag::MIN_SIZE), int(Bag::MAX_SIZE));
    if (bag.size != r.BagSize)
        engine::Log::warning("saved bag size {} is out of range; the bag holds {}", r.BagSize, bag.size);
    items.LoadItem(r.PlayerItems ? *r.PlayerItems : std::vector<SavePlayerItems>{});
    fastItems.fill(0);
    if (r.fastItems)
        for (std::size_t i = 0; i < fastItems.size() && i < r.fastItems->size(); ++i)
            fastItems[i] = (*r.fastItems)[i];
    items.CheckItemId(fastItems);
    UpdatePullItemId();
    skills.Load(r.playerSkills);
    // A stored hour outside the day would keep the clock from ever wrapping back.
    if (std::isfinite(r.currentHour)) {
        currentHour = std::fmod(std::fmod(r.currentHour, 24.f) + 24.f, 24.f);
        if (AtmosphereCreator* sky = AtmosphereCreator::Instance()) sky->currentHour = currentHour;
    }
    stats = PlayerStats{};
    if (r.playerStatsArray) {
        if (r.playerStatsArray->playerStats)
            for (const auto& [stat, value] : *r.playerStatsArray->playerStats)
                // A stored value that is not a number would poison every later sum; missing means full.
                if (std::isfinite(value)) stats.playerStats[stat] = value;
        stats.LoadBuffs(r.playerStatsArray->effects);
    }
    DespawnedObjects::Load(r);
    BuildingRegistry::Current().Load(r);
    // The hub outlives a game: what the record lacks starts as in a new game, or the previous
    // game's chests, unlocks and difficulty would carry over into this slot.
    playerChest.boxs = r.chests.value_or(std::map<std::int32_t, DropBox>{});
    dropBox.boxes = r.boxs ? *r.boxs : std::map<int, DropBox>{};
    dropBox.Load();
    PlayerPets::Current().Load(r);
    difficult = r.gameDifficult ? r.gameDifficult->GetGameDifficult() : GameDifficult{};
    ItemUnlockManager::Instance().Load(r);
    customization = r.customization ? *r.customization : Customization{};
    ActivatorRegistry::Current().Load(r);
    UpdateStats(true);
    // A game saved while dead comes back dead, but that death was already counted when it
    // happened: enter the dead state without counting it again or replaying the death.
    auto hp = stats.playerStats.find(StatEnum::HP);
    const bool dead = hp != stats.playerStats.end() && hp->second == 0;
    isDead = dead;
    PlayerScene::Current().SetDeathPose(dead);
    if (dead) WorldEvents::PlayerDie(PlayerDeathReason::no);
    PlayerScene::Current().ApplyCustomization(customization);
    loaded = true;
}

void MyPlayer::Resurrect() {
    isDead = false;
    PlayerScene::Current().SetDeathPose(false);
    stats.SetStatValue(StatEnum::HP, stats.GetStatValue(StatEnum::MAX_HP));
    stats.SetStatValue(StatEnum::FOOD, stats.GetStatValue(StatEnum::MAX_FOOD));
    stats.SetStatValue(StatEnum::OXYGEN, stats.GetStatValue(StatEnum::MAX_OXYGEN));
    PlayerHud& hud = PlayerHud::Current();
    hud.OnGroundEnter();
    hud.HideDeathPanel();
    WorldEvents::UpdateHP();
    WorldEvents::UpdateOxygen();
    WorldEvents::UpdateFood();
    WorldEvents::UpdateSpeedBtn();
    hud.ShowQuestMenu();
    PlayerScene::Current().StunAutoTargets(5);
}

void MyPlayer::AddStartItemsTutorial() {
    AddItem("Rope", 1, false);
    AddItem("Rock", 2, false);
    AddItem("Stick", 1, false);
    for (const char* name : {"StoneAxe", "StoneKirk", "WoodSword"})
        ItemUnlockManager::Instance().QuestUnlock(name);
}

void MyPlayer::AddStartItemsNoTutorial() {
    AddItem("StoneAxe", 1, false);
    for (const char* name : {"StoneAxe", "StoneKirk", "WoodSword"})
        ItemUnlockManager::Instance().QuestUnlock(name);
}

// Stats ----------------------------------------------------------------------------------------

void MyPlayer::UpdateStats(bool loading) {
    const float hp = stats.GetStatValue(StatEnum::HP), maxHp = stats.GetStatValue(StatEnum::MAX_HP);
    const float food = stats.GetStatValue(StatEnum::FOOD), maxFood = stats.GetStatValue(StatEnum::MAX_FOOD);
    const float oxy = stats.GetStatValue(StatEnum::OXYGEN), maxOxy = stats.GetStatValue(StatEnum::MAX_OXYGEN);
    stats.CalculateStats(items.GetItemsEqip({std::begin(kStatSlots), std::end(kStatSlots)}), true);
    if (!loading) {
        stats.SetStatValue(StatEnum::HP, rescale(hp, maxHp, stats.GetStatValue(StatEnum::MAX_HP)));
        stats.SetStatValue(StatEnum::FOOD, rescale(food, maxFood, stats.GetStatValue(StatEnum::MAX_FOOD)));
        stats.SetStatValue(StatEnum::OXYGEN, rescale(oxy, maxOxy, stats.GetStatValue(StatEnum::MAX_OXYGEN)));
    }
    WorldEvents::UpdateHP();
    WorldEvents::UpdateFood();
    WorldEvents::UpdateOxygen();
    WorldEvents::UpdateSpeedBtn();
}

float MyPlayer::GetStatsInEquipedSlot(EquipedSlot slot, StatEnum stat) {
    const StatDict total = stats.CalculateStats(items.GetItemsEqip({slot}), false);
    auto it = total.find(stat);
    return it != total.end() ? it->second : 0.f;
}

float MyPlayer::GetHPPercent() const {
    return stats.GetStatValue(StatEnum::HP) / stats.GetStatValue(StatEnum::MAX_HP);
}

float MyPlayer::GetFoodPercent() const {
    return stats.GetStatValue(StatEnum::FOOD) / stats.GetStatValue(StatEnum::MAX_FOOD);
}

void MyPlayer::AddHP(float count, PlayerDeathReason reason) {
    if (InfinityStat) return;
    const float hp =
        std::clamp(stats.GetStatValue(StatEnum::HP) + count, 0.f, stats.GetStatValue(StatEnum::MAX_HP));
    if (count < 0 && hp > 0) statistic.AddDamage(-count);
    if (hp <= 0 && !isDead) SetDead(reason);
    stats.SetStatValue(StatEnum::HP, hp);
    WorldEvents::UpdateHP();
}

float MyPlayer::AddFood(float count) {
    const float old = stats.GetStatValue(StatEnum::FOOD);
    if (InfinityStat) return old;
    const float food = std::clamp(old + count, 0.f, stats.GetStatValue(StatEnum::MAX_FOOD));
    if (old > 0 && food <= 0) toast("#YouStarving");
    stats.SetStatValue(StatEnum::FOOD, food);
    WorldEvents::UpdateFood();
    WorldEvents::UpdateSpeedBtn();
    return food;
}

float MyPlayer::AddOxygen(float count) {
    const float old = stats.GetStatValue(StatEnum::OXYGEN);
    if (InfinityStat) return old;
    const float oxy = std::clamp(old + count, 0.f, stats.GetStatValue(StatEnum::MAX_OXYGEN));
    stats.SetStatValue(StatEnum::OXYGEN, oxy);
    WorldEvents::UpdateOxygen();
    return oxy;
}

void MyPlayer::SetDead(PlayerDeathReason reason) {
    isDead = true;
    statistic.AddDeads();
    PlayerSounds::Current().Death();
    WorldEvents::PlayerDie(reason);
    PlayerScene::Current().SetDeathPose(true);
}

// Items ----------------------------------------------------------------------------------------

void MyPlayer::logAction(int kind, const ItemTemplate* item, float amount, int from,
                         const std::string& fromName) {
    if (!item) return;
    PlayerAction a;
    a.kind = static_cast<PlayerAction::Kind>(kind);
    a.what = item->itemName;
    a.whatType = static_cast<int>(item->type);
    a.amount = amount;
    a.from = static_cast<PlayerAction::From>(from);
    a.fromName = fromName;
    const glm::vec3 p = PlayerScene::Current().position();
    a.x = p.x;
    a.z = p.z;
    PlayerActionLog::Current().AddAction(a);
}

bool MyPlayer::CheckAddItem(int itemId, int itemCount) const {
    const ItemTemplate* item = itemById(itemId);
    return item && ItemStacking::CheckAddItem(items, bag.size, *item, itemCount);
}

bool MyPlayer::CheckAddItem(const std::string& itemName, int itemCount) const {
    const ItemTemplate* item = itemByName(itemName);
    return item && ItemStacking::CheckAddItem(items, bag.size, *item, itemCount);
}

std::vector<PlayerItemsTemplate*> MyPlayer::AddItem(const std::string& itemName, int itemCount,
                                                    bool ignoreProgress) {
    if (!ignoreProgress) statistic.AddCreateDict(itemName, itemCount);
    const ItemTemplate* item = itemByName(itemName);
    if (!item) return {};
    auto touched = ItemStacking::AddItem(items, objectIds, *item, itemCount);
    if (tutorial.RopeQuestTutorialStep == TutorialManager::RopePrepare) {
        const PlayerItemsTemplate* leaf = items.GetItemWithName("Leaf");
        if (leaf && leaf->itemCount > 4) TutorialController::Current().NextStepRope();
    }
    return touched;
}

void MyPlayer::AddItem(const std::vector<SavePlayerItems>* listItems, bool ignoreProgress) {
    if (!listItems) return;
    const std::vector<SavePlayerItems> list = *listItems;
    const auto overflow = ItemStacking::ReceiveItems(items, objectIds, bag.size, &list, ignoreProgress);
    if (ignoreProgress) return;
    // Each record that went in counts as one addition of its item. The overflow comes back in
    // input order, so walking both lists together picks out the ones that went in. Its counts
    // may already be spent by the bag that took it, so they are not compared; records that
    // differ only in count count alike.
    auto sameRecord = [](const SavePlayerItems& a, const SavePlayerItems& b) {
        return a.itemTemplateId == b.itemTemplateId && a.itemObjectId == b.itemObjectId &&
               a.itemDurability == b.itemDurability && a.isEquipped == b.isEquipped;
    };
    std::size_t o = 0;
    for (const SavePlayerItems& r : list) {
        if (o < overflow.size() && sameRecord(overflow[o], r)) {
            ++o;
            continue;
        }
        if (r.itemCount > 0 && itemById(r.itemTemplateId)) statistic.AddCreateDict(r.itemName(), r.itemCount);
    }
}

void MyPlayer::AddItem(const SavePlayerItems& item, bool ignoreProgress) {
    const std::vector<SavePlayerItems> one{item};
    AddItem(&one, ignoreProgress);
}

void MyPlayer::AddItem(const std::vector<std::pair<std::string, int>>& listItems, bool ignoreProgress) {
    const auto records = PlayerItemsColection::ItemFoSave(listItems);
    AddItem(&records, ignoreProgress);
}

void MyPlayer::UseItem(PlayerItemsTemplate* item) {
    if (!item || !item->itemInfo) return;
    const ItemTemplate& t = *item->itemInfo;
    const float food = stats.GetStatValue(StatEnum::FOOD), maxFood = stats.GetStatValue(StatEnum::MAX_FOOD);
    const float hp = stats.GetStatValue(StatEnum::HP), maxHp = stats.GetStatValue(StatEnum::MAX_HP);
    bool refused = false;
    for (const ItemActions& a : t.actions) {
        if (a.stat == StatEnum::FOOD && food >= 0.95f * maxFood) {
            toast("#FullFood");
            refused = true;
        }
        if (a.stat == StatEnum::HP) {
            if (t.actions.size() == 1 && hp >= maxHp && a.value > 0) {
                toast("#FullHP");
                refused = true;
            } else if (a.value < 0 && hp < 0.2f * maxHp) {
                refused = true;
            }
        }
    }
    if (refused) return;
    for (const ItemActions& a : t.actions) {
        if (a.stat == StatEnum::FOOD) AddFood(static_cast<float>(a.value));
        if (a.stat == StatEnum::HP) AddHP(static_cast<float>(a.value), PlayerDeathReason::Poison);
    }
    logAction(static_cast<int>(PlayerAction::Kind::Spend), &t, 1, 0, {});
    if (item->itemCount <= 1)
        items.DeleteItem(item);
    else
        items.UpdateItemCount(item, item->itemCount - 1);
    PlayerSounds::Current().Eat();
}

void MyPlayer::UseItemPet(PlayerItemsTemplate* item) {
    if (!item || !item->itemInfo) return;
    const ItemTemplate& t = *item->itemInfo;
    PlayerSounds::Current().EatingDino();
    PlayerPets& pets = PlayerPets::Current();
    for (const ItemActions& a : t.actions)
        if (a.stat == StatEnum::HP || a.stat == StatEnum::FOOD) pets.AddHP(static_cast<float>(a.value));
    logAction(static_cast<int>(PlayerAction::Kind::Use), &t, 1,
              static_cast<int>(PlayerAction::From::Creature), pets.PetName());
    if (item->itemCount <= 1)
        items.DeleteItem(item);
    else
        items.UpdateItemCount(item, item->itemCount - 1);
    PlayerSounds::Current().Eat();
}

void MyPlayer::ActionItem(PlayerItemsTemplate* stack) {
    if (!stack || !stack->itemInfo) return;
    const ItemTemplate* t = stack->itemInfo;
    if (t->is_for_equip()) EquipItem(stack, !stack->isEquipped);
    if (t->properties.is_for_use) UseItem(stack);
}

void MyPlayer::EquipItem(PlayerItemsTemplate* item, bool idEqip) {
    if (!item || !item->itemInfo) return;
    ItemStacking::EquipItem(items, item, idEqip);
    UpdateStats(false);
}

void MyPlayer::UnEquipItem(EquipedSlot slotName, bool updateStat) {
    for (PlayerItemsTemplate* s : items.GetItemsEqip({slotName}))
        items.UpdateItemEquipped(s, false);
    if (updateStat) UpdateStats(false);
}

void MyPlayer::UnEquipAll(bool loading) {
    for (PlayerItemsTemplate* s : items.GetItemsEqip())
        items.UpdateItemEquipped(s, false);
    if (!loading) UpdateStats(false);
}

void MyPlayer::UnEquipTorch() {
    for (PlayerItemsTemplate* s : items.GetItemsEqip())
        if (s->itemInfo && s->itemInfo->itemName == "Torch") {
            UnEquipItem(EquipedSlot::LeftArm, true);
            return;
        }
}

void MyPlayer::ReEquipWeapons() {
    for (PlayerItemsTemplate* s :
         items.GetItemsEqip({EquipedSlot::LeftArm, EquipedSlot::RightArm, EquipedSlot::BothArm}))
        EquipItem(s, true);
}

void MyPlayer::ReEquipWeaponsNoAnimation() {
    for (PlayerItemsTemplate* s :
         items.GetItemsEqip({EquipedSlot::LeftArm, EquipedSlot::RightArm, EquipedSlot::BothArm}))
        WorldEvents::ItemEqipNoAnimation(s);
}

void MyPlayer::DeleteItem(int itemId, int itemCount) {
    if (const ItemTemplate* t = itemById(itemId)) DeleteItem(t->itemName, itemCount);
}

void MyPlayer::DeleteItem(const std::string& itemName, int itemCount) {
    for (const PlayerItemsTemplate* s : items.GetItemsWithName(itemName))
        MyDebug::Log(itemName + " " + (s->isEquipped ? "true" : "false") + " " +
                     std::to_string(s->itemCount));
    ItemStacking::DeleteItem(items, objectIds, itemName, itemCount);
}

void MyPlayer::DeleteItem(PlayerItemsTemplate* item) {
    if (!item) return;
    if (item->isEquipped) {
        items.UpdateItemEquipped(item, false);
        UpdateStats(false);
    }
    ClearId(item->itemObjectId);
    items.DeleteItem(item);
}

void MyPlayer::DeleteItems() {
    items.Clear();
    objectIds.Clear();
}

void MyPlayer::DeleteNotEqip() {
    items.DeleteNotEquip(fastItems);
}

bool MyPlayer::CraftItem(const RecipeTemplate* recipe, int mul) {
    if (!recipe || mul <= 0) return false;
    // A product missing from the item table would take the ingredients and give nothing.
    const ItemTemplate* product = itemByName(recipe->recipe_name);
    const std::int64_t made = static_cast<std::int64_t>(mul) * recipe->product_item_count;
    if (!product || made > INT32_MAX || made <= 0) return false;
    // The screen checked the ingredients when it offered the craft, but the inventory may have
    // changed since; making the product without taking every ingredient would create items.
    if (!items.CheckCraft(recipe, mul)) {
        engine::Log::warning("craft of {} x{} refused: ingredients missing", recipe->recipe_name, mul);
        return false;
    }
    for (const Ingredients& ing : recipe->ingredient) {
        const int need = mul * ing.item_count;
        logAction(static_cast<int>(PlayerAction::Kind::Spend), itemByName(ing.item_name),
                  static_cast<float>(need), static_cast<int>(PlayerAction::From::Craft), recipe->type);
        DeleteItem(ing.item_name, need);
    }
    const auto records = PlayerItemsColection::ItemFoSave(product->itemId, static_cast<int>(made));
    AddItem(&records, false);
    logAction(static_cast<int>(PlayerAction::Kind::Get), product, static_cast<float>(made),
              static_cast<int>(PlayerAction::From::Craft), recipe->type);
    statistic.AddCraftItem(recipe->recipe_name, static_cast<int>(made));
    PlayerSounds::Current().CraftItem();
    if (tutorial.neadItem && tutorial.neadItem->count > 0 && tutorial.neadItem->name == recipe->recipe_name) {
        if (--tutorial.neadItem->count <= 0) {
            if (tutorial.RopeQuestTutorialStep == TutorialManager::RopeProgress)
                TutorialController::Current().NextStepRope();
            else if (tutorial.BonfireQuestTutorialStep != TutorialManager::BonfireProgress)
                WorldEvents::TutorialNextStep();
            else
                TutorialController::Current().NextStepBonFire();
        }
    }
    return true;
}

void MyPlayer::DropAll() {
    if (items.Items.empty()) return;
    std::vector<SavePlayerItems> all = items.GetListForSave();
    WorldEvents::PlayerDropItem(&all, DropBox::DropType::manual);
    DeleteItems();
}

void MyPlayer::DropNotEquip() {
    if (items.Items.empty()) return;
    std::vector<SavePlayerItems> lost = PlayerItemsColection::ItemFoSave(items.GetItemsUneqip(fastItems));
    WorldEvents::PlayerDropItem(&lost, DropBox::DropType::death);
}

void MyPlayer::PickupDropBox(DropBox* box, const std::vector<SavePlayerItems>& Items) {
    if (!box) return;
    const std::vector<SavePlayerItems> copy = Items;
    auto& inBag = box->stacks();
    for (const SavePlayerItems& chosen : copy) {
        auto it = std::find(inBag.begin(), inBag.end(), chosen);
        if (it != inBag.end()) inBag.erase(it);
    }
    const int id = box->id;
    AddItem(&copy, true);
    // An overflow drop inside the pick-up may have merged back into this very bag.
    dropBox.CheckDestroy(dropBox.Get(id));
}

void MyPlayer::BuildingSpawn(int buildingId, int clickObjectId, const glm::vec3& pos, int heading) {
    GamesServiceProgress::Current().UpdateAchivmentBuilder(pos.x, pos.y, pos.z);
    statistic.AddBuilds();
    PlayerSounds::Current().Building();
    BuildingRegistry::Current().BuildingSpawn(buildingId, clickObjectId, pos, heading);
    DeleteItem(buildingId, 1);
    const ItemTemplate* t = itemById(buildingId);
    logAction(static_cast<int>(PlayerAction::Kind::Use), t, 1, 0, {});
    MyDebug::Log("<color=green>BuildingSpawn template.itemName = " + (t ? t->itemName : std::string()) +
                 "</color>");
}

void MyPlayer::BuildingDespawn(int buildingId) {
    if (playerChest.GetItemsCount(buildingId) > 0) {
        toast("#CanNotRemoveChestWithThings");
        return;
    }
    const int itemId = BuildingRegistry::Current().GetTemplate(buildingId);
    BuildingRegistry::Current().BuildingDespawn(buildingId);
    const ItemTemplate* t = itemById(itemId);
    if (!t) return;
    AddItem(SavePlayerItems(itemId, 0, 1, t->durability(), false), true);
    // One piece comes back: the records carry that one piece, not the size of the stack it
    // joined, so the placing's use record is cancelled exactly.
    logAction(static_cast<int>(PlayerAction::Kind::Get), t, 1, static_cast<int>(PlayerAction::From::Take),
              "BuildingDespawn");
    logAction(static_cast<int>(PlayerAction::Kind::Use), t, -1, 0, {});
    MyDebug::Log("<color=green>BuildingDespawn template.itemName = " + t->itemName + "</color>");
}
