// The quest files' half of the peer: the quest table, the quest state, the quest counters and the
// action log, each written from a populated sample, read back and dumped under their XML names.
// The samples are the ones QuestSample.h builds.
using System;
using System.Collections.Generic;
using System.Collections.ObjectModel;
using System.IO;
using System.Text;
using System.Xml;
using System.Xml.Serialization;
using Verdane.Incendent;
using Verdane.Timer;
using Action = Verdane.Incendent.Action;

public static class QuestPeer {
    /// Handles "write-", "sample-" and "dump-" followed by "quest-table", "quest-state",
    /// "quest-timers" or "quest-log"; false for any other mode.
    public static bool Run(string mode, string[] args) {
        var dash = mode.IndexOf('-');
        if (dash < 0) return false;
        var verb = mode.Substring(0, dash);
        var file = mode.Substring(dash + 1);
        Type type = TypeOf(file);
        if (type == null) return false;
        switch (verb) {
        case "write":
            using (var w = new StreamWriter(args[1], false, new UTF8Encoding(false))) new XmlSerializer(type).Serialize(w, Sample(file));
            return true;
        case "sample": Peer.Save(args[1], XmlPeer.Of(Sample(file))); return true;
        case "dump": {
            var settings = new XmlReaderSettings { DtdProcessing = DtdProcessing.Prohibit };
            using (var r = XmlReader.Create(args[1], settings)) Peer.Save(args[2], XmlPeer.Of(new XmlSerializer(type).Deserialize(r)));
            return true;
        }
        }
        return false;
    }

    static Type TypeOf(string file) {
        switch (file) {
        case "quest-table": return typeof(IncendentConfigCollection);
        case "quest-state": return typeof(CurrentIncendentsCollection);
        case "quest-timers": return typeof(TimerCollection);
        case "quest-log": return typeof(AtomicActionsLog);
        }
        return null;
    }

    static object Sample(string file) {
        switch (file) {
        case "quest-table": return Table();
        case "quest-state": return State();
        case "quest-timers": return Timers();
        default: return Log();
        }
    }

    static readonly Guid G1 = new Guid("0f8fad5b-d9cb-469f-a165-70867728950e");
    static readonly Guid G2 = new Guid("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    static readonly Guid G3 = new Guid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");

    static DateTime Utc(int y, int mo, int d, int h, int mi, int s) { return new DateTime(y, mo, d, h, mi, s, DateTimeKind.Utc); }

    /// A quest with every block: repeats, a time limit, start and completion conditions with
    /// descriptors of each family, a zone, a weighted action, a skip and goods of the three kinds.
    static Incendent Well() {
        var q = new Incendent { Name = "quest_001" };
        q.Properties = new IncendentProperties {
            Repeats = new IncendentRepeatProperties { Repeats = 2, Cost = 100, Ratio = 1.5f, Count = 3, Currency = Currency.CRYSTAL_EGG },
            Timer = new IncendentTimerProperties { Timer = 600, Ratio = 2, Count = 300, Currency = Currency.GOLD } };
        q.Quest = new Quest { Properties = new QuestProperties { Icon = "quest_well", Description = "#quest_001" }, Looked = true };
        q.Starts.Add(new Condition { Actions = new List<Action> {
            new Implement { Whats = new ActionEntityWhat[] { new ActionEntityWhatIncendent { Name = "quest_000" } } } } });
        var wood = new Get { Amount = 2.5f, MaxAmount = 4, CurrencySkip = Currency.CRYSTAL_EGG, Cost = 3, Switch = SkipSwitch.constant,
            Accumulate = true, Coords = new RectCoords { AX = 1, AY = 2, BX = 30, BY = 40 }, Icon = "Wood", Text = "#get_wood", Weight = 0.25f,
            Whats = new ActionEntityWhat[] { new ActionEntityWhatItem { Name = "Wood", Subtype = WeaponType.Resource }, new ActionEntityWhatDino() },
            Froms = new ActionEntityWhereFrom[] { new ActionEntityWhereFromResBase { Name = "Tree" } },
            Withs = new ActionEntityWhereWith[] { new ActionEntityWhereWithInstrument { Name = "StoneAxe", Subtype = WeaponType.Axe } } };
        var back = new ReturnTo { Whats = new ActionEntityWhat[] { new ActionEntityWhatItem { Name = "Stone", Subtype = WeaponType.Club } },
            Withs = new ActionEntityWhereWith[] { new ActionEntityWhereWithDino { Name = "Rex" } } };
        var stay = new Time { Amount = 60, Accumulate = true, TimerGuid = G1, Coords = new RectCoords { AX = -5, AY = -5, BX = 5, BY = 5 },
            CurrencySkip = Currency.GOLD, Cost = 2 };
        q.Completes.Add(new Condition { Choice = 1, Alloted = true, Actions = new List<Action> { wood, back, stay } });
        var pay = new Aftermath { func = IncindentAfterMathFunc.offerClub };
        pay.Items.Add(new ShopTemplateActionsItems { name = "Rope", amount = 2, IntervalNumber = 1, Weight = 0.5f, InStock = 0, Bonus = true });
        pay.Money.Add(new ShopTemplateActionsMoney { name = "Gold", currency = Currency.CRYSTAL_EGG, amount = 5 });
        pay.Pet.Add(new ShopTemplateActionsPet { name = "Compsognathus", color = NPCColorEnum.RED });
        q.Aftermaths.Add(pay);
        q.Aftermaths.Add(new Aftermath { func = IncindentAfterMathFunc.rateUs });
        return q;
    }

