/*
 * Binds C++ records to XML through static xmlFields templates that name each member as an
 * attribute, an element or a list. XmlProbe is the root and reaches most other records through its
 * lists. Polymorphic records are held by unique_ptr to a base, and the Subtypes specialisations at
 * the end list the concrete kinds a base pointer may hold, each known in XML by its xmlType. Since
 * xmlFields is not virtual, code must find the concrete kind first and then call that type's
 * version.
 */
#pragma once

// XML records used to check the binding against an independent serialiser: the action records
// with their typed descriptors, the pets' resurrection timers (nested lists with default inner
// names), and a quest-like record with nil elements and optional attributes.

#include "engine/time/DateTime.h"
#include "engine/xml/XmlTraits.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// The values run from 0 to 7 in this order. XML uses the names from the table below, not the
// numbers.
enum class WeaponType : std::int32_t { None, Hand, Axe, Pick, Bow, Lance, Sword, Club };
// The escaped bytes make two names differ from the ASCII words Lance and Club, so retyping them in
// plain letters would break the match. A hex escape runs on through any hex digits after it; here
// a quote and the letter l end them. The array size must follow the number of entries.
constexpr std::array<engine::xml::EnumName<WeaponType>, 8> xmlEnumNames(WeaponType) {
    // Two member names carry a Cyrillic letter; they are matched as written.
    return {{{WeaponType::None, "None"},
             {WeaponType::Hand, "Hand"},
             {WeaponType::Axe, "Axe"},
             {WeaponType::Pick, "Pick"},
             {WeaponType::Bow, "Bow"},
             {WeaponType::Lance, "Lanc\xd0\xb5"},
             {WeaponType::Sword, "Sword"},
             {WeaponType::Club, "\xd0\xa1lub"}}};
}

enum class Currency : std::int32_t { GOLD, CRYSTAL_EGG, REAL, ADS, ANCILLARY };
constexpr std::array<engine::xml::EnumName<Currency>, 5> xmlEnumNames(Currency) {
    return {{{Currency::GOLD, "GOLD"},
             {Currency::CRYSTAL_EGG, "CRYSTAL_EGG"},
             {Currency::REAL, "REAL"},
             {Currency::ADS, "ADS"},
             {Currency::ANCILLARY, "ANCILLARY"}}};
}

struct Coordinate {
    float X = 0, Z = 0;
    static constexpr std::string_view xmlType = "Coordinate";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        f.element("X", s.X);
        f.element("Z", s.Z);
    }
};

// The virtual destructor does two jobs: deleting through a base pointer destroys the whole derived
// object, and typeid on a reference reports the real kind, which XmlDump depends on.
struct ActionEntityWhat {
    virtual ~ActionEntityWhat() = default;
    // Starts as an empty string, not null. An untouched object therefore dumps name="", while
    // LocalCurrency in the currency kind dumps null.
    std::optional<std::string> Name = std::string();
    float Amount = 1;
    static constexpr std::string_view xmlType = "ActionEntityWhat";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        f.attribute("name", s.Name);
        f.attribute("amount", s.Amount);
    }
};
// Has its own xmlType, which hides the inherited one. Without it the item would carry the base's
// type name.
struct ActionEntityWhatItem : ActionEntityWhat {
    WeaponType Subtype = WeaponType::None;
    static constexpr std::string_view xmlType = "what_item";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        // The base's fields go first. S is still the derived type there, so a derived member
        // called Name would be picked in place of the base's.
        ActionEntityWhat::xmlFields(s, f);
        f.attribute("subtype", s.Subtype);
    }
};
struct ActionEntityWhatCurrency : ActionEntityWhat {
    // Same member and XML name as in the item kind but a different enum, so the kind has to be
    // known before the text of subtype can be read.
    Currency Subtype = Currency::GOLD;
    std::optional<std::string> LocalCurrency;
    static constexpr std::string_view xmlType = "what_currency";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        ActionEntityWhat::xmlFields(s, f);
        f.attribute("subtype", s.Subtype);
        f.attribute("local_currency", s.LocalCurrency);
    }
};
// Adds no fields and inherits xmlFields from the base, so only its type name sets it apart.
struct ActionEntityWhatDino : ActionEntityWhat {
    static constexpr std::string_view xmlType = "what_dino";
};

