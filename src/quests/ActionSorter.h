#pragma once

#include "quests/Incendent.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Verdane::Incendent {

/// The order of a quest's condition lines in the quest window: unmet lines first, then met
/// ones, the return to a place last; lines of the same standing keep their order.
struct ActionSorter {
    static std::pair<bool, bool> key(const Action& a) { return {dynamic_cast<const ReturnTo*>(&a) != nullptr, a.Check}; }
    bool operator()(const Action* x, const Action* y) const { return key(*x) < key(*y); }

    /// The actions of a quest's completion conditions in window order.
    static std::vector<const Action*> Sorted(const Incendent& quest) {
        std::vector<const Action*> out;
        for (const Condition& c : quest.Completes)
            for (const auto& a : c.Actions)
                out.push_back(a.get());
        std::stable_sort(out.begin(), out.end(), ActionSorter{});
        return out;
    }
};

} // namespace Verdane::Incendent