    /// A weighted quest without blocks whose condition holds one action of every other kind.
    static Incendent Light() {
        var q = new Incendent { Name = "light", Weight = 0.5f };
        q.Completes.Add(new Condition { Actions = new List<Action> {
            new Use { Amount = 3, Froms = new ActionEntityWhereFrom[] { new ActionEntityWhereFromShop() } },
            new Spend { Whats = new ActionEntityWhat[] { new ActionEntityWhatCurrency { Name = "Gold", Amount = 50, LocalCurrency = "" } },
                        Froms = new ActionEntityWhereFrom[] { new ActionEntityWhereFromOffer { Name = "Starter" } } },
            new Destruction { Whats = new ActionEntityWhat[] { new ActionEntityWhatResBase { Name = "Rock" } },
                              Withs = new ActionEntityWhereWith[] { new ActionEntityWhereWithCurrency { Name = "GOLD", Subtype = Currency.CRYSTAL_EGG } } },
            new Accustom { TakeAway = true, Whats = new ActionEntityWhat[] { new ActionEntityWhatDino { Name = "Raptor" } } },
            new CallPet { Whats = new ActionEntityWhat[] { new ActionEntityWhatDino { Name = "Rex" } } },
            new Resurrect { TakeAway = true, Whats = new ActionEntityWhat[] { new ActionEntityWhatDino() } },
            new ButtonAction { Whats = new ActionEntityWhat[] { new ActionEntityWhatButton() } } } });
        return q;
    }

    static IncendentConfigCollection Table() {
        var t = new IncendentConfigCollection { AttentionTime = 30, CriticalTime = 10.5f };
        var main = new IncendentList { Name = "main", DownTimeMin = 1.5f, DownTimeMax = 2, NextStart = Utc(2026, 1, 2, 3, 4, 5) };
        main.Incindents.Add(Well());
        main.Incindents.Add(Light());
        t.Incindents.Add(main);
        t.Incindents.Add(new IncendentList { Name = "side" });
        return t;
    }

    static List<ObservableCollection<Incendent>> Slots(params Incendent[][] slots) {
        var all = new List<ObservableCollection<Incendent>>();
        foreach (var s in slots) all.Add(new ObservableCollection<Incendent>(s));
        return all;
    }

    static CurrentIncendentsCollection State() {
        var running = Well();
        running.Properties.StartTime = Utc(2026, 5, 6, 7, 8, 9);
        running.Properties.Timer.TimerGuid = G2;
        running.Completes[0].Actions[0].CurrentAmount = 3.25f;
        running.Completes[0].Actions[0].Check = true;
        var claimed = Well();
        claimed.Quest.Claimed = true;
        var none = new Incendent[0];
        return new CurrentIncendentsCollection {
            Started = Slots(new[] { running }, none, new[] { Light() }),
            Completed = Slots(none, new[] { claimed }, none),
            Failed = Slots(none, none, new[] { Light() }) };
    }

