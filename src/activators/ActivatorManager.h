#pragma once

#include "base/ActivatorRegistry.h"
#include "base/ActivatorSave.h"

#include <optional>
#include <vector>

namespace Verdane::Incendent {
class Activator;
}

/// The activators' progress of every island as the slot save keeps it, and the activators of
/// the island scene that is up. One for the run; the game installs it as the slot's activator
/// registry, so a new game and a loaded slot reach it through the hub's load.
class ActivatorManager final : public ActivatorRegistry {
public:
    using Save = Verdane::Incendent::ActivatorSave;
    using Activator = Verdane::Incendent::Activator;

    /// The records of all islands; none until the first load.
    std::optional<std::vector<Save>> activatorsSaveList;
    /// The activators registered since the island scene came up, in registration order.
    std::vector<Activator*> activatorsAliveList;
    /// Set by a load without records; not read.
    bool newGame = false;

    static ActivatorManager& Instance();

    /// Joins the alive list; once a slot is loaded the activator takes its record at once.
    void Register(Activator& act);
    /// Leaves the alive list (its object is going).
    void Unregister(Activator& act);
    /// A new island scene: no activators yet.
    void Clear();
    /// Keeps the records (none: a new empty list) and sets every registered activator to its own.
    void Load(const std::vector<Save>* saves);
    /// The activator's record on the current island; made (state 0, unmarked) when missing.
    Save& GetMySave(const Activator& act);
    /// Removes all of the activator's records on the current island.
    void ClearSave(const Activator& act);
    std::vector<Save>& GetSaveList();

    // The slot's side.
    void FillSave(SaveLoad& record) const override;
    void Load(const SaveLoad& record) override;
    std::vector<ActivatorMapMark> MapMarks() const override;

private:
    const Save* find(std::int32_t id) const;
};
