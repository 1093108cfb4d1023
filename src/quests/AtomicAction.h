/*
 * Defines the records of what a player did as a class hierarchy that can be printed for the debug
 * log and listed field by field for XML. The base holds place, time and sequence number, and the
 * derived kinds add owned what, from and with parts, which may be null. Two templates build the
 * simpler kinds from a tag and a class name. A derived field list calls the base's list first, and
 * since these lists are static templates, the XML side needs the concrete types, which the tuple
 * at the end names.
 */
#pragma once

#include "quests/ActionEntity.h"

#include "engine/time/DateTime.h"
#include "engine/xml/XmlTraits.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Verdane::Incendent {

/// A point on the ground plane, in world units.
struct Coordinate {
    static constexpr std::string_view xmlType = "Coordinate";
    float X = 0;
    float Z = 0;
    // S is deduced, so one list accepts a const object as well as a mutable one; the records below
    // follow the same pattern. The strings are the element names and do not depend on the member
    // names.
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.element("X", self.X);
        f.element("Z", self.Z);
    }
};

/// One thing the player did that a quest may count: where the player stood and the trusted
/// network time. The kinds below add what, where from and with what; a record is never changed
/// once logged.
class AtomicAction {
public:
    static constexpr std::string_view xmlType = "AtomicAction";
    // Records are owned and destroyed through pointers to this base, so the destructor has to be
    // virtual.
    virtual ~AtomicAction() = default;

    Coordinate Position;
    engine::DateTime Time; ///< the minimum date-time when the producer gives none
    /// The record's place in its slot's sequence, given when the log keeps it: a repeated quest
    /// counts only the records numbered from the start of its run.
    std::optional<long long> Number;

    /// The debug log's line for the record.
    virtual std::string ToString() const = 0;

    // A static template cannot be virtual, so each derived kind declares its own version and calls
    // this one from it; without that call its time, number and position would not be visited.
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("time", self.Time);
        f.attribute("n", self.Number);
        f.element("position", self.Position);
    }
};

using WhatPtr = std::unique_ptr<ActionEntityWhat>;
using FromPtr = std::unique_ptr<ActionEntityWhereFrom>;
using WithPtr = std::unique_ptr<ActionEntityWhereWith>;

namespace detail {
// These overloads take raw pointers and turn a null part into an empty name, so a record that
// lacks the part can still be printed.
inline std::string nameOf(const ActionEntityWhat* w) {
    return w ? w->Name : std::string();
}
inline std::string nameOf(const ActionEntityWhereFrom* w) {
    return w ? w->Name : std::string();
}
inline std::string nameOf(const ActionEntityWhereWith* w) {
    return w ? w->Name : std::string();
}
// Whole amounts print without a fraction: 3 gives "3" and 2.5 gives "2.5".
std::string amountText(float amount);
} // namespace detail

class AtomicGet final : public AtomicAction {
public:
    static constexpr std::string_view xmlType = "atomic_get";
    WhatPtr What;
    FromPtr From;
    WithPtr With;
    // An amount of 5, a what named Wood and a from named Tree give "Get 5 Wood from Tree". A
    // missing what prints as amount 0 with an empty name, and With is not printed.
    std::string ToString() const override {
        return "Get " + detail::amountText(What ? What->Amount : 0) + " " + detail::nameOf(What.get()) +
               " from " + detail::nameOf(From.get());
    }
    template <class S, class F> static void xmlFields(S& self, F& f) {
        AtomicAction::xmlFields(self, f);
        f.element("what", self.What);
        f.element("wherefrom", self.From);
        f.element("wherewith", self.With);
    }
};

class AtomicUse final : public AtomicAction {
public:
    static constexpr std::string_view xmlType = "atomic_use";
    WhatPtr What;
    FromPtr From;
    // The " from " part appears only when From is set, whereas AtomicGet prints the word even with
    // an empty name.
    std::string ToString() const override {
        return "Use " + detail::nameOf(What.get()) + (From ? " from " + From->Name : std::string());
    }
    template <class S, class F> static void xmlFields(S& self, F& f) {
        AtomicAction::xmlFields(self, f);
        f.element("what", self.What);
        f.element("wherefrom", self.From);
    }
};

class AtomicSpend final : public AtomicAction {
public:
    static constexpr std::string_view xmlType = "atomic_spend";
    WhatPtr What;
    FromPtr From;
    std::string ToString() const override { return "AtomicSpend"; }
    template <class S, class F> static void xmlFields(S& self, F& f) {
        AtomicAction::xmlFields(self, f);
        f.element("what", self.What);
        f.element("wherefrom", self.From);
    }
};

class AtomicDestruction final : public AtomicAction {
public:
    static constexpr std::string_view xmlType = "atomic_destruction";
    WhatPtr What;
    WithPtr With;
    std::string ToString() const override {
        return "Destroyed " + detail::nameOf(What.get()) + (With ? " with " + With->Name : std::string());
    }
    template <class S, class F> static void xmlFields(S& self, F& f) {
        AtomicAction::xmlFields(self, f);
        f.element("what", self.What);
        f.element("wherewith", self.With);
    }
};

