#pragma once

#include "quests/ActionEntity.h"

#include "base/ShopGoods.h"
#include "core/Currency.h"

#include "engine/time/DateTime.h"
#include "engine/xml/XmlTraits.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Verdane::Incendent {

// One quest, both as the quest table configures it and as the player's running copy of it in
// the quest state file: what starts it, what completes it, how long it may run, whether it
// repeats and what it pays. The table's objects are never run themselves: a start runs a copy.

/// The GUID of no timer.
inline constexpr std::string_view kEmptyGuid = "00000000-0000-0000-0000-000000000000";

enum class SkipSwitch : int { formula = 0, constant = 1 };
constexpr auto xmlEnumNames(SkipSwitch) {
    return std::array<engine::xml::EnumName<SkipSwitch>, 2>{
        {{SkipSwitch::formula, "formula"}, {SkipSwitch::constant, "constant"}}};
}

enum class IncindentAfterMathFunc : int { no = 0, rateUs = 1, offerClub = 2, offerCloth = 3 };
constexpr auto xmlEnumNames(IncindentAfterMathFunc) {
    using E = IncindentAfterMathFunc;
    return std::array<engine::xml::EnumName<E>, 4>{
        {{E::no, "no"}, {E::rateUs, "rateUs"}, {E::offerClub, "offerClub"}, {E::offerCloth, "offerCloth"}}};
}

enum class IncindentAfterMathUI : int { Standart = 0 };
constexpr auto xmlEnumNames(IncindentAfterMathUI) {
    return std::array<engine::xml::EnumName<IncindentAfterMathUI>, 1>{{{IncindentAfterMathUI::Standart, "Standart"}}};
}

/// A zone of the ground: a point (x, z) lies in it when AX < x < BX and AY < z < BY.
struct RectCoords {
    static constexpr std::string_view xmlType = "rect";
    float AX = 0, AY = 0, BX = 0, BY = 0;
    bool Contains(float x, float z) const { return AX < x && x < BX && AY < z && z < BY; }
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("ax", self.AX);
        f.attribute("ay", self.AY);
        f.attribute("bx", self.BX);
        f.attribute("by", self.BY);
    }
};

using WhatList = std::vector<std::shared_ptr<ActionEntityWhat>>;
using FromList = std::vector<std::shared_ptr<ActionEntityWhereFrom>>;
using WithList = std::vector<std::shared_ptr<ActionEntityWhereWith>>;

/// One required action of a condition. The descriptor patterns are shared between copies (they
/// never change once read); the live values (Check, CurrentAmount, timers) are each copy's own.
class Action {
public:
    static constexpr std::string_view xmlType = "Action";
    virtual ~Action() = default;

    std::optional<RectCoords> Coords;
    float Amount = 1;
    std::optional<float> MaxAmount;
    float CurrentAmount = 0;
    bool Check = false;
    /// Bought off by the player: met whatever the records, the inventory or the timers say.
    bool Skipped = false;
    std::string Icon;
    std::string Text;
    std::optional<float> Weight;
    /// The skip currency as the table writes it, by number (0 gold, 1 crystal eggs).
    std::optional<int> CurrencySkip;
    float Cost = 0;
    SkipSwitch Switch = SkipSwitch::formula;
    /// Absent: the kind does not filter by that sort of descriptor.
    std::optional<WhatList> Whats;
    std::optional<FromList> Froms;
    std::optional<WithList> Withs;

    /// The skip currency, when the action may be skipped for payment.
    std::optional<Currency> SkipCurrency() const {
        if (!CurrencySkip || *CurrencySkip < 0 || *CurrencySkip > int(Currency::ANCILLARY)) return std::nullopt;
        return Currency(*CurrencySkip);
    }

