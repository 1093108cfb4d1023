/*
 * Steps a world object through the state components found on it, one live at a time, and mirrors
 * the live index into a record owned by the manager. Registration or a slot load sets the index,
 * and ProgressState moves it on.
 */
#include "activators/Activator.h"

#include "activators/ActivatorManager.h"
#include "activators/ActivatorState.h"

#include "core/MenuSound.h"

#include "engine/objects/GameObject.h"

namespace Verdane::Incendent {

// The flag, not an empty list, marks the search as done, so an object without states is not
// searched again and components added later are not seen.
const std::vector<ActivatorState*>& Activator::states() {
    if (!m_gathered) {
        stateList = gameObject().getComponents<ActivatorState>();
        m_gathered = true;
    }
    return stateList;
}

// Register may call Load at once, so state callbacks can already run inside Start.
void Activator::Start() {
    states();
    ActivatorManager::Instance().Register(*this);
}

void Activator::OnDestroy() {
    ActivatorManager::Instance().Unregister(*this);
}

// Cannot gather the list itself, and an ungathered list looks finished, so callers run states()
// first.
ActivatorState* Activator::GetCurrentState() const {
    return finished() ? nullptr : stateList[std::size_t(state)];
}

bool Activator::IsActivable() {
    states();
    ActivatorState* live = GetCurrentState();
    return live && live->IsActivable();
}

void Activator::OnActivate() {
    states();
    if (ActivatorState* live = GetCurrentState()) live->OnActivate();
}

void Activator::OnFound() {
    ActivatorSave& s = save();
    if (s.found) return;
    s.mark = true;
    s.found = true;
    if (MenuSound* sounds = MenuSound::instance())
        if (MySound* note = sounds->sndNoteOpen.get()) note->play();
}

void Activator::ProgressState(ActivatorState* from) {
    states();
    std::size_t next = stateList.size();
    for (std::size_t i = 0; i < stateList.size(); ++i)
        if (stateList[i] == from) {
            next = i + 1;
            break;
        }
    if (next >= stateList.size()) {
        // Past the last state, or from a state not on the list: the activator is done.
        state = std::int16_t(stateList.size() + 1);
        // Stored before OnStateCome below in the other branch too, so an arrival that progresses
        // again is not overwritten by the older index. With three states, leaving index 2 stores
        // 4.
        save().state = state;
        CheckCollider();
        return;
    }
    state = std::int16_t(next);
    save().state = state;
    stateList[next]->OnStateCome();
    CheckCollider();
}

void Activator::CheckCollider() {
    if (engine::GameObject* c = activeCollider.get()) c->setActive(IsActivable());
}

void Activator::Load(const ActivatorSave* record) {
    states();
    if (record) {
        // Copied before the callbacks, which may grow the manager's list and move the record. With
        // three states and a saved 1, state 0 is skipped, 1 is loaded and 2 is untouched; a saved
        // 4 skips all three.
        state = record->state;
        for (std::size_t i = 0; i < stateList.size() && std::int64_t(i) <= std::int64_t(state); ++i) {
            if (std::int64_t(i) < state)
                stateList[i]->OnStateSkip();
            else
                stateList[i]->OnStateLoad();
        }
    } else {
        state = 0;
        if (!stateList.empty()) stateList.front()->OnStateLoad();
    }
    CheckCollider();
}

ActivatorSave& Activator::save() {
    return ActivatorManager::Instance().GetMySave(*this);
}

void Activator::DebugClearSave() {
    ActivatorManager::Instance().ClearSave(*this);
}

} // namespace Verdane::Incendent