class AtomicImplement final : public AtomicAction {
public:
    static constexpr std::string_view xmlType = "atomic_implement";
    WhatPtr What;
    WithPtr With;
    std::string ToString() const override { return "Complete quest " + detail::nameOf(What.get()); }
    template <class S, class F> static void xmlFields(S& self, F& f) {
        AtomicAction::xmlFields(self, f);
        f.element("what", self.What);
        f.element("wherewith", self.With);
    }
};

namespace detail {
/// A kind that carries only what it was about.
template <const char* Type, const char* Class, bool Button = false>
class WhatOnly final : public AtomicAction {
public:
    static constexpr std::string_view xmlType = Type;
    WhatPtr What;
    std::string ToString() const override {
        // The choice is made at compile time: with Button true the name of the what is printed,
        // otherwise this line is discarded and the class name is returned.
        if constexpr (Button) return "Press button " + nameOf(What.get());
        return Class;
    }
    template <class S, class F> static void xmlFields(S& self, F& f) {
        AtomicAction::xmlFields(self, f);
        f.element("what", self.What);
    }
};
/// A kind with no fields of its own.
template <const char* Type, const char* Class> class Bare final : public AtomicAction {
public:
    static constexpr std::string_view xmlType = Type;
    std::string ToString() const override { return Class; }
    template <class S, class F> static void xmlFields(S& self, F& f) { AtomicAction::xmlFields(self, f); }
};
// A pointer template argument must refer to a named object, not a string literal. As inline
// variables the arrays have one address across the program, so the aliases below mean the same
// type in every source file.
inline constexpr char kButton[] = "atomic_button", kButtonClass[] = "AtomicButton";
inline constexpr char kAccustom[] = "atomic_accustom", kAccustomClass[] = "AtomicAccustom";
inline constexpr char kCallPet[] = "atomic_call_pet", kCallPetClass[] = "AtomicCallPet";
inline constexpr char kResurrect[] = "atomic_resurrect", kResurrectClass[] = "AtomicResurrect";
// The XML tag and the printed class name differ for this kind, so searching for one does not find
// the other.
inline constexpr char kDrop[] = "atomic_throw", kDropClass[] = "AtomicDrop";
inline constexpr char kEnter[] = "atomic_enter", kEnterClass[] = "AtomicEnter";
inline constexpr char kExit[] = "atomic_exit", kExitClass[] = "AtomicExit";
inline constexpr char kTime[] = "atomic_time", kTimeClass[] = "AtomicTime";
inline constexpr char kDeath[] = "atomic_death", kDeathClass[] = "AtomicDeath";
} // namespace detail

using AtomicButton = detail::WhatOnly<detail::kButton, detail::kButtonClass, true>;
using AtomicAccustom = detail::WhatOnly<detail::kAccustom, detail::kAccustomClass>;
using AtomicCallPet = detail::WhatOnly<detail::kCallPet, detail::kCallPetClass>;
using AtomicResurrect = detail::WhatOnly<detail::kResurrect, detail::kResurrectClass>;
using AtomicDrop = detail::WhatOnly<detail::kDrop, detail::kDropClass>;
using AtomicEnter = detail::Bare<detail::kEnter, detail::kEnterClass>;
using AtomicExit = detail::Bare<detail::kExit, detail::kExitClass>;
using AtomicTime = detail::Bare<detail::kTime, detail::kTimeClass>;
using AtomicDeath = detail::Bare<detail::kDeath, detail::kDeathClass>;

/// The type test of records: `out` is the record when it is of kind K (or derives from it).
struct AtomicActionCastHelper {
    // The out pointer is assigned whatever the outcome: a null record or one of another kind
    // leaves it null and returns false.
    template <class K> static bool Cast(const AtomicAction* o, const K*& out) {
        out = dynamic_cast<const K*>(o);
        return out != nullptr;
    }
};

} // namespace Verdane::Incendent

// A new kind has to be added to this tuple as well as defined above. The specialization must be
// declared before any code that would instantiate Subtypes for AtomicAction.
template <> struct engine::xml::Subtypes<Verdane::Incendent::AtomicAction> {
    using type = std::tuple<Verdane::Incendent::AtomicGet, Verdane::Incendent::AtomicUse,
                            Verdane::Incendent::AtomicSpend, Verdane::Incendent::AtomicDestruction,
                            Verdane::Incendent::AtomicImplement, Verdane::Incendent::AtomicButton,
                            Verdane::Incendent::AtomicAccustom, Verdane::Incendent::AtomicCallPet,
                            Verdane::Incendent::AtomicResurrect, Verdane::Incendent::AtomicDrop,
                            Verdane::Incendent::AtomicEnter, Verdane::Incendent::AtomicExit,
                            Verdane::Incendent::AtomicTime, Verdane::Incendent::AtomicDeath>;
};
