#pragma once

#include "core/GameEvent.h"
#include "core/MessageTypes.h"

#include <string>
#include <utility>
#include <vector>

/// Why the player died.
enum class PlayerDeathReason : int { no = 0, Starving = 1, Wound = 2, Water = 3, Poison = 4 };
/// What the player hit.
enum class AttackObjectType : int { resource = 0, animal = 1 };

/// The objects of one kind of a world cell were loaded (isLoad) or are about to be removed; listObj is the
/// cell's list of them.
struct EventUpdateWorldCell : GameEvent {
    EventUpdateWorldCell(std::vector<UniqueObject*>* listObj, UniqueObjectType type, bool isLoad)
        : listObj(listObj), type(type), isLoad(isLoad) {}
    std::vector<UniqueObject*>* listObj;
    UniqueObjectType type;
    bool isLoad;
};

/// A quest was completed or failed.
struct EventCompleteQuest : GameEvent {};

/// The reward of this quest was claimed.
struct EventClaimQuest : GameEvent {
    explicit EventClaimQuest(Incendent* incident) : incident(incident) {}
    Incendent* incident;
};

/// An offer was bought.
struct EventOfferBuy : GameEvent {};

/// Family of the game-play messages, and the static raisers through which the game raises them.
/// Each raiser builds its message from the arguments and raises it on the bus at once; it returns
/// after every handler has run and lets a handler's exception through.
struct WorldEvents : GameEvent {
    /// Raises a message the caller has built.
    static void RiseEvent(const GameEvent& evnt);
    /// Big messages with the localised text of "#VideoNotLoading", "#EventSaveToDiskError" and
    /// "#LoadingErrorCloudService".
    static void VideoNotLoad();
    static void SaveToDiskError();
    static void LoadfromCloudError();

    static void AttackObject(const std::string& name, float curValue, float maxValue,
                             AttackObjectType objectType);
    static void BigSystemMsg(const std::string& msg);
    static void BuildingDespawn(int id);
    static void BuildingSpawn(Verdane::Building::BuildingTemplate* building);
    static void BuyItem(const std::string& name);
    static void BuyItemEnd();
    static void BuyProduct(StoreProduct* prod);
    static void SetCameraSesitivity(int sesitivity);
    static void DropItem(DropBox* box);
    static void DropItemDestroy(int id);
    static void ItemDelete(PlayerItemsTemplate* item);
    static void ItemEqip(PlayerItemsTemplate* item);
    static void ItemEqipNoAnimation(PlayerItemsTemplate* item);
    static void ItemUpdateCount(PlayerItemsTemplate* item, int delta);
    static void ItemUpdateDurability(PlayerItemsTemplate* item);
    static void LootClose();
    static void LootOpenBox(DropBox* box);
    static void MenuClosed();
    static void NewSkill(SkillsEnum skill);
    static void OpenCraftPlace(const std::string& type);
    static void PetAttacked(UniqueObject* u_obj);
    static void PlayerAttacked(UniqueObject* u_obj);
    static void PlayerChestOpen(int id, PlayerChest* chest);
    static void PlayerDie(PlayerDeathReason reason);
    static void PlayerDropItem(std::vector<SavePlayerItems>* items, DropBoxDropType dropType);
    static void PlayerRotate(bool isRotating);
    static void PlayerTP();
    static void RewardGold(Currency currency, int count);
    static void RewardGoldEnd();
    static void SaveBedPosition();
    static void ShowRateUs();
    static void ShowShare();
    static void EventStartLoading();
    static void SystemMsg(const std::string& msg, const std::string& iconName);
    static void TameNewPet();
    static void TamePetDie(NPCTemplate* Template);
    static void TamePetResurrect(NPCTemplate* Template);
    static void TamePetUpdateHP();
    static void TargetFind();
    static void TargetLost();
    static void TutorialNextStep();
    static void UIIsLoaded();
    static void UpdateAimCircle();
    static void UpdateBalance(Currency currency, int delta);
    static void UpdateEnergy();
    static void UpdateFood();
    static void UpdateHP();
    static void UpdateOxygen();
    static void UpdateSpeedBtn();
    static void UseSkill(SkillsEnum skill);
    static void UpdateWorldCell(std::vector<UniqueObject*>* listObj, UniqueObjectType type, bool isLoad);
    static void EventCompleteQuest();
    static void EventClaimQuest(Incendent* incident);
    static void EventOfferBuy();
};

