// The quest files' records for the independent peer, declared with the runtime serialiser's
// attributes: the action records and their descriptors, the quest table, the quest state and the
// quest counters. Strings default to empty and optional numbers are read and written through text
// properties, as the game's own records are.
using System;
using System.Collections.Generic;
using System.Collections.ObjectModel;
using System.Globalization;
using System.Xml.Serialization;

namespace Verdane.Incendent {
    public enum WeaponType {
        None, Hand, Axe, Pick, Bow, [XmlEnum("Lanc\u0435")] Lance, Sword, [XmlEnum("\u0421lub")] Club, Ammunition, Special,
        Helmet, Armor, Pants, Boots, Decor, BuildingsOther, BuildingsWood, BuildingsStone, BuildingsInterior, Resource,
        Food, Egg, Ingredient
    }
    public enum Currency { GOLD, CRYSTAL_EGG, REAL, ADS, ANCILLARY }
    public enum SkipSwitch { formula, constant }
    public enum IncindentAfterMathFunc { no, rateUs, offerClub, offerCloth }
    public enum IncindentAfterMathUI { Standart }

    static class OptionalText {
        public static string Of(float? v) { return v.HasValue ? v.Value.ToString("R", CultureInfo.InvariantCulture) : null; }
        public static string Of(int? v) { return v.HasValue ? v.Value.ToString(CultureInfo.InvariantCulture) : null; }
        public static float? Float(string s) { return string.IsNullOrEmpty(s) ? (float?)null : float.Parse(s, CultureInfo.InvariantCulture); }
        public static int? Int(string s) { return string.IsNullOrEmpty(s) ? (int?)null : int.Parse(s, CultureInfo.InvariantCulture); }
    }

    // Descriptors.
    [XmlInclude(typeof(ActionEntityWhatItem)), XmlInclude(typeof(ActionEntityWhatCurrency)), XmlInclude(typeof(ActionEntityWhatDino)),
     XmlInclude(typeof(ActionEntityWhatBuilding)), XmlInclude(typeof(ActionEntityWhatResBase)), XmlInclude(typeof(ActionEntityWhatIncendent)),
     XmlInclude(typeof(ActionEntityWhatOffer)), XmlInclude(typeof(ActionEntityWhatGoldGacha)), XmlInclude(typeof(ActionEntityWhatCrystalGacha)),
     XmlInclude(typeof(ActionEntityWhatDailyReward)), XmlInclude(typeof(ActionEntityWhatInventorySlot)), XmlInclude(typeof(ActionEntityWhatButton)),
     XmlInclude(typeof(ActionEntityWhatDaily))]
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
    [XmlType("what_building")] public class ActionEntityWhatBuilding : ActionEntityWhat {}
    [XmlType("what_rbase")] public class ActionEntityWhatResBase : ActionEntityWhat {}
    [XmlType("what_incendent")] public class ActionEntityWhatIncendent : ActionEntityWhat {}
    [XmlType("what_offer")] public class ActionEntityWhatOffer : ActionEntityWhat {}
    [XmlType("what_gold_gacha")] public class ActionEntityWhatGoldGacha : ActionEntityWhat {}
    [XmlType("what_crystal_gacha")] public class ActionEntityWhatCrystalGacha : ActionEntityWhat {}
    [XmlType("what_daily_reward")] public class ActionEntityWhatDailyReward : ActionEntityWhat {}
    [XmlType("what_inventory_slot")] public class ActionEntityWhatInventorySlot : ActionEntityWhat {}
    [XmlType("what_button")] public class ActionEntityWhatButton : ActionEntityWhat {}
    [XmlType("what_daily")] public class ActionEntityWhatDaily : ActionEntityWhat {}

