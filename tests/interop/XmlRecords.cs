// XML records for the independent peer, declared with the runtime serialiser's attributes.
using System;
using System.Collections.Generic;
using System.Xml.Serialization;

// The probe's own records, apart from the game's quest records (QuestRecords.cs).
namespace Probe {
    public enum WeaponType { None, Hand, Axe, Pick, Bow, Lancе, Sword, Сlub }
    public enum Currency { GOLD, CRYSTAL_EGG, REAL, ADS, ANCILLARY }

    public struct Coordinate { public float X; public float Z;
        public Coordinate(float x, float z) { X = x; Z = z; } }

    [XmlInclude(typeof(ActionEntityWhatItem)), XmlInclude(typeof(ActionEntityWhatCurrency)), XmlInclude(typeof(ActionEntityWhatDino))]
    public class ActionEntityWhat {
        [XmlAttribute("name")] public string Name = "";
        [XmlAttribute("amount")] public float Amount = 1;
    }
    [XmlType("what_item")] public class ActionEntityWhatItem : ActionEntityWhat { [XmlAttribute("subtype")] public WeaponType Subtype; }
    [XmlType("what_currency")] public class ActionEntityWhatCurrency : ActionEntityWhat {
        [XmlAttribute("subtype")] public Currency Subtype;
        [XmlAttribute("local_currency")] public string LocalCurrency;
    }
    [XmlType("what_dino")] public class ActionEntityWhatDino : ActionEntityWhat {}

    [XmlInclude(typeof(ActionEntityWhereFromResBase))]
    public class ActionEntityWhereFrom { [XmlAttribute("name")] public string Name = ""; }
    [XmlType("wherefrom_rbase")] public class ActionEntityWhereFromResBase : ActionEntityWhereFrom {}

    [XmlInclude(typeof(ActionEntityWhereWithInstrument))]
    public class ActionEntityWhereWith { [XmlAttribute("name")] public string Name = ""; }
    [XmlType("wherewith_instrument")] public class ActionEntityWhereWithInstrument : ActionEntityWhereWith {
        [XmlAttribute("subtype")] public WeaponType Subtype;
    }

    [XmlInclude(typeof(AtomicGet)), XmlInclude(typeof(AtomicUse)), XmlInclude(typeof(AtomicEnter))]
    public class AtomicAction {
        [XmlElement("position")] public Coordinate Position;
        [XmlAttribute("time")] public DateTime Time;
    }
    [XmlType("atomic_get")] public class AtomicGet : AtomicAction {
        [XmlElement("what")] public ActionEntityWhat What;
        [XmlElement("wherefrom")] public ActionEntityWhereFrom From;
        [XmlElement("wherewith")] public ActionEntityWhereWith With;
    }
    [XmlType("atomic_use")] public class AtomicUse : AtomicAction {
        [XmlElement("what")] public ActionEntityWhat What;
        [XmlElement("wherefrom")] public ActionEntityWhereFrom From;
    }
    [XmlType("atomic_enter")] public class AtomicEnter : AtomicAction {}

    [XmlType("pet_ressurection_timer")] public class PetRessurectionTimer {
        [XmlAttribute("name")] public string Name;
        [XmlAttribute("start_time")] public DateTime EndTime;
    }

    [XmlType("quest_probe")] public class QuestProbe {
        [XmlAttribute("name")] public string Name;
        [XmlElement("weight", IsNullable = true)] public float? Weight;
        [XmlIgnore] public int? Repeats;
        [XmlAttribute("repeat")] public string RepeatsNullableReader {
            get { return Repeats.HasValue ? Repeats.Value.ToString() : null; }
            set { Repeats = string.IsNullOrEmpty(value) ? (int?)null : int.Parse(value); } }
        [XmlIgnore] public float? Cost;
        [XmlAttribute("cost")] public string CostNullableReader {
            get { return Cost.HasValue ? Cost.Value.ToString("R", System.Globalization.CultureInfo.InvariantCulture) : null; }
            set { Cost = string.IsNullOrEmpty(value) ? (float?)null : float.Parse(value, System.Globalization.CultureInfo.InvariantCulture); } }
        [XmlAttribute("currency")] public Currency Currency;
        [XmlAttribute("claimed")] public bool Claimed;
        [XmlAttribute("ratio")] public double Ratio = 1;
        [XmlElement("stamp")] public long Stamp;
        [XmlElement("desc")] public string Text;
    }

