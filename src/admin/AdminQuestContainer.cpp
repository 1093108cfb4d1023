/*
 * Lets a developer view and change which quests the current slot has completed. UpdateQuest builds
 * one page of rows from a template, and Set gives a row its starting state silently. A tap or the
 * page's toggle ends in the row's OnToggle, which edits the slot's completed list by quest name.
 */
#include "admin/AdminQuestContainer.h"

#include "quests/CurrentIncendentsCollection.h"

#include "core/BuildSettings.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

using Verdane::Incendent::CurrentIncendentsCollection;

void PanelAdminQuestRow::Set(const Incendent& quest, bool complete) {
    // Kept as a plain pointer, so the table's quest must outlive the row.
    incendent = &quest;
    Name = quest.Name;
    Complete = complete;
    if (engine::Text* t = QuestNameText.get()) t->setText(Name);
    // Without notification, since filling the row must not run OnToggle and change the slot.
    if (engine::Toggle* t = QuestToggle.get()) t->setIsOnWithoutNotify(complete);
}

void PanelAdminQuestRow::SetComplete(bool on) {
    if (engine::Toggle* t = QuestToggle.get(); t && t->isOn() != on)
        t->setIsOn(on); // runs OnToggle
    else
        OnToggle(on);
}

void PanelAdminQuestRow::OnToggle(bool on) {
    Complete = on;
    // A developer's tool: a release build never changes the player's quests from here.
    if (!BuildSettings::isDebug || !incendent) return;
    CurrentIncendentsCollection::List& completed = CurrentIncendentsCollection::Current().GetCompleted();
    const auto it = std::find_if(completed.begin(), completed.end(),
                                 [&](const std::shared_ptr<Incendent>& q) { return q && q->Name == Name; });
    if (!on) {
        if (it != completed.end()) completed.erase(it);
        return;
    }
    // Already completed, so no second entry is added.
    if (it != completed.end()) return;
    // The slot gets its own copy with every action met; it goes to the completed quests only, so
    // the engine does not also run it as started and complete it a second time.
    auto done = std::make_shared<Incendent>(*incendent);
    for (auto* conditions : {&done->Completes, &done->Starts})
        for (Verdane::Incendent::Condition& c : *conditions)
            for (auto& a : c.Actions)
                if (a) a->Check = true;
    completed.push_back(std::move(done));
    engine::Log::info("admin: quest {} marked completed", Name);
}

void AdminQuestContainer::UpdateQuest(const engine::GameObject& rowTemplate, const std::vector<const Incendent*>& quests,
                                      int page) {
    engine::GameObject* parent = Rows.get() ? Rows.get() : &gameObject();
    // With 70 quests, page 2 covers indices 58 to 69, which is 12 rows. Page 3 would start at 87,
    // past the end, and builds nothing; a negative page counts as page 0.
    const std::size_t first = std::size_t(std::max(page, 0)) * kRows;
    const std::size_t last = std::min(quests.size(), first + kRows);
    const CurrentIncendentsCollection::List& completed = CurrentIncendentsCollection::Current().GetCompleted();
    for (std::size_t i = first; i < last; ++i) {
        engine::GameObject* copy = engine::UiLayout::instantiate(rowTemplate, &parent->transform());
        if (!copy) continue;
        // The index is the one in the whole list, so names do not repeat between pages: page 1
        // starts at Row_29.
        copy->setName("Row_" + std::to_string(i));
        copy->setActive(true);
        auto* row = copy->getComponent<PanelAdminQuestRow>();
        if (!row) continue;
        row->Set(*quests[i], CurrentIncendentsCollection::Contains(completed, quests[i]->Name));
        _questList.emplace_back(row);
    }
}

void AdminQuestContainer::OnCheckAll(bool on) {
    CompleteAll = on;
    for (auto& r : _questList)
        if (PanelAdminQuestRow* row = r.get()) row->SetComplete(on);
}
