#pragma once

#include "quests/AtomicAction.h"

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Verdane::Incendent {

/// The current slot's log records by kind, and by kind and what-name, oldest first. It follows
/// the log as records arrive and starts over when records leave it, so a check pass looks only
/// at the records an action can count instead of the whole log.
class ActionIndex {
public:
    using Records = std::vector<const AtomicAction*>;

    /// Brings the index up to date with the current slot's log.
    void Refresh();
    /// The records of that exact kind.
    const Records& OfKind(std::type_index kind) const;
    /// The records of that exact kind whose what-descriptor has that name.
    const Records& OfKindNamed(std::type_index kind, const std::string& name) const;
    /// The what-amounts of those records summed, counting only records numbered from `from` on
    /// (all of them without a number): a running sum, not a walk over the records.
    double SumNamed(std::type_index kind, const std::string& name, std::optional<long long> from) const;

private:
    void add(const AtomicAction& record);

    struct Named {
        Records records;
        std::vector<double> before; ///< before[i]: the sum of the amounts of records[0..i)
    };
    struct Kind {
        Records all;
        std::unordered_map<std::string, Named> byName;
    };
    std::unordered_map<std::type_index, Kind> m_kinds;
    int m_slot = -2;
    long long m_changes = -1;
    std::size_t m_seen = 0;
    const void* m_list = nullptr;
};

/// What a record was about, where it came from and with what; none where its kind has none.
const ActionEntityWhat* WhatOf(const AtomicAction& record);
const ActionEntityWhereFrom* FromOf(const AtomicAction& record);
const ActionEntityWhereWith* WithOf(const AtomicAction& record);

} // namespace Verdane::Incendent
