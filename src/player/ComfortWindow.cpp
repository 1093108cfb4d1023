/*
 * Fills and shows the window that explains comfort: the building sets with their piece counts, the
 * current sleep buff, and what the next level would improve. Show opens the panel and calls
 * refresh, which recomputes the comfort and rewrites the texts; nothing refreshes it while it
 * stays open. Set rows are reused from the layout, not created, so the layout limits how many sets
 * can be seen.
 */
#include "player/ComfortWindow.h"

#include "core/ClickSound.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/StringExtensions.h"
#include "base/ItemCollection.h"
#include "items/ItemUnlockManager.h"
#include "player/ComfortManager.h"
#include "player/StatEffect.h"
#include "player/StatModText.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using namespace engine::links;

namespace {

engine::Ref<ComfortWindow> g_window;

// The first modifier for the stat, or null if the buff is missing or lacks it, which lets the
// caller skip a check for level 0.
const StatMod* modOn(const StatEffect* buff, StatEnum stat) {
    if (!buff) return nullptr;
    for (const StatMod& m : buff->stats)
        if (m.stat == stat) return &m;
    return nullptr;
}

} // namespace

ComfortWindow* ComfortWindow::Instance() {
    return g_window.get();
}

void ComfortWindow::Awake() {
    g_window = this;
    // Closes the panel at load, so the window stays out of sight until Show.
    Hide();
}

void ComfortWindow::OnDestroy() {
    if (g_window.get() == this) g_window = nullptr;
}

bool ComfortWindow::IsShown() const {
    return Panel && Panel->activeSelf();
}

void ComfortWindow::Show() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
    refresh();
}

void ComfortWindow::Hide() {
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
}

void ComfortWindow::refresh() {
    ComfortManager* comfort = ComfortManager::instance();
    if (!comfort) return;
    // Recomputes at once, so a piece placed just now is counted without waiting for the manager's
    // delayed update.
    comfort->UpdateComfort();

    // The sets: one row each that the player has pieces of or has unlocked.
    int row = 0;
    engine::Transform* rows = setListParent ? &setListParent->transform() : nullptr;
    const auto items = ParseObjects::instance().items();
    if (items && rows)
        for (const BuildSetProperties& set : items->Properties.build_set) {
            // The layout has no more rows, so the remaining sets are left out.
            if (row >= rows->childCount()) break;
            const int counter = comfort->GetSetCounter(set.name);
            if (counter <= 0 && !ItemUnlockManager::Instance().IsUnlocked(set.unlockItemName)) continue;
            // The row index advances only for a set that is shown, which packs the rows without
            // gaps.
            engine::GameObject& r = rows->child(row++)->gameObject();
            r.setActive(true);
            if (auto* text = r.getComponent<engine::Text>())
                text->setText(Localization::GetText("#" + set.name) + ": " + std::to_string(counter) + "/" +
                              std::to_string(set.cap));
        }
    // Continues from the first unused row and hides the rest, which may still show sets from an
    // earlier opening. Without an item table all rows are hidden.
    for (; rows && row < rows->childCount(); ++row)
        rows->child(row)->gameObject().setActive(false);

    // The current level's sleep buff and the next level's, a stat a line.
    const std::shared_ptr<StatEffect> current = comfort->GetCurrentBuff();
    const std::shared_ptr<StatEffect> next = comfort->GetNextBuff();
    if (engine::Text* t = curLevelTitle.get()) {
        // With a buff the title carries its duration in brackets; at level 0 just the colon
        // remains.
        const std::string time =
            current ? " (" + StringExtensions::FormatWith(Localization::GetText("#seconds"), current->maxTime) + "):"
                    : std::string(":");
        t->setText(StringExtensions::FormatWith(Localization::GetText("#comfortBonusTime"), time));
    }
    if (engine::Text* t = nextLevelTitle.get())
        t->setText(StringExtensions::FormatWith(Localization::GetText("#NextLevel"), std::string()));
    std::string now;
    if (current)
        for (const StatMod& m : current->stats)
            now += StatModText::GetLocalization(m) + "\n";
    if (engine::Text* t = currentBuff.get()) t->setText(now);
    std::string later;
    if (next) {
        // Lists improvements only: a stat going from 5 to 8 is marked (+), one that stays at 5 is
        // skipped, and one the current buff lacks is marked (new).
        for (const StatMod& m : next->stats) {
            const StatMod* was = modOn(current.get(), m.stat);
            // A gain over the current level, or a stat the current level lacks.
            if (was && !(m.value > was->value)) continue;
            later += StatModText::GetLocalization(m) + (was ? "  (+)" : "  (new)") + "\n";
        }
        // The duration is listed only if it grows, or if there is no current buff to compare it
        // with.
        if (!current || current->maxTime < next->maxTime)
            later += StringExtensions::FormatWith(Localization::GetText("#seconds"), next->maxTime) + "\n";
    }
    // Written even when empty, so that at the top level the text of an earlier opening doesn't
    // remain.
    if (engine::Text* t = nextBuff.get()) t->setText(later);
}

void RegisterComfortWindow() {
    engine::UiLayout::registerComponent("ComfortWindow", [](engine::UiLoadContext& c) {
        auto* p = c.object.addComponent<ComfortWindow>();
        linkObject(c, p, "Panel", &ComfortWindow::Panel);
        linkObject(c, p, "Sets", &ComfortWindow::setListParent);
        linkRef(c, p, "CurrentTitle", &ComfortWindow::curLevelTitle);
        linkRef(c, p, "NextTitle", &ComfortWindow::nextLevelTitle);
        linkRef(c, p, "Current", &ComfortWindow::currentBuff);
        linkRef(c, p, "Next", &ComfortWindow::nextBuff);
        linkButton(c, p, "Close", &ComfortWindow::Hide);
    });
    // The building mode's comfort line: a tap opens the window.
    engine::UiLayout::registerComponent("ComfortButton", [](engine::UiLoadContext& c) {
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([] {
                // The window is looked up at the tap, not at registration, so the button can be
                // loaded before the window exists.
                if (ComfortWindow* w = ComfortWindow::Instance()) w->Show();
            });
    });
}