    static TimerCollection Timers() {
        return new TimerCollection {
            Timers = new List<List<TimerDataModel>> {
                new List<TimerDataModel> { new TimerDataModel { StartTime = Utc(2026, 5, 6, 7, 8, 9), Ticks = 12, Guid = G1 },
                                           new TimerDataModel { Ticks = 0.5f, Guid = G2 } },
                new List<TimerDataModel>(),
                new List<TimerDataModel> { new TimerDataModel { StartTime = Utc(2026, 1, 1, 0, 0, 0), Ticks = 3600, Guid = G3 } } },
            GamestartTimers = new Guid[] { G1, Guid.Empty, G3 } };
    }

    static AtomicActionsLog Log() {
        var wood = new AtomicGet { Position = new Coordinate(12.5f, -3.25f), Time = Utc(2026, 3, 4, 5, 6, 7),
            What = new ActionEntityWhatItem { Name = "Wood", Amount = 3, Subtype = WeaponType.Resource },
            From = new ActionEntityWhereFromResBase { Name = "Tree" },
            With = new ActionEntityWhereWithInstrument { Name = "Fist", Subtype = WeaponType.Hand } };
        var slot0 = new List<AtomicAction> {
            wood,
            new AtomicUse { What = new ActionEntityWhatItem { Name = "WoodWall", Amount = -2, Subtype = WeaponType.Lance } },
            new AtomicSpend { What = new ActionEntityWhatCurrency { Name = "Gold", Amount = 50, LocalCurrency = "EUR" },
                              From = new ActionEntityWhereFromShop() },
            new AtomicDestruction { What = new ActionEntityWhatDino { Name = "Raptor" }, With = new ActionEntityWhereWithDino { Name = "Rex" } },
            new AtomicImplement { What = new ActionEntityWhatIncendent { Name = "quest_001" } } };
        var slot1 = new List<AtomicAction> {
            new AtomicEnter { Position = new Coordinate(1.5f, -2f) },
            new AtomicButton { What = new ActionEntityWhatButton() },
            new AtomicAccustom { What = new ActionEntityWhatDino { Name = "Rex" } },
            new AtomicCallPet { What = new ActionEntityWhatDino { Name = "Rex" } },
            new AtomicResurrect { What = new ActionEntityWhatDino { Name = "Rex" } },
            new AtomicDrop { What = new ActionEntityWhat() },
            new AtomicTime(), new AtomicExit(), new AtomicDeath() };
        var slot2 = new List<AtomicAction> {
            new AtomicGet { Time = Utc(2026, 12, 31, 23, 59, 59),
                What = new ActionEntityWhatCurrency { Name = "CRYSTAL_EGG", Amount = 10, Subtype = Currency.CRYSTAL_EGG },
                From = new ActionEntityWhereFromGoldGacha { Name = "FromGoldGacha" },
                With = new ActionEntityWhereWithCurrency { Name = "GOLD", Subtype = Currency.GOLD } },
            new AtomicGet { What = new ActionEntityWhatInventorySlot(), From = new ActionEntityWhereFromIncendent() },
            new AtomicGet { What = new ActionEntityWhatItem { Name = "Axe", Subtype = WeaponType.Axe }, From = new ActionEntityWhereFromCraft { Name = "Tools" } },
            new AtomicGet { What = new ActionEntityWhatItem { Name = "Rope", Amount = 4 }, From = new ActionEntityWhereFromTake { Name = "Chest" } },
            new AtomicGet { What = new ActionEntityWhatDailyReward(), From = new ActionEntityWhereFromDailyReward { Name = "RouletteDailyReward" } },
            new AtomicSpend { What = new ActionEntityWhatGoldGacha { Amount = 10 }, From = new ActionEntityWhereFromCrystalGacha() },
            new AtomicUse { What = new ActionEntityWhatCrystalGacha(), From = new ActionEntityWhereFromDino { Name = "Rex" } },
            new AtomicUse { What = new ActionEntityWhatBuilding { Name = "Well" } },
            new AtomicImplement { What = new ActionEntityWhatOffer { Name = "Starter" } },
            new AtomicImplement { What = new ActionEntityWhatDaily() } };
        return new AtomicActionsLog { AtomicActionsSlot = new List<List<AtomicAction>> { slot0, slot1, slot2 } };
    }
}
