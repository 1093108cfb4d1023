#pragma once

#include "core/WorldEvents.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>
#include <string>

class PanelNewItemSlotTemplate;

/// The item feed: a short-lived row for every change of a stack, every wallet gain and every
/// quest claimed. Rows that arrive together show one after another. At most kMaxRows are there
/// at once (what the feed's box under the stat bars holds, clear of the building panel and the
/// quick-slot bar below it): a newer row sends the oldest away at once.
class PanelNewItem : public engine::Component {
public:
    static constexpr int kMaxRows = 4;

    /// The row template ("template" in the layout); rows are made beside it.
    engine::Ref<PanelNewItemSlotTemplate> rowTemplate;
    /// The template of a text-only row.
    engine::Ref<PanelNewItemSlotTemplate> TextTemplate;
    int last_item_id = 0;

    /// The text key of a claimed quest's name; empty when the incident is not a quest. The quest
    /// engine installs it; until then a claim makes no row.
    static std::function<std::string(const Incendent* incident)> questName;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    PanelNewItemSlotTemplate* GetTemplate();
    void Announce(const std::string& text);

    void ActionItemUpdateCount(const EventItemUpdateCount& message);
    void ActionItemDelete(const EventItemDelete& message);
    void UpdateBalanceListener(const EventUpdateBalance& message);
    void ActionQuestComplete(const EventClaimQuest& message);

private:
    PanelNewItemSlotTemplate* cloneRow(PanelNewItemSlotTemplate* source);
    void unsubscribe();
};