struct ActionEntityWhereFrom {
    virtual ~ActionEntityWhereFrom() = default;
    std::optional<std::string> Name = std::string();
    static constexpr std::string_view xmlType = "ActionEntityWhereFrom";
    template <class S, class F> static void xmlFields(S& s, F& f) { f.attribute("name", s.Name); }
};
struct ActionEntityWhereFromResBase : ActionEntityWhereFrom {
    static constexpr std::string_view xmlType = "wherefrom_rbase";
};

struct ActionEntityWhereWith {
    virtual ~ActionEntityWhereWith() = default;
    std::optional<std::string> Name = std::string();
    static constexpr std::string_view xmlType = "ActionEntityWhereWith";
    template <class S, class F> static void xmlFields(S& s, F& f) { f.attribute("name", s.Name); }
};
// The subtype shares WeaponType with ActionEntityWhatItem, so a change to that name table affects
// both.
struct ActionEntityWhereWithInstrument : ActionEntityWhereWith {
    WeaponType Subtype = WeaponType::None;
    static constexpr std::string_view xmlType = "wherewith_instrument";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        ActionEntityWhereWith::xmlFields(s, f);
        f.attribute("subtype", s.Subtype);
    }
};

// Base of the recorded actions. Each kind carries the time and position visited here, ahead of
// anything of its own.
struct AtomicAction {
    virtual ~AtomicAction() = default;
    Coordinate Position;
    engine::DateTime Time;
    static constexpr std::string_view xmlType = "AtomicAction";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        f.attribute("time", s.Time);
        f.element("position", s.Position);
    }
};
// The three descriptors may be null, which dumps as null. Because they are unique_ptr members the
// action can be moved but not copied, and so can the lists that hold it.
struct AtomicGet : AtomicAction {
    std::unique_ptr<ActionEntityWhat> What;
    std::unique_ptr<ActionEntityWhereFrom> From;
    std::unique_ptr<ActionEntityWhereWith> With;
    static constexpr std::string_view xmlType = "atomic_get";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        AtomicAction::xmlFields(s, f);
        f.element("what", s.What);
        f.element("wherefrom", s.From);
        f.element("wherewith", s.With);
    }
};
// Has no With member and never visits wherewith, so it is not simply a renamed AtomicGet.
struct AtomicUse : AtomicAction {
    std::unique_ptr<ActionEntityWhat> What;
    std::unique_ptr<ActionEntityWhereFrom> From;
    static constexpr std::string_view xmlType = "atomic_use";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        AtomicAction::xmlFields(s, f);
        f.element("what", s.What);
        f.element("wherefrom", s.From);
    }
};
struct AtomicEnter : AtomicAction {
    static constexpr std::string_view xmlType = "atomic_enter";
};

// EndTime is bound to the XML name start_time. The XML name is what has to match the data, so the
// two are not interchangeable.
struct PetRessurectionTimer {
    std::optional<std::string> Name;
    engine::DateTime EndTime;
    static constexpr std::string_view xmlType = "pet_ressurection_timer";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        f.attribute("name", s.Name);
        f.attribute("start_time", s.EndTime);
    }
};

// Optional numbers separate absent from zero: an unset Cost dumps cost=null, while 0 dumps
// cost=f00000000. Members without optional always print a value, such as Ratio with its default of
// 1.
struct QuestProbe {
    std::optional<std::string> Name;
    std::optional<float> Weight;
    std::optional<std::int32_t> Repeats;
    std::optional<float> Cost;
    Currency currency = Currency::GOLD;
    bool Claimed = false;
    double Ratio = 1;
    std::int64_t Stamp = 0;
    std::optional<std::string> Text;
    static constexpr std::string_view xmlType = "quest_probe";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        // Attributes are visited before elements, which is why weight comes later here than in the
        // declarations. Several XML names differ from the members: Repeats is repeat and Text is
        // desc.
        f.attribute("name", s.Name);
        f.attribute("repeat", s.Repeats);
        f.attribute("cost", s.Cost);
        f.attribute("currency", s.currency);
        f.attribute("claimed", s.Claimed);
        f.attribute("ratio", s.Ratio);
        f.element("weight", s.Weight);
        f.element("stamp", s.Stamp);
        f.element("desc", s.Text);
    }
};

