/*
 * Describes what an action concerned, where the thing came from and with what it was done, in a
 * form that both action records and quest conditions can hold. Each family has a polymorphic base,
 * and a kind is told by its C++ class, not by a stored field. Every class carries an xmlType tag
 * and an xmlFields list, a kind's list starting with its base's, and the Subtypes tables at the
 * end name the kinds of each base for the XML code. A new kind therefore needs a tag, a class or
 * alias, and a place in its family's table.
 */
#pragma once

#include "core/Currency.h"
#include "core/WeaponType.h"

#include "engine/xml/XmlTraits.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Verdane::Incendent {

// The three descriptor families an action record carries, and quest conditions use as patterns.
// The class is the kind; only a few kinds add a subtype.

/// What an action was about: an item, a creature, a resource, a currency, a quest...
class ActionEntityWhat {
public:
    static constexpr std::string_view xmlType = "ActionEntityWhat";
    // Makes the class polymorphic, which the dynamic_cast in Cast relies on, and lets a kind be
    // deleted through a pointer to this base.
    virtual ~ActionEntityWhat() = default;

    // ActionIndex files a record under this exact text, so changing it after the record is indexed
    // would leave the record under the old name.
    std::string Name;
    // ActionIndex::SumNamed adds these up; a descriptor left at 1 counts as one piece, and a
    // negative one lowers the sum.
    float Amount = 1; ///< may be negative (a building piece taken back)

    // One list serves any visitor F, and self may be const or not because its type is a parameter
    // too.
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.Name);
        f.attribute("amount", self.Amount);
    }
};

/// Where the thing came from or was used on.
class ActionEntityWhereFrom {
public:
    static constexpr std::string_view xmlType = "ActionEntityWhereFrom";
    virtual ~ActionEntityWhereFrom() = default;

    std::string Name;

    template <class S, class F> static void xmlFields(S& self, F& f) { f.attribute("name", self.Name); }
};

/// With what the action was done.
class ActionEntityWhereWith {
public:
    static constexpr std::string_view xmlType = "ActionEntityWhereWith";
    virtual ~ActionEntityWhereWith() = default;

    std::string Name;

    template <class S, class F> static void xmlFields(S& self, F& f) { f.attribute("name", self.Name); }
};

namespace detail {
/// A kind that only differs from its base by class.
template <class Base, const char* Type> class PlainKind : public Base {
public:
    // Type is a template argument, so each tag array makes a separate class: two kinds with the
    // same fields still differ in typeid and dynamic_cast.
    static constexpr std::string_view xmlType = Type;
    // Adds no attribute of its own: a dino what-descriptor has the tag what_dino and just a name
    // and an amount.
    template <class S, class F> static void xmlFields(S& self, F& f) { Base::xmlFields(self, f); }
};
// Named arrays are used because a string literal cannot be a template argument; inline gives each
// one address in the whole program, so an alias means the same class in every source file.
inline constexpr char kWhatDino[] = "what_dino";
inline constexpr char kWhatBuilding[] = "what_building";
inline constexpr char kWhatResBase[] = "what_rbase";
inline constexpr char kWhatIncendent[] = "what_incendent";
inline constexpr char kWhatOffer[] = "what_offer";
inline constexpr char kWhatGoldGacha[] = "what_gold_gacha";
inline constexpr char kWhatCrystalGacha[] = "what_crystal_gacha";
inline constexpr char kWhatDailyReward[] = "what_daily_reward";
inline constexpr char kWhatInventorySlot[] = "what_inventory_slot";
inline constexpr char kWhatButton[] = "what_button";
inline constexpr char kWhatDaily[] = "what_daily";
// The family is part of the tag, as one noun can occur in several: what_dino, wherefrom_dino and
// wherewith_dino are three unrelated kinds.
inline constexpr char kFromResBase[] = "wherefrom_rbase";
inline constexpr char kFromDino[] = "wherefrom_dino";
inline constexpr char kFromCraft[] = "wherefrom_craft";
inline constexpr char kFromShop[] = "wherefrom_shop";
inline constexpr char kFromOffer[] = "wherefrom_offer";
inline constexpr char kFromTake[] = "wherefrom_take";
inline constexpr char kFromDailyReward[] = "wherefrom_daily_reward";
inline constexpr char kFromGoldGacha[] = "wherefrom_gold_gacha";
inline constexpr char kFromCrystalGacha[] = "wherefrom_crystal_gacha";
inline constexpr char kFromIncendent[] = "wherefrom_incendent";
inline constexpr char kWithDino[] = "wherewith_dino";
} // namespace detail

