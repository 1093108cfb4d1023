// The whole slot root record for the independent peer, declared as the game's runtime declares
// it: the same classes, member names, order and types as every slot file.
using System;
using System.Collections.Generic;

namespace Verdane.Interface.Game.Tutorial {
    public enum EnergyQuestTutorialStep { }
    public enum RopeQuestTutorialStep { }
    public enum BonfireQuestTutorialStep { }
    public enum HuntQuestTutorialStep { }
    public enum DinoQuestTutorialStep { }
}
namespace Verdane.Interface.Game.Quests {
    [Serializable] public class QuestProgress { public int id; public int progress; public int full; public bool completed; }
}
namespace Verdane.Building {
    [Serializable] public class BuildingTemplate {
        public int buildingUniqueId; public short islandId; public int buildingId; public int childId;
        public SerializableVector3 pos; public int heading; public short currentHp;
    }
}
namespace Verdane.Incendent {
    [Serializable] public class ActivatorSave { public int id; public short island; public short state; public bool mark; public bool found; }
}

[Serializable] public class SavePlayerPos { public short islandId; public SerializableVector3 diePosition; public Dictionary<short, SerializableVector3> bedPositions; }
[Serializable] public class PlayerSkill { public bool active; public bool enabled; public float power; public float energy; public float coolDown; public float time; }
public enum SkyCloudType { Custom = 0, None = 1, Few = 2, Scattered = 3, Broken = 4, Overcast = 5 }
public enum SkyWeatherType { Custom = 0, Clear = 1, Storm = 2, Dust = 3, Fog = 4 }
[Serializable] public class SaveWeather {
    public SkyCloudType Clouds; public SkyWeatherType Weather; public float timer; public bool isRainNow; public bool changeWeather;
    public int countWeather; public float rainRangeIntensity; public float rainintensity; public float rainFogRange;
}
[Serializable] public class ChestTemplateMoney { public int type; public int count; }
[Serializable] public class ChestInteract { public int type; public int objectUniqueId; public bool isOpen; public List<SavePlayerItems> items; public ChestTemplateMoney money; }
public enum NPCColorEnum { NORMAL = 0, BLACK = 1, BLUE = 2, GREEN = 3, RED = 4, YELLOW = 5 }
public enum PlayerPetType { AGGRESSIVE = 0, INDIFFERENT = 1, GUARD = 2 }
[Serializable] public class TamePetsInfo { public float HP; public List<NPCColorEnum> buyColor; }
[Serializable] public class SavePlayerPet { public int id; public NPCColorEnum color; public SerializableVector3 position; public PlayerPetType type; public float HP; public bool isRiding; }
[Serializable] public class SavePlayerPetCollection { public Dictionary<string, TamePetsInfo> pets; }
[Serializable] public class SavePlayerStatistic {
    public long time; public int daysCount; public int Deads; public int Kills; public int Builds; public int CraftItem; public float GetDamage;
    public int ShootCount; public int resurrectGoldUsed; public int resurrectADSUsed; public int resurrectTime; public int parachuteChestUseTime;
    public int slidersAddHPTime; public int slidersAddFoodTime; public int slidersAddPetHPTime;
    public Dictionary<int, int> KillsDict; public Dictionary<string, int> CreateDict; public Dictionary<int, int> ResourcesDict;
}
public enum StatEnum { HP = 0, FOOD = 1 }
[Serializable] public class StatEffectSave { public string name; public int timeLeft; }
[Serializable] public class SavePlayerStats { public Dictionary<StatEnum, float> playerStats; public List<StatEffectSave> effects; }
[Serializable] public class ItemUnlockManager { [Serializable] public class ItemUnlockSave { public int templateId; public int count; public int questLock; } }