    [XmlInclude(typeof(GetProbe)), XmlInclude(typeof(ReturnProbe))]
    public class ActionProbe {
        [XmlAttribute("amount")] public float Amount = 1;
        [XmlIgnore] public int? CurrencySkip;
        [XmlAttribute("currency_skip")] public string CurrencySkipNullableReader {
            get { return CurrencySkip.HasValue ? CurrencySkip.Value.ToString() : null; }
            set { CurrencySkip = string.IsNullOrEmpty(value) ? (int?)null : int.Parse(value); } }
        [XmlElement("what")] public ActionEntityWhat[] Whats;
    }
    [XmlType("get")] public class GetProbe : ActionProbe { [XmlAttribute("accumulate")] public bool Accumulate; }
    [XmlType("return")] public class ReturnProbe : ActionProbe {}
    [XmlType("condition_probe")] public class ConditionProbe {
        [XmlAttribute("choice")] public int Choice;
        [XmlElement("action")] public List<ActionProbe> Actions;
    }

    [XmlRoot("xml_probe")] public class XmlProbe {
        [XmlAttribute("title")] public string title;
        [XmlAttribute("created")] public DateTime created;
        [XmlArray("actions")] public List<List<AtomicAction>> actions;
        [XmlArray("collection")] public List<List<PetRessurectionTimer>> timers;
        [XmlElement("quest")] public List<QuestProbe> quests;
        [XmlElement("complete")] public List<ConditionProbe> completes;
        [XmlArray("numbers")] public List<float> numbers;
        [XmlElement("id")] public List<int> ids;
        [XmlElement("note")] public string note;
        [XmlElement("empty")] public string empty;
        [XmlArray("missing")] public int[] missing;

        static DateTime Utc(int y, int mo, int d, int h, int mi, int s, long extra = 0) {
            return new DateTime(y, mo, d, h, mi, s, DateTimeKind.Utc).AddTicks(extra);
        }

        public static XmlProbe Sample() {
            var p = new XmlProbe();
            p.title = "Probe & <test> \"q\"";
            p.created = Utc(2024, 5, 6, 7, 8, 9, 1234567);
            var enter = new AtomicEnter(); enter.Position = new Coordinate(1.5f, -2f); enter.Time = Utc(2023, 12, 31, 23, 59, 59);
            var get = new AtomicGet(); get.Position = new Coordinate(100.25f, 0.1f); get.Time = Utc(2024, 1, 1, 0, 0, 0, 5000000);
            get.What = new ActionEntityWhatItem { Name = "Stone", Amount = 3, Subtype = WeaponType.Axe };
            get.From = new ActionEntityWhereFromResBase { Name = "Rock" };
            get.With = new ActionEntityWhereWithInstrument { Name = "Fist", Subtype = WeaponType.Сlub };
            var use = new AtomicUse(); use.What = new ActionEntityWhatCurrency { Name = "Gold", Amount = 50, Subtype = Currency.CRYSTAL_EGG };
            use.Time = Utc(2024, 2, 29, 12, 0, 0);
            var bare = new AtomicAction(); bare.Time = Utc(1900, 1, 1, 0, 0, 0);
            var lance = new AtomicUse(); lance.What = new ActionEntityWhatItem { Name = "Spear", Subtype = WeaponType.Lancе };
            lance.From = new ActionEntityWhereFrom(); lance.Time = Utc(2024, 3, 1, 1, 2, 3);
            p.actions = new List<List<AtomicAction>> { new List<AtomicAction> { enter, get }, new List<AtomicAction> { use, bare, lance }, new List<AtomicAction>() };
            p.timers = new List<List<PetRessurectionTimer>> {
                new List<PetRessurectionTimer> { new PetRessurectionTimer { Name = "Rex", EndTime = Utc(2025, 6, 1, 10, 0, 0) } },
                new List<PetRessurectionTimer>(),
                new List<PetRessurectionTimer> { new PetRessurectionTimer { Name = "Ptera", EndTime = Utc(2025, 6, 2, 11, 30, 15, 1) },
                                                 new PetRessurectionTimer { EndTime = Utc(2001, 1, 1, 0, 0, 0) } } };
            var q1 = new QuestProbe { Name = "q1", Repeats = 3, Currency = Currency.CRYSTAL_EGG, Claimed = true, Ratio = 0.1, Stamp = -9000000000000000L };
            var q2 = new QuestProbe { Name = "q2", Weight = 0.5f, Cost = 12.5f, Currency = Currency.ANCILLARY, Ratio = 1e300, Text = "Line\ttab and Ива" };
            p.quests = new List<QuestProbe> { q1, q2 };
            var wood = new GetProbe { Amount = 2.5f, Accumulate = true, CurrencySkip = 1,
                Whats = new ActionEntityWhat[] { new ActionEntityWhatItem { Name = "Wood", Subtype = WeaponType.Axe }, new ActionEntityWhatDino { Name = "" } } };
            p.completes = new List<ConditionProbe> { new ConditionProbe { Choice = 1, Actions = new List<ActionProbe> { wood, new ReturnProbe() } } };
            p.numbers = new List<float> { float.PositiveInfinity, float.NegativeInfinity, float.NaN, 1e-5f, 123456.7f, -0.0f, 3.4028235e38f };
            p.ids = new List<int> { 1, -2, 2147483647 };
            p.empty = "";
            return p;
        }
    }
}