/// The creature object with this unique id was despawned.
struct EventAnimalDespawn : WorldEvents {
    explicit EventAnimalDespawn(int objectUniqueId) : objectUniqueId(objectUniqueId) {}
    int objectUniqueId;
};

/// The creature object with this unique id was spawned.
struct EventAnimalSpawn : WorldEvents {
    explicit EventAnimalSpawn(int objectUniqueId) : objectUniqueId(objectUniqueId) {}
    int objectUniqueId;
};

/// The player hit a resource or a creature: its localised name, what is left after the hit, its maximum and
/// which of the two it is.
struct EventAttackObject : WorldEvents {
    using ObjectType = AttackObjectType;
    EventAttackObject(std::string name, float curValue, float maxValue, AttackObjectType objectType)
        : name(std::move(name)), curValue(curValue), maxValue(maxValue), objectType(objectType) {}
    std::string name;
    float curValue;
    float maxValue;
    AttackObjectType objectType;
};

/// The player attacked this creature.
struct EventAttackUniqueObject : WorldEvents {
    explicit EventAttackUniqueObject(UniqueObject* u_obj) : u_obj(u_obj) {}
    UniqueObject* u_obj;
};

/// Show a big message box with this text.
struct EventBigSystemMsg : WorldEvents {
    explicit EventBigSystemMsg(std::string msg) : msg(std::move(msg)) {}
    std::string msg;
};

/// The building with this unique id was removed.
struct EventBuildingDespawn : WorldEvents {
    explicit EventBuildingDespawn(int id) : id(id) {}
    int id;
};

/// This building was placed or loaded.
struct EventBuildingSpawn : WorldEvents {
    explicit EventBuildingSpawn(Verdane::Building::BuildingTemplate* building) : building(building) {}
    Verdane::Building::BuildingTemplate* building;
};

/// A store purchase completed and is granted; name is the store product id.
struct EventBuyItem : WorldEvents {
    explicit EventBuyItem(std::string name) : name(std::move(name)) {}
    std::string name;
};

/// The no-ads flags changed.
struct EventBuyItemEnd : WorldEvents {};

/// A store product record (nothing raises or listens yet).
struct EventBuyProduct : WorldEvents {
    explicit EventBuyProduct(StoreProduct* prod) : prod(prod) {}
    StoreProduct* prod;
};

/// The camera sensitivity setting changed to this value.
struct EventCameraSesitivity : WorldEvents {
    explicit EventCameraSesitivity(int sesitivity) : sesitivity(sesitivity) {}
    int sesitivity;
};

/// Declared for the chest records; never raised.
struct EventChestDespawn : WorldEvents {
    explicit EventChestDespawn(int objectUniqueId) : objectUniqueId(objectUniqueId) {}
    int objectUniqueId;
};

/// Declared for the chest records; never raised.
struct EventChestDespawned : WorldEvents {
    std::vector<int> objectsUniqueId; ///< not set by the constructor
};

/// Declared for the chest records; never raised.
struct EventChestSpawn : WorldEvents {
    explicit EventChestSpawn(int objectUniqueId) : objectUniqueId(objectUniqueId) {}
    int objectUniqueId;
};

/// A drop bag is to appear in the world.
struct EventDropItem : WorldEvents {
    explicit EventDropItem(DropBox* box) : box(box) {}
    DropBox* box;
};

/// The drop bag with this id was removed.
struct EventDropItemDestroy : WorldEvents {
    explicit EventDropItemDestroy(int id) : id(id) {}
    int id;
};

/// This stack was removed from the inventory.
struct EventItemDelete : WorldEvents {
    explicit EventItemDelete(PlayerItemsTemplate* item) : item(item) {}
    PlayerItemsTemplate* item;
};