    [XmlInclude(typeof(ActionEntityWhereFromResBase)), XmlInclude(typeof(ActionEntityWhereFromDino)), XmlInclude(typeof(ActionEntityWhereFromCraft)),
     XmlInclude(typeof(ActionEntityWhereFromShop)), XmlInclude(typeof(ActionEntityWhereFromOffer)), XmlInclude(typeof(ActionEntityWhereFromTake)),
     XmlInclude(typeof(ActionEntityWhereFromDailyReward)), XmlInclude(typeof(ActionEntityWhereFromGoldGacha)),
     XmlInclude(typeof(ActionEntityWhereFromCrystalGacha)), XmlInclude(typeof(ActionEntityWhereFromIncendent))]
    public class ActionEntityWhereFrom { [XmlAttribute("name")] public string Name = ""; }
    [XmlType("wherefrom_rbase")] public class ActionEntityWhereFromResBase : ActionEntityWhereFrom {}
    [XmlType("wherefrom_dino")] public class ActionEntityWhereFromDino : ActionEntityWhereFrom {}
    [XmlType("wherefrom_craft")] public class ActionEntityWhereFromCraft : ActionEntityWhereFrom {}
    [XmlType("wherefrom_shop")] public class ActionEntityWhereFromShop : ActionEntityWhereFrom {}
    [XmlType("wherefrom_offer")] public class ActionEntityWhereFromOffer : ActionEntityWhereFrom {}
    [XmlType("wherefrom_take")] public class ActionEntityWhereFromTake : ActionEntityWhereFrom {}
    [XmlType("wherefrom_daily_reward")] public class ActionEntityWhereFromDailyReward : ActionEntityWhereFrom {}
    [XmlType("wherefrom_gold_gacha")] public class ActionEntityWhereFromGoldGacha : ActionEntityWhereFrom {}
    [XmlType("wherefrom_crystal_gacha")] public class ActionEntityWhereFromCrystalGacha : ActionEntityWhereFrom {}
    [XmlType("wherefrom_incendent")] public class ActionEntityWhereFromIncendent : ActionEntityWhereFrom {}

    [XmlInclude(typeof(ActionEntityWhereWithInstrument)), XmlInclude(typeof(ActionEntityWhereWithCurrency)),
     XmlInclude(typeof(ActionEntityWhereWithDino))]
    public class ActionEntityWhereWith { [XmlAttribute("name")] public string Name = ""; }
    [XmlType("wherewith_instrument")] public class ActionEntityWhereWithInstrument : ActionEntityWhereWith {
        [XmlAttribute("subtype")] public WeaponType Subtype;
    }
    [XmlType("wherewith_currency")] public class ActionEntityWhereWithCurrency : ActionEntityWhereWith {
        [XmlAttribute("subtype")] public Currency Subtype;
    }
    [XmlType("wherewith_dino")] public class ActionEntityWhereWithDino : ActionEntityWhereWith {}

    // Action records and the log.
    public struct Coordinate { public float X; public float Z;
        public Coordinate(float x, float z) { X = x; Z = z; } }

    [XmlInclude(typeof(AtomicGet)), XmlInclude(typeof(AtomicUse)), XmlInclude(typeof(AtomicSpend)), XmlInclude(typeof(AtomicDestruction)),
     XmlInclude(typeof(AtomicImplement)), XmlInclude(typeof(AtomicButton)), XmlInclude(typeof(AtomicAccustom)), XmlInclude(typeof(AtomicCallPet)),
     XmlInclude(typeof(AtomicResurrect)), XmlInclude(typeof(AtomicDrop)), XmlInclude(typeof(AtomicEnter)), XmlInclude(typeof(AtomicExit)),
     XmlInclude(typeof(AtomicTime)), XmlInclude(typeof(AtomicDeath))]
    public abstract class AtomicAction {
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
    [XmlType("atomic_spend")] public class AtomicSpend : AtomicAction {
        [XmlElement("what")] public ActionEntityWhat What;
        [XmlElement("wherefrom")] public ActionEntityWhereFrom From;
    }
    [XmlType("atomic_destruction")] public class AtomicDestruction : AtomicAction {
        [XmlElement("what")] public ActionEntityWhat What;
        [XmlElement("wherewith")] public ActionEntityWhereWith With;
    }
    [XmlType("atomic_implement")] public class AtomicImplement : AtomicAction {
        [XmlElement("what")] public ActionEntityWhat What;
        [XmlElement("wherewith")] public ActionEntityWhereWith With;
    }
    public abstract class AtomicWhatOnly : AtomicAction { [XmlElement("what")] public ActionEntityWhat What; }
    [XmlType("atomic_button")] public class AtomicButton : AtomicWhatOnly {}
    [XmlType("atomic_accustom")] public class AtomicAccustom : AtomicWhatOnly {}
    [XmlType("atomic_call_pet")] public class AtomicCallPet : AtomicWhatOnly {}
    [XmlType("atomic_resurrect")] public class AtomicResurrect : AtomicWhatOnly {}
    [XmlType("atomic_throw")] public class AtomicDrop : AtomicWhatOnly {}
    [XmlType("atomic_enter")] public class AtomicEnter : AtomicAction {}
    [XmlType("atomic_exit")] public class AtomicExit : AtomicAction {}
    [XmlType("atomic_time")] public class AtomicTime : AtomicAction {}
    [XmlType("atomic_death")] public class AtomicDeath : AtomicAction {}

