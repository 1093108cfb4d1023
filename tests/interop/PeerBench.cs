// The runtime serialisers' side of the speed comparison: the same large records as
// LargeSample.h, each encoded and decoded in a timed loop; prints milliseconds per operation.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using Verdane.Incendent;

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
}
