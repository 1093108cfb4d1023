// Slot-save records for the independent peer, declared as the game's runtime declares them.
using System;
using System.Collections.Generic;

[Serializable] public struct SerializableVector3 { public float x, y, z;
    public SerializableVector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; } }
[Serializable] public struct SerializableQuaternion { public float x, y, z, w; }

[Serializable] public class SavePlayerItems {
    public int itemTemplateId; public int itemObjectId; public int itemCount; public int itemDurability; public bool isEquipped;
    public SavePlayerItems() {}
    public SavePlayerItems(int t, int o, int c, int d, bool e) { itemTemplateId = t; itemObjectId = o; itemCount = c; itemDurability = d; isEquipped = e; }
}

[Serializable] public class DropBox {
    public enum DropType { no = 0, manual = 1, death = 2, auto = 3, wheatWild = 20, wheat = 21 }
    public int id; public short islandId; public SerializableVector3 position; public List<SavePlayerItems> items;
    public int lifeTime; public bool restartTimer { get; set; } public DropType dropType;
}

[Serializable] public class ResourceDespawed { public int id; public long time; public int island;
    public ResourceDespawed() {}
    public ResourceDespawed(int i, long t, int s) { id = i; time = t; island = s; } }

public enum Difficult { EASY = 0, HARD = 1 }
[Serializable] public class SaveGameDifficult { public Difficult difficult; }
[Serializable] public class Customization { public string charName; public int skinColor; public int hairColor; }
[Serializable] public class IAPHistorySave { public int count; }

namespace Verdane.Interface.Game.Tutorial { public enum AppleQuestTutorialStep { } }

[Serializable] public class SlotProbe {
    public int version; public SerializableVector3 diePosition; public SerializableQuaternion playerRotation;
    public List<SavePlayerItems> PlayerItems; public int[] fastItems; public SavePlayerItems[] loot; public string[] names;
    public long time; public float currentHour; public double ratio; public bool isFirst; public byte flags;
    public int TutorialStep; public Verdane.Interface.Game.Tutorial.AppleQuestTutorialStep AppleQuestTutorialStep;
    public List<ResourceDespawed> despawnResource; public List<ResourceDespawed> despawnBuilding; public List<ResourceDespawed> despawnChest;
    public List<SerializableVector3> path;
    public Dictionary<int, DropBox> interactChest; public Dictionary<int, DropBox> boxs; public Dictionary<int, DropBox> chests;
    public Dictionary<int, DropBox> emptied; public Dictionary<string, Customization> looks;
    public SaveGameDifficult gameDifficult; public Customization customization;
    public string title; public string note; public string empty;
    public IAPHistorySave iapHistory;

    public static SlotProbe Sample() {
        var s = new SlotProbe();
        s.version = 460;
        s.diePosition = new SerializableVector3(1.5f, -2.25f, 1e-3f);
        s.playerRotation.y = 0.7071068f; s.playerRotation.w = 0.7071068f;
        s.PlayerItems = new List<SavePlayerItems>();
        s.PlayerItems.Add(new SavePlayerItems(101, 1, 5, -1, false));
        s.PlayerItems.Add(new SavePlayerItems(202, 2, 1, 350, true));
        s.PlayerItems.Add(new SavePlayerItems(303, 3, 99, 0, false));
        s.fastItems = new int[] { 1, 0, 2, 0, 0, -7 };
        s.loot = new SavePlayerItems[] { new SavePlayerItems(7, 0, 2, 10, false) };
        string stone = "Stone";
        s.names = new string[] { stone, "Wood", stone, "Камень" };
        s.time = 1234567890123L; s.currentHour = 12f; s.ratio = 0.1; s.isFirst = true; s.flags = 200;
        s.TutorialStep = -1; s.AppleQuestTutorialStep = (Verdane.Interface.Game.Tutorial.AppleQuestTutorialStep)(-1);
        s.despawnResource = new List<ResourceDespawed>();
        s.despawnResource.Add(new ResourceDespawed(11, 3600, 0)); s.despawnResource.Add(new ResourceDespawed(12, 0, 1));
        s.despawnResource.Add(new ResourceDespawed(13, -5, 2)); s.despawnResource.Add(new ResourceDespawed(14, 1L << 40, 0));
        s.despawnResource.Add(new ResourceDespawed(15, 7, 3));
        s.despawnBuilding = new List<ResourceDespawed>();
        s.path = new List<SerializableVector3>();
        s.path.Add(new SerializableVector3(1, 2, 3)); s.path.Add(new SerializableVector3(4, 5, 6));
        var bag = new DropBox(); bag.id = 5; bag.islandId = -3; bag.position = new SerializableVector3(10f, 0.5f, -20f);
        bag.items = new List<SavePlayerItems>(); bag.items.Add(new SavePlayerItems(101, 0, 3, 50, false));
        bag.lifeTime = 300; bag.restartTimer = true; bag.dropType = DropBox.DropType.death;
        var wheat = new DropBox(); wheat.id = 9; wheat.dropType = DropBox.DropType.wheat;
        s.boxs = new Dictionary<int, DropBox>(); s.boxs.Add(9, wheat); s.boxs.Add(5, bag);
        s.chests = new Dictionary<int, DropBox>();
        s.emptied = new Dictionary<int, DropBox>(); s.emptied.Add(1, new DropBox()); s.emptied.Remove(1);
        var a = new Customization(); a.charName = stone; a.skinColor = 3;
        var b = new Customization(); b.hairColor = 0x7fffffff;
        s.looks = new Dictionary<string, Customization>(); s.looks.Add("second", b); s.looks.Add("first", a);
        s.gameDifficult = new SaveGameDifficult(); s.gameDifficult.difficult = Difficult.HARD;
        s.customization = new Customization(); s.customization.charName = "Ива"; s.customization.skinColor = 2; s.customization.hairColor = 4;
        s.title = stone; s.empty = "";
        return s;
    }
}