    [XmlType("atomic_actions_log")] public class AtomicActionsLog {
        [XmlArray("actions")] public List<List<AtomicAction>> AtomicActionsSlot;
    }

    // Quest conditions.
    [XmlType("rect")] public class RectCoords {
        [XmlAttribute("ax")] public float AX; [XmlAttribute("ay")] public float AY;
        [XmlAttribute("bx")] public float BX; [XmlAttribute("by")] public float BY;
    }

    [XmlInclude(typeof(Get)), XmlInclude(typeof(Use)), XmlInclude(typeof(Spend)), XmlInclude(typeof(Destruction)),
     XmlInclude(typeof(Implement)), XmlInclude(typeof(Accustom)), XmlInclude(typeof(CallPet)), XmlInclude(typeof(Resurrect)),
     XmlInclude(typeof(ButtonAction)), XmlInclude(typeof(Time)), XmlInclude(typeof(ReturnTo))]
    public abstract class Action {
        [XmlElement("coordinates")] public RectCoords Coords;
        [XmlAttribute("amount")] public float Amount = 1;
        [XmlIgnore] public float? MaxAmount;
        [XmlAttribute("max_amount")] public string MaxAmountNullableReader {
            get { return OptionalText.Of(MaxAmount); } set { MaxAmount = OptionalText.Float(value); } }
        [XmlAttribute("current_amount")] public float CurrentAmount;
        [XmlAttribute("check")] public bool Check;
        [XmlAttribute("icon")] public string Icon = "";
        [XmlAttribute("desc")] public string Text = "";
        [XmlIgnore] public float? Weight;
        [XmlAttribute("weight")] public string WeightNullableReader {
            get { return OptionalText.Of(Weight); } set { Weight = OptionalText.Float(value); } }
        // The skip currency is written by its number, not its member name.
        [XmlIgnore] public Currency? CurrencySkip;
        [XmlAttribute("currency_skip")] public string CurrencySkipNullableReader {
            get { return CurrencySkip.HasValue ? ((int)CurrencySkip.Value).ToString(CultureInfo.InvariantCulture) : null; }
            set { CurrencySkip = string.IsNullOrEmpty(value) ? (Currency?)null : (Currency)int.Parse(value, CultureInfo.InvariantCulture); } }
        [XmlAttribute("cost")] public float Cost;
        [XmlAttribute("switch")] public SkipSwitch Switch;
    }
    [XmlType("get")] public class Get : Action {
        [XmlElement("what")] public ActionEntityWhat[] Whats;
        [XmlElement("wherefrom")] public ActionEntityWhereFrom[] Froms;
        [XmlElement("wherewith")] public ActionEntityWhereWith[] Withs;
        [XmlAttribute("accumulate")] public bool Accumulate;
        [XmlAttribute("takeaway")] public bool TakeAway;
    }
    public abstract class WhatFrom : Action {
        [XmlElement("what")] public ActionEntityWhat[] Whats;
        [XmlElement("wherefrom")] public ActionEntityWhereFrom[] Froms;
    }
    public abstract class WhatWith : Action {
        [XmlElement("what")] public ActionEntityWhat[] Whats;
        [XmlElement("wherewith")] public ActionEntityWhereWith[] Withs;
    }
    public abstract class WhatOnly : Action { [XmlElement("what")] public ActionEntityWhat[] Whats; }
    [XmlType("use")] public class Use : WhatFrom {}
    [XmlType("spend")] public class Spend : WhatFrom {}
    [XmlType("destruction")] public class Destruction : WhatWith {}
    [XmlType("implement")] public class Implement : WhatWith {}
    [XmlType("accustom")] public class Accustom : WhatWith { [XmlAttribute("takeaway")] public bool TakeAway; }
    [XmlType("call_pet")] public class CallPet : WhatOnly {}
    [XmlType("ressurect")] public class Resurrect : WhatOnly { [XmlAttribute("takeaway")] public bool TakeAway; }
    [XmlType("button_action")] public class ButtonAction : WhatOnly {}
    [XmlType("time")] public class Time : Action {
        [XmlAttribute("accumulate")] public bool Accumulate;
        [XmlAttribute("timer_guid")] public Guid TimerGuid;
    }
    [XmlType("return")] public class ReturnTo : WhatWith {}