/// A quest condition: required actions of several kinds in one repeated element, each with its
/// xsi:type, and the numeric text property of the skip currency.
struct ActionProbe {
    virtual ~ActionProbe() = default;
    float Amount = 1;
    std::optional<std::int32_t> CurrencySkip;
    // Three levels can be empty separately: the list may be unset, it may hold no entries, and an
    // entry may be a null pointer. They dump as what=null, what.count=0 and what[0]=null.
    std::optional<std::vector<std::unique_ptr<ActionEntityWhat>>> Whats;
    static constexpr std::string_view xmlType = "ActionProbe";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        f.attribute("amount", s.Amount);
        f.attribute("currency_skip", s.CurrencySkip);
        f.flat("what", s.Whats);
    }
};
struct GetProbe : ActionProbe {
    bool Accumulate = false;
    static constexpr std::string_view xmlType = "get";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        ActionProbe::xmlFields(s, f);
        // This attribute is visited after the base's what list, so a visitor cannot assume that
        // all attributes arrive before the first element.
        f.attribute("accumulate", s.Accumulate);
    }
};
struct ReturnProbe : ActionProbe {
    static constexpr std::string_view xmlType = "return";
};
struct ConditionProbe {
    std::int32_t Choice = 0;
    // Not optional, so it is never null: with no actions it dumps action.count=0. Each entry is a
    // base pointer whose kind is found through Subtypes.
    std::vector<std::unique_ptr<ActionProbe>> Actions;
    static constexpr std::string_view xmlType = "condition_probe";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        f.attribute("choice", s.Choice);
        f.flat("action", s.Actions);
    }
};

// Choosing flat or wrapped for a list is part of its XML shape and does not follow from the
// member's type: numbers and ids are both optional vectors, yet only numbers is wrapped.
struct XmlProbe {
    std::optional<std::string> title;
    engine::DateTime created;
    // Lists inside a list, with pointers at the bottom. The second action of the first inner list
    // dumps its kind as actions[0][1].type.
    std::optional<std::vector<std::vector<std::unique_ptr<AtomicAction>>>> actions;
    std::optional<std::vector<std::vector<PetRessurectionTimer>>> timers;
    std::optional<std::vector<QuestProbe>> quests;
    std::optional<std::vector<ConditionProbe>> completes;
    std::optional<std::vector<float>> numbers;
    std::optional<std::vector<std::int32_t>> ids;
    std::optional<std::string> note;
    std::optional<std::string> empty;
    std::optional<std::vector<std::int32_t>> missing;
    static constexpr std::string_view xmlType = "XmlProbe";
    template <class S, class F> static void xmlFields(S& s, F& f) {
        f.attribute("title", s.title);
        f.attribute("created", s.created);
        f.wrapped("actions", s.actions);
        f.wrapped("collection", s.timers);
        f.flat("quest", s.quests);
        f.flat("complete", s.completes);
        f.wrapped("numbers", s.numbers);
        f.flat("id", s.ids);
        f.element("note", s.note);
        f.element("empty", s.empty);
        f.wrapped("missing", s.missing);
    }
};

// The name of the root, kept apart from XmlProbe::xmlType, which is spelled XmlProbe.
inline constexpr std::string_view kXmlProbeRoot = "xml_probe";

} // namespace probe

// A new action kind has to be added here as well, or XmlDump will not find it. Specialisations
// must be declared before any code uses Subtypes for that base, so they directly follow the types.
// Order within a tuple affects only the search, since matching is exact.
template <> struct engine::xml::Subtypes<probe::AtomicAction> {
    using type = std::tuple<probe::AtomicGet, probe::AtomicUse, probe::AtomicEnter>;
};
template <> struct engine::xml::Subtypes<probe::ActionProbe> {
    using type = std::tuple<probe::GetProbe, probe::ReturnProbe>;
};
template <> struct engine::xml::Subtypes<probe::ActionEntityWhat> {
    using type =
        std::tuple<probe::ActionEntityWhatItem, probe::ActionEntityWhatCurrency, probe::ActionEntityWhatDino>;
};
// One entry is enough to turn on the kind line, so even a plain base object dumps
// wherefrom.type=ActionEntityWhereFrom.
template <> struct engine::xml::Subtypes<probe::ActionEntityWhereFrom> {
    using type = std::tuple<probe::ActionEntityWhereFromResBase>;
};
template <> struct engine::xml::Subtypes<probe::ActionEntityWhereWith> {
    using type = std::tuple<probe::ActionEntityWhereWithInstrument>;
};