class ActionEntityWhatItem final : public ActionEntityWhat {
public:
    static constexpr std::string_view xmlType = "what_item";
    WeaponType Subtype = WeaponType::None;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        // This list hides the base's, so the base's is called by name; without the call the name
        // and amount would be left out.
        ActionEntityWhat::xmlFields(self, f);
        f.attribute("subtype", self.Subtype);
    }
};

class ActionEntityWhatCurrency final : public ActionEntityWhat {
public:
    static constexpr std::string_view xmlType = "what_currency";
    // There is an initial currency and no empty state: a descriptor on which nothing is set stands
    // for gold.
    Currency Subtype = Currency::GOLD;
    std::optional<std::string> LocalCurrency; ///< part of the form; the game never sets it
    template <class S, class F> static void xmlFields(S& self, F& f) {
        ActionEntityWhat::xmlFields(self, f);
        f.attribute("subtype", self.Subtype);
        f.attribute("local_currency", self.LocalCurrency);
    }
};

using ActionEntityWhatDino = detail::PlainKind<ActionEntityWhat, detail::kWhatDino>;
using ActionEntityWhatBuilding = detail::PlainKind<ActionEntityWhat, detail::kWhatBuilding>;
using ActionEntityWhatResBase = detail::PlainKind<ActionEntityWhat, detail::kWhatResBase>;
using ActionEntityWhatIncendent = detail::PlainKind<ActionEntityWhat, detail::kWhatIncendent>;
using ActionEntityWhatOffer = detail::PlainKind<ActionEntityWhat, detail::kWhatOffer>;
using ActionEntityWhatGoldGacha = detail::PlainKind<ActionEntityWhat, detail::kWhatGoldGacha>;
using ActionEntityWhatCrystalGacha = detail::PlainKind<ActionEntityWhat, detail::kWhatCrystalGacha>;
using ActionEntityWhatDailyReward = detail::PlainKind<ActionEntityWhat, detail::kWhatDailyReward>;
using ActionEntityWhatInventorySlot = detail::PlainKind<ActionEntityWhat, detail::kWhatInventorySlot>;
using ActionEntityWhatButton = detail::PlainKind<ActionEntityWhat, detail::kWhatButton>;
using ActionEntityWhatDaily = detail::PlainKind<ActionEntityWhat, detail::kWhatDaily>;

using ActionEntityWhereFromResBase = detail::PlainKind<ActionEntityWhereFrom, detail::kFromResBase>;
using ActionEntityWhereFromDino = detail::PlainKind<ActionEntityWhereFrom, detail::kFromDino>;
using ActionEntityWhereFromCraft = detail::PlainKind<ActionEntityWhereFrom, detail::kFromCraft>;
using ActionEntityWhereFromShop = detail::PlainKind<ActionEntityWhereFrom, detail::kFromShop>;
using ActionEntityWhereFromOffer = detail::PlainKind<ActionEntityWhereFrom, detail::kFromOffer>;
using ActionEntityWhereFromTake = detail::PlainKind<ActionEntityWhereFrom, detail::kFromTake>;
using ActionEntityWhereFromDailyReward = detail::PlainKind<ActionEntityWhereFrom, detail::kFromDailyReward>;
using ActionEntityWhereFromGoldGacha = detail::PlainKind<ActionEntityWhereFrom, detail::kFromGoldGacha>;
using ActionEntityWhereFromCrystalGacha = detail::PlainKind<ActionEntityWhereFrom, detail::kFromCrystalGacha>;
using ActionEntityWhereFromIncendent = detail::PlainKind<ActionEntityWhereFrom, detail::kFromIncendent>;

