// The runtime serialisers' side of the speed comparison: the same large records as
// LargeSample.h, each encoded and decoded in a timed loop; prints milliseconds per operation.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Xml.Serialization;
using Probe;

// The item table's layout, for the runtime serialiser's side of the item-table read. Enumerations
// hold the members the shipped table uses (the stats all of theirs), which is all the repeated table holds.
namespace BenchItems {
    public enum EquipedSlot { Inventory, Head, Body, BothArm, BottomLeg, HightLeg, LeftArm, RightArm, Quiver }
    public enum WeaponType { None, Ammunition, Armor, Axe, Boots, Bow, BuildingsInterior, BuildingsOther, BuildingsStone,
                             BuildingsWood, Egg, Food, Hand, Helmet, Ingredient, [XmlEnum("Lanc\u0435")] Lance, Pants, Pick,
                             Resource, Special, Sword, [XmlEnum("\u0421lub")] Club }
    public enum BuildFloor { none, onTerrain, onFloorGrid, inbuilt, asFloor, asRoof, onFloor, onWall, terrainGrid }
    public enum StatEnum { HP, FOOD, MAX_HP, MAX_FOOD, ATTACK, ATTACK_SPEED, ATTACK_RANGE, DEFENSE, OXYGEN, MAX_OXYGEN,
                           SPEED_RUN, RESOURCE_COLLECT_SPEED, REGEN }
    public enum ListType { armor, weapon }

    public class TypeList { [XmlAttribute("id")] public ListType id; [XmlAttribute("type")] public string type;
                            [XmlAttribute("k")] public float k; }
    public class BuildSet { [XmlAttribute("id")] public int id; [XmlAttribute("name")] public string name;
                            [XmlAttribute("buildBonus")] public int buildBonus; [XmlAttribute("cap")] public int cap;
                            [XmlAttribute("unlockItemName")] public string unlockItemName; }
    public class StatMod { [XmlAttribute("value")] public float value; [XmlAttribute("stat")] public StatEnum stat;
                           [XmlAttribute("isMult")] public bool isMult; }
    public class EffectTemplate { [XmlAttribute("name")] public string name; [XmlAttribute("maxTime")] public int maxTime;
                                  [XmlAttribute("sprite")] public string sprite; [XmlElement("stat")] public List<StatMod> stats; }
    public class GlobalProperties { [XmlElement("type_list")] public List<TypeList> list;
                                    [XmlElement("build_set")] public List<BuildSet> build_set;
                                    [XmlElement("effect_template")] public List<EffectTemplate> effects; }
    public class DropItem { [XmlAttribute("item_name")] public string item_name; [XmlAttribute("amount")] public int amount = -1;
                            [XmlAttribute("weight")] public int weight; }
    public class ItemProperties {
        [XmlAttribute("is_for_building")] public bool is_for_build; [XmlAttribute("build_floor")] public BuildFloor build_floor;
        [XmlAttribute("is_for_use")] public bool is_for_use; [XmlAttribute("despawn_time")] public long despawn_time;
        [XmlAttribute("despawn_spawn")] public string despawn_spawn = ""; [XmlElement("drop_item")] public List<DropItem> items;
    }
    public class ItemStat { [XmlAttribute("name")] public StatEnum name; [XmlAttribute("value")] public float value; }
    public class ItemStatModify { [XmlAttribute("name")] public StatEnum name; [XmlAttribute("value")] public float value;
                                  [XmlAttribute("type")] public string modify; }
    public class ItemActions { [XmlAttribute("stat")] public StatEnum stat; [XmlAttribute("value")] public int value; }
    public class ItemTemplate {
        [XmlAttribute("item_id")] public int itemId; [XmlAttribute("name")] public string itemName;
        [XmlAttribute("slot")] public EquipedSlot slot; [XmlAttribute("type")] public WeaponType type;
        [XmlAttribute("max_stack")] public int max_stack; [XmlAttribute("cat_mult")] public short cat_mult;
        [XmlAttribute("special")] public bool special; [XmlAttribute("secret")] public bool secret;
        [XmlAttribute("durability")] public short m_durability; [XmlAttribute("buildSet")] public string buildSet;
        [XmlAttribute("buildBonus")] public int buildBonus = -1;
        [XmlElement("properties")] public ItemProperties properties = new ItemProperties();
        [XmlArray("stats"), XmlArrayItem("stat")] public ItemStat[] stats;
        [XmlArray("extra"), XmlArrayItem("stat")] public ItemStatModify[] stats_modify;
        [XmlArray("actions"), XmlArrayItem("heal")] public ItemActions[] actions;
    }
    [XmlRoot("item_templates")] public class ItemCollection {
        [XmlElement("properties")] public GlobalProperties Properties;
        [XmlElement("item_template")] public ItemTemplate[] Items;
    }
}