    virtual std::unique_ptr<Action> Clone() const = 0;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("amount", self.Amount);
        f.attribute("max_amount", self.MaxAmount);
        f.attribute("current_amount", self.CurrentAmount);
        f.attribute("check", self.Check);
        f.attribute("skipped", self.Skipped);
        f.attribute("icon", self.Icon);
        f.attribute("desc", self.Text);
        f.attribute("weight", self.Weight);
        f.attribute("currency_skip", self.CurrencySkip);
        f.attribute("cost", self.Cost);
        f.attribute("switch", self.Switch);
        f.element("coordinates", self.Coords);
    }
};

namespace detail {
/// Which descriptor arrays a kind carries.
enum Arrays : unsigned { kWhats = 1, kFroms = 2, kWiths = 4 };

template <class K, const char* Type, unsigned Carried> class ActionKind : public Action {
public:
    static constexpr std::string_view xmlType = Type;
    static constexpr unsigned carried = Carried;
    std::unique_ptr<Action> Clone() const override { return std::make_unique<K>(static_cast<const K&>(*this)); }
    template <class S, class F> static void arrays(S& self, F& f) {
        if constexpr ((Carried & kWhats) != 0) f.flat("what", self.Whats);
        if constexpr ((Carried & kFroms) != 0) f.flat("wherefrom", self.Froms);
        if constexpr ((Carried & kWiths) != 0) f.flat("wherewith", self.Withs);
    }
};
inline constexpr char kActionGet[] = "get", kActionUse[] = "use", kActionSpend[] = "spend", kActionDestruction[] = "destruction",
                      kActionImplement[] = "implement", kActionAccustom[] = "accustom", kActionCallPet[] = "call_pet",
                      kActionResurrect[] = "ressurect", kActionButtonAction[] = "button_action", kActionTime[] = "time",
                      kActionReturnTo[] = "return";
} // namespace detail

class Get final : public detail::ActionKind<Get, detail::kActionGet, detail::kWhats | detail::kFroms | detail::kWiths> {
public:
    bool Accumulate = false; ///< false: the inventory judges it, true: the log
    bool TakeAway = false;   ///< the counted items leave the inventory at the claim
    template <class S, class F> static void xmlFields(S& self, F& f) {
        Action::xmlFields(self, f);
        f.attribute("accumulate", self.Accumulate);
        f.attribute("takeaway", self.TakeAway);
        arrays(self, f);
    }
};

/// A kind with nothing of its own besides its descriptor arrays.
template <const char* Type, unsigned Carried>
class PlainAction final : public detail::ActionKind<PlainAction<Type, Carried>, Type, Carried> {
public:
    template <class S, class F> static void xmlFields(S& self, F& f) {
        Action::xmlFields(self, f);
        PlainAction::arrays(self, f);
    }
};
using Use = PlainAction<detail::kActionUse, detail::kWhats | detail::kFroms>;
using Spend = PlainAction<detail::kActionSpend, detail::kWhats | detail::kFroms>;
using Destruction = PlainAction<detail::kActionDestruction, detail::kWhats | detail::kWiths>;
using Implement = PlainAction<detail::kActionImplement, detail::kWhats | detail::kWiths>;
using CallPet = PlainAction<detail::kActionCallPet, detail::kWhats>;
using ButtonAction = PlainAction<detail::kActionButtonAction, detail::kWhats>;
/// Going back to a place (donation quests); never met by the matching.
using ReturnTo = PlainAction<detail::kActionReturnTo, detail::kWhats | detail::kWiths>;

class Accustom final : public detail::ActionKind<Accustom, detail::kActionAccustom, detail::kWhats | detail::kWiths> {
public:
    bool TakeAway = false;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        Action::xmlFields(self, f);
        f.attribute("takeaway", self.TakeAway);
        arrays(self, f);
    }
};

class Resurrect final : public detail::ActionKind<Resurrect, detail::kActionResurrect, detail::kWhats> {
public:
    bool TakeAway = false;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        Action::xmlFields(self, f);
        f.attribute("takeaway", self.TakeAway);
        arrays(self, f);
    }
};