class ActionEntityWhereWithInstrument final : public ActionEntityWhereWith {
public:
    static constexpr std::string_view xmlType = "wherewith_instrument";
    WeaponType Subtype = WeaponType::None;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        ActionEntityWhereWith::xmlFields(self, f);
        f.attribute("subtype", self.Subtype);
    }
};

// Unlike the what-currency it has neither an amount nor a local currency, so how much was spent
// cannot be read from it.
class ActionEntityWhereWithCurrency final : public ActionEntityWhereWith {
public:
    static constexpr std::string_view xmlType = "wherewith_currency";
    Currency Subtype = Currency::GOLD;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        ActionEntityWhereWith::xmlFields(self, f);
        f.attribute("subtype", self.Subtype);
    }
};

using ActionEntityWhereWithDino = detail::PlainKind<ActionEntityWhereWith, detail::kWithDino>;

/// The type tests of the three families: `out` is the object when it is of kind K (or derives
/// from it), else none.
struct ActionEntityWhatCastHelper {
    // K is deduced from the type of out. For a null object, or one of another class, out is set to
    // null and the result is false; its old value never survives. Passing an ActionEntityWhatDino
    // with an out for ActionEntityWhatItem gives false.
    template <class K> static bool Cast(const ActionEntityWhat* o, const K*& out) {
        out = dynamic_cast<const K*>(o);
        return out != nullptr;
    }
    // Each family needs its own overload because the three bases share no common base.
    template <class K> static bool Cast(const ActionEntityWhereFrom* o, const K*& out) {
        out = dynamic_cast<const K*>(o);
        return out != nullptr;
    }
    template <class K> static bool Cast(const ActionEntityWhereWith* o, const K*& out) {
        out = dynamic_cast<const K*>(o);
        return out != nullptr;
    }
};

} // namespace Verdane::Incendent

// The thirteen what-kinds. The base itself is not listed, and the tuple only names types: no
// object is built from it here.
template <> struct engine::xml::Subtypes<Verdane::Incendent::ActionEntityWhat> {
    using type =
        std::tuple<Verdane::Incendent::ActionEntityWhatItem, Verdane::Incendent::ActionEntityWhatCurrency,
                   Verdane::Incendent::ActionEntityWhatDino, Verdane::Incendent::ActionEntityWhatBuilding,
                   Verdane::Incendent::ActionEntityWhatResBase, Verdane::Incendent::ActionEntityWhatIncendent,
                   Verdane::Incendent::ActionEntityWhatOffer, Verdane::Incendent::ActionEntityWhatGoldGacha,
                   Verdane::Incendent::ActionEntityWhatCrystalGacha,
                   Verdane::Incendent::ActionEntityWhatDailyReward,
                   Verdane::Incendent::ActionEntityWhatInventorySlot,
                   Verdane::Incendent::ActionEntityWhatButton, Verdane::Incendent::ActionEntityWhatDaily>;
};
template <> struct engine::xml::Subtypes<Verdane::Incendent::ActionEntityWhereFrom> {
    using type = std::tuple<
        Verdane::Incendent::ActionEntityWhereFromResBase, Verdane::Incendent::ActionEntityWhereFromDino,
        Verdane::Incendent::ActionEntityWhereFromCraft, Verdane::Incendent::ActionEntityWhereFromShop,
        Verdane::Incendent::ActionEntityWhereFromOffer, Verdane::Incendent::ActionEntityWhereFromTake,
        Verdane::Incendent::ActionEntityWhereFromDailyReward,
        Verdane::Incendent::ActionEntityWhereFromGoldGacha,
        Verdane::Incendent::ActionEntityWhereFromCrystalGacha,
        Verdane::Incendent::ActionEntityWhereFromIncendent>;
};
// The instrument and currency kinds have a subtype attribute; the dino kind has the name only.
template <> struct engine::xml::Subtypes<Verdane::Incendent::ActionEntityWhereWith> {
    using type = std::tuple<Verdane::Incendent::ActionEntityWhereWithInstrument,
                            Verdane::Incendent::ActionEntityWhereWithCurrency,
                            Verdane::Incendent::ActionEntityWhereWithDino>;
};
