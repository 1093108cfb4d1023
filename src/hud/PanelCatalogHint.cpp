/*
 * Fills and places the hint for one catalogue item. Show writes the name and a text suited to the
 * item, then either lists the levels in levelsPanel or shows stars and progress to the next level.
 * Both views use the same levels and depend on there being five of them. Last, the hint is moved
 * beside the given x, on the side with room.
 */
#include "hud/PanelCatalogHint.h"

#include "core/Localization.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace {

// Gives null for an index past the children or a holder without a child, so a layout with fewer
// stars still works.
engine::GameObject* childStar(engine::GameObject* stars, int index) {
    if (!stars || index >= stars->transform().childCount()) return nullptr;
    engine::Transform* holder = stars->transform().child(index);
    return holder->childCount() > 0 ? &holder->child(0)->gameObject() : nullptr;
}

std::string withArgument(std::string format, const std::string& value) {
    // Replaces the first "{0}" only; a text without one comes back unchanged.
    if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

} // namespace

void PanelCatalogHint::Show(const ItemTemplate* item, float x, float /*y*/) {
    // Without an item the hint stays as it is, shown or hidden.
    if (!item) return;
    gameObject().setActive(true);
    if (engine::Text* t = nameText.get()) t->setText(item->GetNameLocalization());
    // Equipment shows its stats and durability, anything else its description and actions.
    if (engine::Text* t = descText.get())
        t->setText(item->is_for_equip()
                       ? item->GetStatsLocalization() + item->GetDurabilityLocalization()
                       : item->GetDescriptionLocalization() + item->GetActionsLocalization());
    ItemUnlockManager& unlocks = ItemUnlockManager::Instance();
    const auto levels = unlocks.GetCatalogLevels(*item);
    if (engine::GameObject* panel = levelsPanel.get()) {
        for (int i = 0; i < 5 && i < panel->transform().childCount(); ++i)
            if (auto* line =
                    panel->transform().child(i)->gameObject().getComponentInChildren<engine::Text>(true))
                line->setText(std::to_string(levels[std::size_t(i)].countFrom) + ": " +
                              Localization::GetText(levels[std::size_t(i)].desc));
    } else {
        // A negative counter is taken as 0, so the progress text never shows a negative count.
        const int count = std::max(0, unlocks.GetCounter(item));
        if (engine::Text* t = nextLevelText.get()) t->setText("");
        for (int i = 4; i >= 0; --i)
            if (engine::GameObject* star = childStar(nextLevelStars.get(), i))
                star->setActive(count >= levels[std::size_t(i)].countFrom);
        int next = -1;
        // Stops at the first level above the count, which is the nearest one if the levels rise.
        // For 1, 5 and 10, a count of 7 picks index 2 and the text gets "7/10".
        for (int i = 0; i < 5 && next < 0; ++i)
            if (levels[std::size_t(i)].countFrom > count) next = i;
        // Every level reached (always so for an item without levels): no next one to name.
        const std::string progress =
            next < 0 ? Localization::GetText("#CatalogAllLevels")
                     : withArgument(Localization::GetText("#NextLevel"),
                                    std::to_string(count) + "/" +
                                        std::to_string(levels[std::size_t(next)].countFrom));
        if (engine::Text* t = nextLevelText.get()) t->setText(progress);
        const std::string desc =
            next < 0 ? std::string() : Localization::GetText(levels[std::size_t(next)].desc);
        if (engine::Text* t = nextLevelDescText.get()) {
            t->setText(desc);
            // The text's parent is hidden along with an empty description, and shown again when
            // there is one.
            if (engine::Transform* parent = t->gameObject().transform().parent())
                parent->gameObject().setActive(!desc.empty());
        }
    }
    // Beside the cell, on the side of the screen that has room.
    auto* rect = engine::RectTransform::of(gameObject());
    auto* canvas = gameObject().getComponentInParent<engine::Canvas>(true);
    auto* canvasRect = canvas ? engine::RectTransform::of(canvas->gameObject()) : nullptr;
    if (rect && canvasRect) {
        const float half = canvasRect->screenBounds().size.x / 2;
        // A pivot outside 0 to 1 leaves a gap of 0.2 widths. On a 1000 px screen a hint 200 px
        // wide has its left edge at 340 for x = 300, and its right edge at 660 for x = 700.
        rect->setPivot({x < half ? kPivotRight : kPivotLeft, 0.5f});
        // Read after the pivot is set; only x is replaced, so the hint keeps its height on the
        // screen.
        glm::vec3 p = transform().position();
        p.x = x;
        transform().setPosition(p);
    }
}

void PanelCatalogHint::Hide() {
    gameObject().setActive(false);
}
