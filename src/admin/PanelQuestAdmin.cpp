/*
 * Builds a paged view of the configured quests and keeps one page visible at a time. UpdateQuest
 * copies a page template for each block of quests in each group and records the copies in
 * QuestPagesList; SetPageIndex then shows one and sets the buttons, so it must run after the
 * build, as Show does. Hide destroys the copies. The build also logs how the quests of the second
 * group lead to one another, as worked out by ChainReport.
 */
#include "admin/PanelQuestAdmin.h"

#include "admin/AdminQuestContainer.h"

#include "quests/CurrentIncendentsCollection.h"
#include "quests/Incendent.h"

#include "base/CurrentSlot.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace Q = Verdane::Incendent;

namespace {
// Set in Awake and cleared in OnDestroy; other code reaches the page through Instance, which gives
// null outside that span.
engine::Ref<PanelQuestAdmin> g_panel;

/// The quest whose claim starts this one: the name in the first what of the first action of its
/// first start condition, when that action is an implement action.
std::optional<std::string> parentOf(const Incendent& quest) {
    if (quest.Starts.empty() || quest.Starts.front().Actions.empty()) return std::nullopt;
    // The cast gives null for any other kind of action, which makes the quest the start of its
    // chain.
    const auto* implement = dynamic_cast<const Q::Implement*>(quest.Starts.front().Actions.front().get());
    if (!implement || !implement->Whats || implement->Whats->empty() || !implement->Whats->front())
        return std::nullopt;
    return implement->Whats->front()->Name;
}

// The result points into the group, so it is valid just as long as the group's list is unchanged.
// With duplicate names the first wins; a name from another group gives null.
const Incendent* named(const Q::IncendentList& group, const std::string& name) {
    for (const Incendent& q : group.Incindents)
        if (q.Name == name) return &q;
    return nullptr;
}
} // namespace

PanelQuestAdmin* PanelQuestAdmin::Instance() {
    return g_panel.get();
}

void PanelQuestAdmin::Awake() {
    g_panel = this;
}

void PanelQuestAdmin::OnDestroy() {
    // The comparison keeps a panel that is being destroyed from clearing the registration of
    // another that awoke after it.
    if (g_panel.get() == this) g_panel = nullptr;
}

// Switches the separate panel object when one is assigned, otherwise the component's own object.
// Hide makes the same choice.
void PanelQuestAdmin::Show() {
    (panel.get() ? panel.get() : &gameObject())->setActive(true);
    UpdateQuest();
    SetPageIndex(0);
}

void PanelQuestAdmin::Hide() {
    (panel.get() ? panel.get() : &gameObject())->setActive(false);
    clearPages();
}

void PanelQuestAdmin::clearPages() {
    for (auto& p : QuestPagesList)
        if (AdminQuestContainer* page = p.get()) engine().destroyImmediate(&page->gameObject());
    QuestPagesList.clear();
}

void PanelQuestAdmin::SetPageIndex(int x) {
    const int pages = int(QuestPagesList.size());
    // Without pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the inner max makes it 0. With 3 pages, a request for 5 gives 2.
    x = std::clamp(x, 0, std::max(pages - 1, 0));
    PageIndex = x;
    for (int i = 0; i < pages; ++i)
        if (AdminQuestContainer* page = QuestPagesList[std::size_t(i)].get()) page->gameObject().setActive(i == x);
    if (engine::Text* t = PageNumText.get()) t->setText(std::to_string(x));
    // With no pages or a single one, both flags are true and both buttons are disabled.
    StartPage = x <= 0;
    EndPage = x + 1 >= pages;
    if (engine::Button* b = PrevButton.get()) b->setInteractable(!StartPage);
    if (engine::Button* b = NextButton.get()) b->setInteractable(!EndPage);
}

void PanelQuestAdmin::UpdateQuest() {
    const int slot = CurrentSlot::Get();
    if (slot < 0 || slot >= Q::CurrentIncendentsCollection::kSlots) return;
    // Clearing before the build keeps a repeated Show from adding a second set of pages. An
    // invalid slot returns earlier and leaves the existing pages alone.
    clearPages();
    const auto table = Q::IncendentConfigCollection::Shared();
    engine::GameObject* pageT = pageTemplate.get();
    engine::GameObject* rowT = rowTemplate.get();
    engine::GameObject* parent = PagesContainer.get() ? PagesContainer.get() : &gameObject();
    if (!table || !pageT || !rowT) return;
    Q::CurrentIncendentsCollection& current = Q::CurrentIncendentsCollection::Current();
    for (const Q::IncendentList& group : table->Incindents) {
        // The slot's own quests of the group first, then the others, each once.
        std::vector<const Incendent*> quests;
        // Holds the names already taken. The first pass adds started and completed quests, the
        // second adds the rest; insert fails for a known name, so a quest from the first pass is
        // not repeated.
        std::unordered_set<std::string> listed;
        for (const Incendent& q : group.Incindents)
            if (Q::CurrentIncendentsCollection::Contains(current.GetStarted(), q.Name) ||
                Q::CurrentIncendentsCollection::Contains(current.GetCompleted(), q.Name))
                if (listed.insert(q.Name).second) quests.push_back(&q);
        for (const Incendent& q : group.Incindents)
            if (listed.insert(q.Name).second) quests.push_back(&q);
        // Rounds up: with 5 rows per page, 12 quests give (12 + 4) / 5 = 3 pages. An empty group
        // still gets one page.
        const int pages = std::max(1, int((quests.size() + AdminQuestContainer::kRows - 1) / AdminQuestContainer::kRows));
        for (int p = 0; p < pages; ++p) {
            engine::GameObject* copy = engine::UiLayout::instantiate(*pageT, &parent->transform());
            if (!copy) continue;
            copy->setName(group.Name + "_" + std::to_string(p));
            // Copies start out active, so several pages are on until SetPageIndex picks one.
            copy->setActive(true);
            auto* page = copy->getComponent<AdminQuestContainer>();
            if (!page) continue;
            QuestPagesList.emplace_back(page);
            page->UpdateQuest(*rowT, quests, p);
        }
    }
    if (table->Incindents.size() > 1)
        for (const std::string& line : ChainReport(table->Incindents[1])) engine::Log::error("{}", line);
}

std::vector<std::string> PanelQuestAdmin::ChainReport(const Q::IncendentList& group) {
    std::vector<std::string> lines{"Тестирование связности. Лог от самого первого квеста к последнему"};
    // Walks from each quest up through its parents, then prints the chain reversed. If A starts B
    // and B starts C, the line for C ends in "A -> B -> C". A parent not found in this group ends
    // the walk.
    for (const Incendent& q : group.Incindents) {
        std::vector<std::string> chain{q.Name};
        // The starting quest counts as visited, so when A and B name each other, the line for A
        // stops at "B -> A".
        std::unordered_set<std::string> visited{q.Name};
        const Incendent* at = &q;
        while (std::optional<std::string> parent = parentOf(*at)) {
            const Incendent* up = named(group, *parent);
            // A chain that comes round to a quest already on it would never end.
            if (!up || !visited.insert(up->Name).second) break;
            chain.push_back(up->Name);
            at = up;
        }
        std::string line = q.Name + "  \t:  ";
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (it != chain.rbegin()) line += " -> ";
            line += *it;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
