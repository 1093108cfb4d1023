#pragma once

#include "base/SkipSerializeMapObject.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class ActivatorState;
class ActivatorManager;

namespace Verdane::Incendent {

class ActivatorSave;

/// A world object the player advances through its states: a quest giver, a donation point, a
/// loot point, a switch, a guard, a signal. Its progress on each island is kept in the slot save.
/// What it reveals is its own to place, so the id tools and the bake leave its children alone.
class Activator : public SkipSerializeMapObject {
public:
    std::int32_t uniqueId = 0; ///< unique per island
    std::int16_t state = 0;    ///< the live state's index; the state count + 1 once finished
    std::string questIcon;     ///< icon of the quests it makes
    std::string mapIcon;       ///< its map marker; also the icon of a donation quest's return line
    std::string description;   ///< the placer's note
    /// Shown exactly while the live state can be activated (may be none).
    engine::Ref<engine::GameObject> activeCollider;
    std::vector<ActivatorState*> stateList;

    /// The live state can be activated now.
    bool IsActivable();
    /// The player acts on it: the live state's activation.
    void OnActivate();
    /// The player's targeting reached it: the first time it is marked on the maps.
    void OnFound();
    /// The live state; none once finished.
    ActivatorState* GetCurrentState() const;
    /// Makes the state after `from` live (and runs its arrival), or finishes the activator.
    void ProgressState(ActivatorState* from);
    void CheckCollider();
    /// Sets the activator to a saved record (none: its first state).
    void Load(const ActivatorSave* save);
    /// This activator's record on the current island, made on first reading.
    ActivatorSave& save();
    /// Forgets this activator's records on the current island.
    void DebugClearSave();
    /// The state list, gathered from the object's components on first use.
    const std::vector<ActivatorState*>& states();
    /// Whether the index is past the last state.
    bool finished() const { return state < 0 || std::size_t(state) >= stateList.size(); }

    void Start() override;
    void OnDestroy() override;

private:
    bool m_gathered = false;
};

} // namespace Verdane::Incendent