public static class Bench {
    static SlotProbe LargeSlot(int n) {
        var s = new SlotProbe();
        s.version = 460;
        s.PlayerItems = new List<SavePlayerItems>();
        s.despawnResource = new List<ResourceDespawed>();
        s.boxs = new Dictionary<int, DropBox>();
        for (int i = 0; i < n; ++i) {
            s.PlayerItems.Add(new SavePlayerItems(i % 300, i, i % 99 + 1, i * 7 % 1000, i % 10 == 0));
            s.despawnResource.Add(new ResourceDespawed(i, (long)i * 3600, i % 4));
        }
        for (int i = 0; i < n / 2; ++i) {
            var b = new DropBox { id = i, islandId = (short)(i % 4), position = new SerializableVector3(i, 1f, -i),
                                  items = new List<SavePlayerItems>(), lifeTime = i % 600, dropType = DropBox.DropType.manual };
            for (int k = 0; k < 4; ++k) b.items.Add(new SavePlayerItems(k, 0, k + 1, 100, false));
            s.boxs[i] = b;
        }
        return s;
    }

    static XmlProbe LargeXml(int n) {
        var p = new XmlProbe { title = "large", actions = new List<List<AtomicAction>>(), quests = new List<QuestProbe>() };
        var epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
        for (int slot = 0; slot < 3; ++slot) {
            var list = new List<AtomicAction>();
            for (int i = 0; i < n; ++i)
                list.Add(new AtomicGet { Position = new Coordinate(i * 0.5f, slot), Time = epoch.AddSeconds(i),
                    What = new ActionEntityWhatItem { Name = "Item" + (i % 50), Amount = i % 7 + 1, Subtype = WeaponType.Axe },
                    From = new ActionEntityWhereFromResBase { Name = "Tree" } });
            p.actions.Add(list);
        }
        for (int i = 0; i < n; ++i)
            p.quests.Add(new QuestProbe { Name = "quest" + i, Weight = i % 2 == 1 ? (float?)0.5f : null, Repeats = i % 5,
                                          Ratio = 1.5, Stamp = i, Text = "#QuestText" });
        return p;
    }

    static double Time(int iterations, Action a) {
        a();
        var w = Stopwatch.StartNew();
        for (int i = 0; i < iterations; ++i) a();
        return w.Elapsed.TotalMilliseconds / iterations;
    }

    public static void Binary(int n) {
        var s = LargeSlot(n);
        var f = new BinaryFormatter();
        byte[] bytes = null;
        double enc = Time(10, () => { var m = new MemoryStream(); f.Serialize(m, s); bytes = m.ToArray(); });
        double dec = Time(10, () => { f.Deserialize(new MemoryStream(bytes)); });
        Console.WriteLine("encode_ms=" + enc.ToString("F3") + " decode_ms=" + dec.ToString("F3") + " bytes=" + bytes.Length);
    }

    public static void Xml(int n) {
        var p = LargeXml(n);
        var ser = XmlPeer.Serializer();
        string text = null;
        double enc = Time(10, () => { var w = new StringWriter(); ser.Serialize(w, p); text = w.ToString(); });
        double dec = Time(10, () => { ser.Deserialize(new StringReader(text)); });
        Console.WriteLine("encode_ms=" + enc.ToString("F3") + " decode_ms=" + dec.ToString("F3") + " bytes=" + Encoding.UTF8.GetByteCount(text));
    }

    /// The typed read of an item table from a file; prints milliseconds per read and the items read.
    public static void Items(string path) {
        string text = File.ReadAllText(path);
        var ser = new XmlSerializer(typeof(BenchItems.ItemCollection));
        BenchItems.ItemCollection table = null;
        Action read = () => { table = (BenchItems.ItemCollection)ser.Deserialize(new StringReader(text)); };
        var cpu0 = Process.GetCurrentProcess().TotalProcessorTime;
        double dec = Time(10, read);
        // The processor time of the whole process (collector threads too), for runs on a busy machine.
        double cpu = (Process.GetCurrentProcess().TotalProcessorTime - cpu0).TotalMilliseconds / 11;
        Console.WriteLine("decode_ms=" + dec.ToString("F3") + " decode_cpu_ms=" + cpu.ToString("F3") + " items=" + table.Items.Length);
    }
}