[Serializable] public class SaveLoad {
    public int version; public SavePlayerPos playerPos; public SerializableVector3 diePosition; public SerializableVector3 bedPosition;
    public SerializableVector3 playerPosition; public SerializableQuaternion playerRotation; public List<SavePlayerItems> PlayerItems;
    public int[] fastItems; public PlayerSkill[] playerSkills; public int BagSize; public long time; public float currentHour;
    public SaveWeather Weather; public bool isFirst; public int Deads; public int Kills; public int Builds; public int DaysCount; public int CraftItem;
    public bool TutorialQuest; public bool QuestFirstLook; public int TutorialStep;
    public Verdane.Interface.Game.Tutorial.AppleQuestTutorialStep AppleQuestTutorialStep;
    public Verdane.Interface.Game.Tutorial.EnergyQuestTutorialStep EnergyQuestTutorialStep;
    public Verdane.Interface.Game.Tutorial.RopeQuestTutorialStep RopeQuestTutorialStep;
    public Verdane.Interface.Game.Tutorial.BonfireQuestTutorialStep BonfireQuestTutorialStep;
    public Verdane.Interface.Game.Tutorial.HuntQuestTutorialStep HuntQuestTutorialStep;
    public Verdane.Interface.Game.Tutorial.DinoQuestTutorialStep DinoQuestTutorialStep;
    public List<Verdane.Interface.Game.Quests.QuestProgress> questProgress;
    public List<ResourceDespawed> despawnResource; public List<ResourceDespawed> despawnAnimals;
    public List<ResourceDespawed> despawnBuilding; public List<ResourceDespawed> despawnChest;
    public Dictionary<int, ChestInteract> interactChest; public Dictionary<int, Verdane.Building.BuildingTemplate> buildings;
    public Dictionary<int, DropBox> boxs; public Dictionary<int, DropBox> chests; public List<Verdane.Incendent.ActivatorSave> activators;
    public SavePlayerPet playerPet; public SavePlayerPetCollection petCollection; public SaveGameDifficult gameDifficult;
    public SavePlayerStatistic playerStatistic; public SavePlayerStats playerStatsArray;
    public List<ItemUnlockManager.ItemUnlockSave> unlocks; public Customization customization; public IAPHistorySave iapHistory;

    // Every member filled, with the same values as the game's side builds.
    public static SaveLoad Sample() {
        var s = new SaveLoad();
        s.version = 460;
        s.playerPos = new SavePlayerPos(); s.playerPos.islandId = 2; s.playerPos.diePosition = new SerializableVector3(1, 2, 3);
        s.playerPos.bedPositions = new Dictionary<short, SerializableVector3>();
        s.playerPos.bedPositions.Add(2, new SerializableVector3(5, 6, 7)); s.playerPos.bedPositions.Add(0, new SerializableVector3(-1, 0, 1));
        s.diePosition = new SerializableVector3(1, 2, 3); s.bedPosition = new SerializableVector3(-1, 0, 1);
        s.playerPosition = new SerializableVector3(10.5f, 2, -3.25f);
        s.playerRotation.y = 0.7071068f; s.playerRotation.w = 0.7071068f;
        s.PlayerItems = new List<SavePlayerItems>();
        s.PlayerItems.Add(new SavePlayerItems(101, 1, 5, -1, false)); s.PlayerItems.Add(new SavePlayerItems(202, 2, 1, 350, true));
        s.fastItems = new int[] { 1, 2, 0, 0, 0, 0 };
        s.playerSkills = new PlayerSkill[3];
        for (int i = 0; i < 3; ++i) { var k = new PlayerSkill(); k.active = i == 1; k.power = 20 + i; k.energy = 20; k.coolDown = 20; k.time = 20; s.playerSkills[i] = k; }
        s.BagSize = 24; s.time = 3600; s.currentHour = 19.5f;
        s.Weather = new SaveWeather(); s.Weather.Clouds = SkyCloudType.Broken; s.Weather.Weather = SkyWeatherType.Storm; s.Weather.timer = 30; s.Weather.isRainNow = true;
        s.Weather.countWeather = 3; s.Weather.rainintensity = 0.5f;
        s.isFirst = true; s.Deads = 1; s.Kills = 2; s.Builds = 3; s.DaysCount = 4; s.CraftItem = 5;
        s.TutorialQuest = true; s.QuestFirstLook = true; s.TutorialStep = 7;
        s.AppleQuestTutorialStep = (Verdane.Interface.Game.Tutorial.AppleQuestTutorialStep)10;
        s.EnergyQuestTutorialStep = (Verdane.Interface.Game.Tutorial.EnergyQuestTutorialStep)(-1);
        s.RopeQuestTutorialStep = (Verdane.Interface.Game.Tutorial.RopeQuestTutorialStep)2;
        s.BonfireQuestTutorialStep = (Verdane.Interface.Game.Tutorial.BonfireQuestTutorialStep)9;
        s.HuntQuestTutorialStep = (Verdane.Interface.Game.Tutorial.HuntQuestTutorialStep)5;
        s.DinoQuestTutorialStep = (Verdane.Interface.Game.Tutorial.DinoQuestTutorialStep)8;
        s.questProgress = new List<Verdane.Interface.Game.Quests.QuestProgress>();
        var q = new Verdane.Interface.Game.Quests.QuestProgress(); q.id = 3; q.progress = 1; q.full = 4; q.completed = true; s.questProgress.Add(q);
        s.despawnResource = new List<ResourceDespawed>(); s.despawnResource.Add(new ResourceDespawed(11, 3600, 0));
        s.despawnAnimals = new List<ResourceDespawed>(); s.despawnAnimals.Add(new ResourceDespawed(12, 1L << 40, 2));
        s.despawnBuilding = new List<ResourceDespawed>(); s.despawnBuilding.Add(new ResourceDespawed(13, 7, 1));
        s.despawnChest = new List<ResourceDespawed>();
        var chest = new ChestInteract(); chest.type = 1; chest.objectUniqueId = 77; chest.isOpen = true;
        chest.items = new List<SavePlayerItems>(); chest.items.Add(new SavePlayerItems(5, 0, 2, 0, false));
        chest.money = new ChestTemplateMoney(); chest.money.type = 0; chest.money.count = 50;
        s.interactChest = new Dictionary<int, ChestInteract>(); s.interactChest.Add(77, chest);
        var b = new Verdane.Building.BuildingTemplate(); b.buildingUniqueId = 900001; b.islandId = 1; b.buildingId = 400; b.childId = -1;
        b.pos = new SerializableVector3(4, 0, 4); b.heading = 90; b.currentHp = 100;
        s.buildings = new Dictionary<int, Verdane.Building.BuildingTemplate>(); s.buildings.Add(900001, b);
        var bag = new DropBox(); bag.id = 5; bag.islandId = 1; bag.position = new SerializableVector3(1, 1, 1);
        bag.items = new List<SavePlayerItems>(); bag.items.Add(new SavePlayerItems(101, 0, 3, 50, false));
        bag.lifeTime = 300; bag.restartTimer = true; bag.dropType = DropBox.DropType.death;
        s.boxs = new Dictionary<int, DropBox>(); s.boxs.Add(5, bag);
        var box = new DropBox(); box.id = 500; box.items = new List<SavePlayerItems>(); box.dropType = DropBox.DropType.manual;
        s.chests = new Dictionary<int, DropBox>(); s.chests.Add(500, box);
        var a = new Verdane.Incendent.ActivatorSave(); a.id = 31; a.island = 1; a.state = 4; a.mark = true;
        s.activators = new List<Verdane.Incendent.ActivatorSave>(); s.activators.Add(a);
        s.playerPet = new SavePlayerPet(); s.playerPet.id = 1007; s.playerPet.color = NPCColorEnum.BLUE; s.playerPet.position = new SerializableVector3(2, 0, 2);
        s.playerPet.type = PlayerPetType.GUARD; s.playerPet.HP = 80; s.playerPet.isRiding = true;
        var pet = new TamePetsInfo(); pet.HP = 80; pet.buyColor = new List<NPCColorEnum>(); pet.buyColor.Add(NPCColorEnum.RED); pet.buyColor.Add(NPCColorEnum.YELLOW);
        s.petCollection = new SavePlayerPetCollection(); s.petCollection.pets = new Dictionary<string, TamePetsInfo>(); s.petCollection.pets.Add("Raptor", pet);
        s.gameDifficult = new SaveGameDifficult(); s.gameDifficult.difficult = Difficult.HARD;
        var st = new SavePlayerStatistic(); st.time = 3600; st.daysCount = 4; st.Deads = 1; st.Kills = 2; st.Builds = 3; st.CraftItem = 5; st.GetDamage = 12.5f;
        st.KillsDict = new Dictionary<int, int>(); st.KillsDict.Add(7, 2);
        st.CreateDict = new Dictionary<string, int>(); st.CreateDict.Add("Rope", 3);
        st.ResourcesDict = new Dictionary<int, int>();
        s.playerStatistic = st;
        s.playerStatsArray = new SavePlayerStats(); s.playerStatsArray.playerStats = new Dictionary<StatEnum, float>();
        s.playerStatsArray.playerStats.Add(StatEnum.HP, 75); s.playerStatsArray.playerStats.Add(StatEnum.FOOD, 50);
        s.playerStatsArray.effects = new List<StatEffectSave>(); var e = new StatEffectSave(); e.name = "Speed"; e.timeLeft = 30; s.playerStatsArray.effects.Add(e);
        s.unlocks = new List<ItemUnlockManager.ItemUnlockSave>(); var u = new ItemUnlockManager.ItemUnlockSave(); u.templateId = 101; u.count = 5; u.questLock = 1; s.unlocks.Add(u);
        s.customization = new Customization(); s.customization.charName = "Ива"; s.customization.skinColor = 2; s.customization.hairColor = 4;
        return s;
    }
}