/// A stay measured in seconds (`Amount`), on the action's own timer.
class Time final : public detail::ActionKind<Time, detail::kActionTime, 0> {
public:
    bool Accumulate = false;
    std::string TimerGuid = std::string(kEmptyGuid);
    template <class S, class F> static void xmlFields(S& self, F& f) {
        Action::xmlFields(self, f);
        f.attribute("accumulate", self.Accumulate);
        f.attribute("timer_guid", self.TimerGuid);
    }
};

/// The type test of condition actions: `out` is the action when it is of kind K.
struct ActionCastHelper {
    template <class K> static bool Cast(const Action* o, const K*& out) {
        out = dynamic_cast<const K*>(o);
        return out != nullptr;
    }
};

/// A set of required actions: `Choice` of them (0: all) must be met.
class Condition {
public:
    static constexpr std::string_view xmlType = "Condition";
    int Choice = 0;
    bool Alloted = false;
    std::vector<std::unique_ptr<Action>> Actions;

    Condition() = default;
    Condition(const Condition& o) : Choice(o.Choice), Alloted(o.Alloted) {
        Actions.reserve(o.Actions.size());
        for (const auto& a : o.Actions)
            if (a) Actions.push_back(a->Clone());
    }
    Condition& operator=(const Condition& o) {
        if (this != &o) *this = Condition(o);
        return *this;
    }
    Condition(Condition&&) = default;
    Condition& operator=(Condition&&) = default;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("choice", self.Choice);
        f.attribute("alloted", self.Alloted);
        f.flat("action", self.Actions);
    }
};

struct IncendentRepeatProperties {
    static constexpr std::string_view xmlType = "repeats";
    std::optional<int> Repeats; ///< runs left; none: restarts after every claim
    std::optional<float> Cost;
    float Ratio = 0;
    std::optional<int> Count;
    ::Currency Currency = ::Currency::GOLD;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("repeat", self.Repeats);
        f.attribute("cost", self.Cost);
        f.attribute("ratio", self.Ratio);
        f.attribute("count", self.Count);
        f.attribute("currency", self.Currency);
    }
};

struct IncendentTimerProperties {
    static constexpr std::string_view xmlType = "timer";
    float Timer = 0; ///< seconds; 0: no limit
    std::optional<float> Cost;
    float Ratio = 0;
    int Count = 0;
    ::Currency Currency = ::Currency::GOLD;
    std::string TimerGuid = std::string(kEmptyGuid);
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("timer", self.Timer);
        f.attribute("cost", self.Cost);
        f.attribute("ratio", self.Ratio);
        f.attribute("count", self.Count);
        f.attribute("currency", self.Currency);
        f.attribute("guid", self.TimerGuid);
    }
};

struct IncendentProperties {
    static constexpr std::string_view xmlType = "IncendentProperties";
    std::optional<IncendentRepeatProperties> Repeats;
    std::optional<IncendentTimerProperties> Timer;
    engine::DateTime StartTime;
    /// The first of the slot's log records this run may count: runs after the first count only
    /// what was logged since they began. None for a first run, which counts the whole log.
    std::optional<long long> FromRecord;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("start_time", self.StartTime);
        f.attribute("from_record", self.FromRecord);
        f.element("repeats", self.Repeats);
        f.element("times", self.Timer);
    }
};

struct QuestProperties {
    static constexpr std::string_view xmlType = "properties";
    std::string Icon;
    std::string Description;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("icon", self.Icon);
        f.attribute("description", self.Description);
    }
};

struct Quest {
    static constexpr std::string_view xmlType = "quest";
    std::optional<QuestProperties> Properties;
    bool Claimed = false;
    bool Looked = false;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("claimed", self.Claimed);
        f.attribute("looked", self.Looked);
        f.element("properties", self.Properties);
    }
};

