/*
 * Turns game events into rows of a feed. While enabled it listens for item count changes, item
 * deletions, balance changes and claimed quests; each handler filters its event, gets a row from
 * cloneRow() and fills it. Making a row also sets its delay and removes the oldest rows beyond the
 * limit. The count and delete handlers share last_item_id, which keeps one item from being
 * reported twice.
 */
#include "hud/PanelNewItem.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "hud/PanelNewItemSlotTemplate.h"
#include "base/PlayerItemsTemplate.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UiLayout.h"

#include <vector>

std::function<std::string(const Incendent*)> PanelNewItem::questName;

void PanelNewItem::OnEnable() {
    auto& bus = Events::instance();
    bus.AddListener(this, &PanelNewItem::ActionItemUpdateCount);
    bus.AddListener(this, &PanelNewItem::ActionItemDelete);
    bus.AddListener(this, &PanelNewItem::UpdateBalanceListener);
    bus.AddListener(this, &PanelNewItem::ActionQuestComplete);
}

// Mirrors OnEnable(): a listener added there must be removed here too, or the bus would keep
// calling a destroyed panel.
void PanelNewItem::unsubscribe() {
    auto& bus = Events::instance();
    bus.RemoveListener(this, &PanelNewItem::ActionItemUpdateCount);
    bus.RemoveListener(this, &PanelNewItem::ActionItemDelete);
    bus.RemoveListener(this, &PanelNewItem::UpdateBalanceListener);
    bus.RemoveListener(this, &PanelNewItem::ActionQuestComplete);
}

void PanelNewItem::OnDisable() {
    unsubscribe();
}

void PanelNewItem::OnDestroy() {
    unsubscribe();
}

PanelNewItemSlotTemplate* PanelNewItem::cloneRow(PanelNewItemSlotTemplate* source) {
    if (!source) return nullptr;
    engine::Transform& from = source->gameObject().transform();
    engine::Transform* parent = from.parent();
    engine::GameObject* copy = engine::UiLayout::instantiate(source->gameObject(), parent);
    if (!copy) return nullptr;
    copy->setActive(true);
    copy->transform().setLocalScale(from.localScale());
    // The new copy is already among the children, so four children in all give an appeartime of
    // 0.4.
    auto* row = copy->getComponent<PanelNewItemSlotTemplate>();
    // The template and every row still alive count, so a busy feed delays the newest further.
    if (row && parent) row->appeartime = float(parent->childCount()) / 10.0f;
    // The feed keeps to its box: past the most rows it holds, the oldest go at once.
    if (parent) {
        std::vector<engine::GameObject*> live;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject& o = parent->child(i)->gameObject();
            // The copy is left out so that the newest row is not the one removed. Inactive rows do
            // not count towards the limit.
            if (&o != copy && o.activeSelf() && o.getComponent<PanelNewItemSlotTemplate>())
                live.push_back(&o);
        }
        // With 4 other live rows only index 0 goes, leaving 3 and the new one. The sum is used
        // because live.size() - kMaxRows would wrap around for a short list.
        for (std::size_t i = 0; i + kMaxRows <= live.size(); ++i) {
            // Switching the row off takes it out of the count above, even if it is still a child
            // when the next row is made.
            live[i]->setActive(false);
            engine().destroy(live[i]);
        }
    }
    return row;
}

PanelNewItemSlotTemplate* PanelNewItem::GetTemplate() {
    return cloneRow(rowTemplate.get());
}

void PanelNewItem::Announce(const std::string& text) {
    if (PanelNewItemSlotTemplate* row = cloneRow(TextTemplate.get())) row->SetTextAnnouncement(text);
}

void PanelNewItem::ActionItemUpdateCount(const EventItemUpdateCount& message) {
    if (!message.item || !message.item->itemInfo) return;
    if (PanelNewItemSlotTemplate* row = GetTemplate()) row->SetUpdateCount(message.item, message.delta);
    // ActionItemDelete() compares with this id, which stays until a count change of another item
    // replaces it.
    last_item_id = message.item->templateId();
}

void PanelNewItem::ActionItemDelete(const EventItemDelete& message) {
    if (!message.item || !message.item->itemInfo) return;
    // A stack emptied right after a count row of the same item is already reported.
    if (message.item->templateId() == last_item_id) return;
    if (PanelNewItemSlotTemplate* row = GetTemplate()) row->SetDelete(message.item);
}

void PanelNewItem::UpdateBalanceListener(const EventUpdateBalance& message) {
    if (message.delta > 0) return; // spending makes no row
    // Gains arrive as negative amounts and are passed on with their sign; an amount of 0 makes a
    // row as well.
    if (PanelNewItemSlotTemplate* row = GetTemplate()) row->SetCurrency(message.currency, message.delta);
}

void PanelNewItem::ActionQuestComplete(const EventClaimQuest& message) {
    // Calling an empty std::function throws, so a claim before questName is installed is dropped
    // here.
    if (!message.incident || !questName) return;
    const std::string name = questName(message.incident);
    if (name.empty()) return;
    std::string text = Localization::GetText("#quest_complete");
    const std::string value = Localization::GetText(name);
    // Only the first placeholder is replaced; a text without one is announced as it is.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    Announce(text);
}
