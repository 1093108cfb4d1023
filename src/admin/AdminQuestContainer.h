#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>
#include <string>
#include <vector>

class Incendent;

namespace engine {
class GameObject;
class Text;
class Toggle;
} // namespace engine

/// One row of the quest admin panel: a quest of the table and whether the current slot has it
/// completed. Ticking it marks the quest completed (debug builds only); unticking takes it out.
class PanelAdminQuestRow : public engine::Component {
public:
    engine::Ref<engine::Text> QuestNameText;
    engine::Ref<engine::Toggle> QuestToggle;
    std::string Name;
    bool Complete = false;
    /// The table's record of the quest.
    const Incendent* incendent = nullptr;

    /// Shows the quest's name and completion without acting on the slot.
    void Set(const Incendent& quest, bool complete);
    /// The toggle changed: sets `Complete`, then changes the slot's completed quests.
    void OnToggle(bool on);
    /// Sets `Complete` and the toggle as a tap does.
    void SetComplete(bool on);
};

/// One page of the quest admin panel: up to `kRows` rows and a toggle that sets them all.
class AdminQuestContainer : public engine::Component {
public:
    static constexpr int kRows = 29;

    std::vector<engine::Ref<PanelAdminQuestRow>> _questList;
    engine::Ref<engine::Toggle> CheckAllToggle;
    /// The rows' parent; the page's own object when none.
    engine::Ref<engine::GameObject> Rows;
    bool CompleteAll = false;

    /// Builds the rows of quests page x kRows up to the page's last, from the row template.
    void UpdateQuest(const engine::GameObject& rowTemplate, const std::vector<const Incendent*>& quests, int page);
    /// The page toggle changed: every row follows it.
    void OnCheckAll(bool on);
};