/// What a quest pays and sets off when it completes.
struct Aftermath {
    static constexpr std::string_view xmlType = "aftermath_item";
    IncindentAfterMathFunc func = IncindentAfterMathFunc::no;
    IncindentAfterMathUI Ui = IncindentAfterMathUI::Standart;
    std::vector<ShopTemplateActionsItems> Items;
    std::vector<ShopTemplateActionsMoney> Money;
    std::vector<ShopTemplateActionsPet> Pet;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("func", self.func);
        f.attribute("ui", self.Ui);
        f.flat("add_item", self.Items);
        f.flat("add_money", self.Money);
        f.flat("add_pet", self.Pet);
    }
};

} // namespace Verdane::Incendent

/// One quest (the bus messages know it by this name).
class Incendent {
public:
    static constexpr std::string_view xmlType = "Incendent";
    std::string Name;
    std::optional<Verdane::Incendent::IncendentProperties> Properties;
    std::optional<float> Weight;
    std::optional<Verdane::Incendent::Quest> Quest;
    std::vector<Verdane::Incendent::Condition> Starts;
    std::vector<Verdane::Incendent::Condition> Completes;
    std::vector<Verdane::Incendent::Aftermath> Aftermaths;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.Name);
        f.element("properties", self.Properties);
        f.element("weight", self.Weight);
        f.element("quest", self.Quest);
        f.flat("start", self.Starts);
        f.flat("complete", self.Completes);
        f.wrapped("aftermath", self.Aftermaths, "aftermath_item");
    }
};

namespace Verdane::Incendent {

using Incendent = ::Incendent;

/// Compares quests by name, the one identity a quest has.
struct IncendentNameComparer {
    bool operator()(const Incendent* a, const Incendent* b) const { return a && b && a->Name == b->Name; }
    std::size_t operator()(const Incendent* a) const { return a ? std::hash<std::string>{}(a->Name) : 0; }
};

/// One group of quests; weighted quests of a group are drawn one at a time.
struct IncendentList {
    static constexpr std::string_view xmlType = "IncendentList";
    std::string Name;
    std::vector<Incendent> Incindents;
    float DownTimeMin = 0, DownTimeMax = 0;
    engine::DateTime NextStart;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.Name);
        f.attribute("down_time_min", self.DownTimeMin);
        f.attribute("down_time_max", self.DownTimeMax);
        f.attribute("next_start", self.NextStart);
        f.flat("incendent", self.Incindents);
    }
};

/// The quest table "data/incendent".
struct IncendentConfigCollection {
    static constexpr std::string_view xmlType = "incindent_collections";
    static constexpr std::string_view kAsset = "data/incendent";
    /// A table larger than this is refused unread.
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;

    float AttentionTime = 0;
    float CriticalTime = 0;
    std::vector<IncendentList> Incindents;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.element("attention_time", self.AttentionTime);
        f.element("critical_time", self.CriticalTime);
        f.flat("incindent_lists", self.Incindents);
    }

    /// Reads a table from its text; none, with the reason logged, when it is not one.
    static std::optional<IncendentConfigCollection> LoadFromText(std::string_view text, std::string_view file);
    /// Reads the shipped table at `path`; none when it is missing or does not read.
    static std::optional<IncendentConfigCollection> LoadFromTextAsset(std::string_view path);
    /// The game's table, read at first use (empty when it cannot be read).
    static std::shared_ptr<const IncendentConfigCollection> Shared();
    /// Drops the cached table (a new game), or puts one in its place (tests).
    static void SetShared(std::shared_ptr<const IncendentConfigCollection> table);
};

} // namespace Verdane::Incendent

template <> struct engine::xml::Subtypes<Verdane::Incendent::Action> {
    using type = std::tuple<Verdane::Incendent::Get, Verdane::Incendent::Use, Verdane::Incendent::Spend,
                            Verdane::Incendent::Destruction, Verdane::Incendent::Implement,
                            Verdane::Incendent::Accustom, Verdane::Incendent::CallPet,
                            Verdane::Incendent::Resurrect, Verdane::Incendent::ButtonAction,
                            Verdane::Incendent::Time, Verdane::Incendent::ReturnTo>;
};