    public class Condition {
        [XmlAttribute("choice")] public int Choice;
        [XmlAttribute("alloted")] public bool Alloted;
        [XmlElement("action")] public List<Action> Actions = new List<Action>();
    }

    // Goods paid by a quest.
    public abstract class ShopTemplateAction {
        [XmlAttribute("name")] public string name = "";
        [XmlAttribute("int_number")] public int IntervalNumber;
        [XmlIgnore] public float? Weight;
        [XmlAttribute("weight")] public string WeightNullableReader {
            get { return OptionalText.Of(Weight); } set { Weight = OptionalText.Float(value); } }
        public bool Bonus;
    }
    [XmlType("add_item")] public class ShopTemplateActionsItems : ShopTemplateAction {
        [XmlAttribute("amount")] public int amount = 1;
        [XmlIgnore] public int? InStock;
        [XmlAttribute("in_stock")] public string InStockNullableReader {
            get { return OptionalText.Of(InStock); } set { InStock = OptionalText.Int(value); } }
    }
    [XmlType("add_money")] public class ShopTemplateActionsMoney : ShopTemplateAction {
        [XmlAttribute("currency")] public Currency currency;
        [XmlAttribute("amount")] public int amount;
        [XmlIgnore] public int? InStock;
        [XmlAttribute("in_stock")] public string InStockNullableReader {
            get { return OptionalText.Of(InStock); } set { InStock = OptionalText.Int(value); } }
    }
    [XmlType("add_pet")] public class ShopTemplateActionsPet : ShopTemplateAction {
        [XmlAttribute("color")] public global::NPCColorEnum color; // the slot records' colours
        [XmlIgnore] public int? InStock;
        [XmlAttribute("in_stock")] public string InStockNullableReader {
            get { return OptionalText.Of(InStock); } set { InStock = OptionalText.Int(value); } }
    }

