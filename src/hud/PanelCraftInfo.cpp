/*
 * Writes three kinds of text into one panel: an item's description, the station a recipe needs, or
 * a page's unlock hint. The texts come from the language table, with names and counts put in
 * through withArgument. selectItem remembers the item last described, so that Show can tell a
 * repeated click from a new one.
 */
#include "hud/PanelCraftInfo.h"

#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"

#include <string_view>

namespace {

// Texts come from the language table; a broken placeholder must not stop the screen.
std::string withArgument(std::string format, std::string_view value) {
    // Only the first placeholder is replaced: "Needs {0}" with "Forge" becomes "Needs Forge". A
    // text without one comes back unchanged.
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

} // namespace

std::string PanelCraftInfo::StationName(const std::string& station) {
    // The station is part of the key, so "Firecamp" looks up "#GameIconFirecampInfo".
    return Localization::GetText("#GameIcon" + station + "Info");
}

void PanelCraftInfo::Show(const ItemTemplate* item) {
    if (!item) return;
    // A new item, or a panel that was closed, always gets its text written. Items are compared by
    // id, not by pointer.
    if (!selectItem || selectItem->itemId != item->itemId || !gameObject().activeSelf()) {
        if (engine::Text* t = textInfo.get()) t->setText(item->GetInfoLocalization());
        selectItem = item;
        gameObject().setActive(true);
        return;
    }
    auto recipes = ParseObjects::instance().recipes();
    // An item without a recipe keeps its info open on a repeated click.
    if (recipes && recipes->GetRecipe(item->itemName)) Hide();
}

void PanelCraftInfo::Hide() {
    // Forgetting the item makes the next Show fill the panel again, even for the same item.
    selectItem = nullptr;
    if (engine::Text* t = textInfo.get()) t->setText("");
    gameObject().setActive(false);
    if (engine::GameObject* hint = panelUnlocksHint.get()) hint->setActive(false);
}

void PanelCraftInfo::ShowNeedType(const ItemTemplate* item) {
    if (!item) return;
    auto recipes = ParseObjects::instance().recipes();
    const RecipeTemplate* recipe = recipes ? recipes->GetRecipe(item->itemName) : nullptr;
    const std::string station = recipe ? recipe->craft_place : std::string();
    const char* key =
        ItemUnlockManager::Instance().IsUnlocked(station) ? "#ForCraftingNeeds" : "#ForCraftingNeedsLocked";
    if (engine::Text* t = textInfo.get())
        t->setText(withArgument(Localization::GetText(key), StationName(station)));
    gameObject().setActive(true);
}

void PanelCraftInfo::ShowHint(int unlockedCount, int lockedCount, const std::string& place) {
    // Counts of 3 unlocked and 2 locked read "3/5". With a station and both counts zero, the
    // station text is used; by hand, zero counts still read "0/0".
    const bool counts = place.empty() || lockedCount != 0 || unlockedCount != 0;
    std::string text;
    if (counts)
        text =
            Localization::GetText("#UnlockCraftHint") + "\n" +
            withArgument(Localization::GetText("#Unlocked"),
                         std::to_string(unlockedCount) + "/" + std::to_string(lockedCount + unlockedCount));
    else
        text = withArgument(Localization::GetText("#UnlockCraftStationHint"), StationName(place));
    if (engine::Text* t = textInfo.get()) t->setText(text);
    if (engine::GameObject* hint = panelUnlocksHint.get()) hint->setActive(counts);
    gameObject().setActive(true);
}