/// The equipped state of this stack changed.
struct EventItemEqip : WorldEvents {
    explicit EventItemEqip(PlayerItemsTemplate* item) : item(item) {}
    PlayerItemsTemplate* item;
};

/// Put this equipped stack on the character again without the equip animation.
struct EventItemEqipNoAniamtion : WorldEvents {
    explicit EventItemEqipNoAniamtion(PlayerItemsTemplate* item) : item(item) {}
    PlayerItemsTemplate* item;
};

/// This item became available, with the recipes it unlocks (raised through RiseEvent).
struct EventItemUnlocked : WorldEvents {
    EventItemUnlocked(const ItemTemplate* item, const std::vector<const RecipeTemplate*>* unlocks)
        : item(item), unlocks(unlocks) {}
    const ItemTemplate* item; ///< a record of the read-only item table
    const std::vector<const RecipeTemplate*>* unlocks;
};

/// The count of this stack changed by delta (new minus old; a new stack reports its whole count).
struct EventItemUpdateCount : WorldEvents {
    EventItemUpdateCount(PlayerItemsTemplate* item, int delta) : item(item), delta(delta) {}
    PlayerItemsTemplate* item;
    int delta;
};

/// The durability of this stack changed.
struct EventItemUpdateDurability : WorldEvents {
    explicit EventItemUpdateDurability(PlayerItemsTemplate* item) : item(item) {}
    PlayerItemsTemplate* item;
};

/// The loot window or the chest window closed.
struct EventLootClose : WorldEvents {};

/// Open the loot window on this drop bag.
struct EventLootOpenBox : WorldEvents {
    explicit EventLootOpenBox(DropBox* box) : box(box) {}
    DropBox* box;
};

/// The tabbed in-game menu closed.
struct EventMenuClose : WorldEvents {};

/// This quest started (raised through RiseEvent).
struct EventNewQuest : WorldEvents {
    explicit EventNewQuest(Incendent* incident) : incident(incident) {}
    Incendent* incident;
};

/// This skill was unlocked.
struct EventNewSkill : WorldEvents {
    explicit EventNewSkill(SkillsEnum skill) : skill(skill) {}
    SkillsEnum skill;
};

/// A crafting station of this type was opened.
struct EventOpenCraftPlace : WorldEvents {
    explicit EventOpenCraftPlace(std::string type) : type(std::move(type)) {}
    std::string type;
};

/// The pet was hit by this attacker.
struct EventPetAttacked : WorldEvents {
    explicit EventPetAttacked(UniqueObject* u_obj) : u_obj(u_obj) {}
    UniqueObject* u_obj;
};

/// The player was hit by this attacker.
struct EventPlayerAttacked : WorldEvents {
    explicit EventPlayerAttacked(UniqueObject* u_obj) : u_obj(u_obj) {}
    UniqueObject* u_obj;
};

/// This player chest opened; id is the unique id of its building.
struct EventPlayerChestOpen : WorldEvents {
    EventPlayerChestOpen(int id, PlayerChest* chest) : id(id), chest(chest) {}
    int id;
    PlayerChest* chest;
};

/// The player died of this cause.
struct EventPlayerDie : WorldEvents {
    using DeathReason = PlayerDeathReason;
    explicit EventPlayerDie(PlayerDeathReason reason) : reason(reason) {}
    PlayerDeathReason reason;
};

/// These items leave the player into a new drop bag.
struct EventPlayerDropItem : WorldEvents {
    EventPlayerDropItem(std::vector<SavePlayerItems>* items, DropBoxDropType dropType)
        : items(items), dropType(dropType) {}
    std::vector<SavePlayerItems>* items;
    DropBoxDropType dropType;
};

/// Raised each time the player's in-menu state is set; isRotating is not in a menu.
struct EventPlayerRotate : WorldEvents {
    explicit EventPlayerRotate(bool isRotating) : isRotating(isRotating) {}
    bool isRotating;
};

/// The player was put at a new position.
struct EventPlayerTeleport : WorldEvents {};