    // Quests.
    [XmlType("repeats")] public class IncendentRepeatProperties {
        [XmlIgnore] public int? Repeats;
        [XmlAttribute("repeat")] public string RepeatsNullableReader { get { return OptionalText.Of(Repeats); } set { Repeats = OptionalText.Int(value); } }
        [XmlIgnore] public float? Cost;
        [XmlAttribute("cost")] public string CostNullableReader { get { return OptionalText.Of(Cost); } set { Cost = OptionalText.Float(value); } }
        [XmlAttribute("ratio")] public float Ratio;
        [XmlIgnore] public int? Count;
        [XmlAttribute("count")] public string CountNullableReader { get { return OptionalText.Of(Count); } set { Count = OptionalText.Int(value); } }
        [XmlAttribute("currency")] public Currency Currency;
    }
    [XmlType("timer")] public class IncendentTimerProperties {
        [XmlAttribute("timer")] public float Timer;
        [XmlIgnore] public float? Cost;
        [XmlAttribute("cost")] public string CostNullableReader { get { return OptionalText.Of(Cost); } set { Cost = OptionalText.Float(value); } }
        [XmlAttribute("ratio")] public float Ratio;
        [XmlAttribute("count")] public int Count;
        [XmlAttribute("currency")] public Currency Currency;
        [XmlAttribute("guid")] public Guid TimerGuid;
    }
    public class IncendentProperties {
        [XmlElement("repeats")] public IncendentRepeatProperties Repeats;
        [XmlElement("times")] public IncendentTimerProperties Timer;
        [XmlAttribute("start_time")] public DateTime StartTime;
    }
    [XmlType("properties")] public class QuestProperties {
        [XmlAttribute("icon")] public string Icon = "";
        [XmlAttribute("description")] public string Description = "";
    }
    [XmlType("quest")] public class Quest {
        [XmlElement("properties")] public QuestProperties Properties;
        [XmlAttribute("claimed")] public bool Claimed;
        [XmlAttribute("looked")] public bool Looked;
    }
    [XmlType("aftermath_item")] public class Aftermath {
        [XmlAttribute("func")] public IncindentAfterMathFunc func;
        [XmlAttribute("ui")] public IncindentAfterMathUI Ui;
        [XmlElement("add_item")] public List<ShopTemplateActionsItems> Items = new List<ShopTemplateActionsItems>();
        [XmlElement("add_money")] public List<ShopTemplateActionsMoney> Money = new List<ShopTemplateActionsMoney>();
        [XmlElement("add_pet")] public List<ShopTemplateActionsPet> Pet = new List<ShopTemplateActionsPet>();
    }

    public class Incendent {
        [XmlAttribute("name")] public string Name = "";
        [XmlElement("properties")] public IncendentProperties Properties;
        [XmlElement("weight", IsNullable = true)] public float? Weight;
        [XmlElement("quest")] public Quest Quest;
        [XmlElement("start")] public List<Condition> Starts = new List<Condition>();
        [XmlElement("complete")] public List<Condition> Completes = new List<Condition>();
        [XmlArray("aftermath"), XmlArrayItem("aftermath_item")] public List<Aftermath> Aftermaths = new List<Aftermath>();
    }
    public class IncendentList {
        [XmlAttribute("name")] public string Name = "";
        [XmlElement("incendent")] public List<Incendent> Incindents = new List<Incendent>();
        [XmlAttribute("down_time_min")] public float DownTimeMin;
        [XmlAttribute("down_time_max")] public float DownTimeMax;
        [XmlAttribute("next_start")] public DateTime NextStart = DateTime.MinValue;
    }
    [XmlType("incindent_collections")] public class IncendentConfigCollection {
        [XmlElement("attention_time")] public float AttentionTime;
        [XmlElement("critical_time")] public float CriticalTime;
        [XmlElement("incindent_lists")] public List<IncendentList> Incindents = new List<IncendentList>();
    }

    [XmlType("current_incendents")] public class CurrentIncendentsCollection {
        [XmlArray("started")] public List<ObservableCollection<Incendent>> Started;
        [XmlArray("completed")] public List<ObservableCollection<Incendent>> Completed;
        [XmlArray("failed")] public List<ObservableCollection<Incendent>> Failed;
    }
}

namespace Verdane.Timer {
    public class TimerDataModel {
        [XmlAttribute("start_time")] public DateTime StartTime;
        [XmlAttribute("ticks")] public float Ticks;
        [XmlAttribute("guid")] public Guid Guid;
    }
    [XmlType("timers_collection")] public class TimerCollection {
        [XmlArray("collection")] public List<List<TimerDataModel>> Timers;
        [XmlElement("game_start_timers")] public Guid[] GamestartTimers;
    }
}