/// The progress count of this quest changed (raised through RiseEvent).
struct EventQuestUpdated : WorldEvents {
    EventQuestUpdated(Incendent* incident, int currentCount)
        : incident(incident), currentCount(currentCount) {}
    Incendent* incident;
    int currentCount;
};

/// This resource object was used up.
struct EventResourceDespawn : WorldEvents {
    EventResourceDespawn(int objectUniqueId, const ResourcesTemplate* resourcesTemplate)
        : objectUniqueId(objectUniqueId), resourcesTemplate(resourcesTemplate) {}
    int objectUniqueId;
    const ResourcesTemplate* resourcesTemplate;
};

/// This resource object respawned.
struct EventResourceSpawn : WorldEvents {
    explicit EventResourceSpawn(int objectUniqueId) : objectUniqueId(objectUniqueId) {}
    int objectUniqueId;
};

/// Declared for the resource records; never raised.
struct EventResourcesDespawned : WorldEvents {
    std::vector<int> objectsUniqueId; ///< not set by the constructor
};

/// A currency reward (nothing raises or listens yet).
struct EventRewardGold : WorldEvents {
    EventRewardGold(Currency currency, int count) : currency(currency), count(count) {}
    Currency currency;
    int count;
};

/// End of a currency reward (nothing raises or listens yet).
struct EventRewardGoldEnd : WorldEvents {};

/// The player used a bed save point; the bed dialog opens.
struct EventSaveBedPosition : WorldEvents {};

/// Show the rate-us prompt.
struct EventShowRateUs : WorldEvents {};

/// Show the share prompt.
struct EventShowShare : WorldEvents {};

/// Show the waiting panel while an outside screen opens.
struct EventStartLoading : WorldEvents {};

/// Show a short message, with the named icon when iconName is not empty.
struct EventSystemMsg : WorldEvents {
    EventSystemMsg(std::string msg, std::string iconName)
        : msg(std::move(msg)), iconName(std::move(iconName)) {}
    std::string msg;
    std::string iconName;
};

/// A creature became the active pet.
struct EventTameNewPet : WorldEvents {};

/// The active pet, of this creature template, died.
struct EventTamePetDie : WorldEvents {
    explicit EventTamePetDie(NPCTemplate* Template) : Template(Template) {}
    NPCTemplate* Template;
};

/// An owned creature of this template was resurrected.
struct EventTamePetResurrect : WorldEvents {
    explicit EventTamePetResurrect(NPCTemplate* Template) : Template(Template) {}
    NPCTemplate* Template;
};

/// The pet's HP changed.
struct EventTamePetUpdateHP : WorldEvents {};

/// The targeting found a target.
struct EventTargetFind : WorldEvents {};

/// The targeting lost its target.
struct EventTargetLost : WorldEvents {};

/// The action the tutorial waits for happened.
struct EventTutorialNextStep : WorldEvents {};

/// Every additive UI scene of the current scene is loaded.
struct EventUILoaded : WorldEvents {};

/// The aim circle of the weapon in hand must refresh.
struct EventUpdateAimCircle : WorldEvents {};

/// The wallet amount of this currency changed; delta is old minus new, truncated.
struct EventUpdateBalance : WorldEvents {
    EventUpdateBalance(Currency currency, int delta) : currency(currency), delta(delta) {}
    Currency currency;
    int delta;
};

/// Energy changed (nothing raises or listens yet).
struct EventUpdateEnergy : WorldEvents {};

/// The player's food value changed.
struct EventUpdateFood : WorldEvents {};

/// The player's HP changed.
struct EventUpdateHP : WorldEvents {};

/// The player's oxygen changed.
struct EventUpdateOxygen : WorldEvents {};

/// The run button must refresh its state.
struct EventUpdateSpeedBtn : WorldEvents {};

/// The world applies this skill's effect to the player.
struct EventUseSkill : WorldEvents {
    explicit EventUseSkill(SkillsEnum skill) : skill(skill) {}
    SkillsEnum skill;
};

/// A rewarded video failed to load (VideoNotLoad shows a big message instead).
struct EventVideoNotLoad : WorldEvents {};
