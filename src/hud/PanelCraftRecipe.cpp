/*
 * Builds craft pages on demand, keeps them in dict under a key of place, type and page number, and
 * shows one of them. ShowItems stores the wanted key, lets TryCreatePage find or build the page,
 * and ShowPage then hides the others and activates it. CreateNewPage filters, sorts and slices the
 * recipe listing and copies the template page. Growth of the unlock count throws away the built
 * pages, since their listings depend on it.
 */
#include "hud/PanelCraftRecipe.h"

#include "core/ParseObjects.h"
#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftPage.h"
#include "hud/PanelCraftSlotTemplate.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"

#include <algorithm>
#include <array>
#include <utility>

void PanelCraftRecipe::Start() {
    // The template serves only as the source of copies, so it stays hidden itself.
    if (panelCraftPageTemplate) panelCraftPageTemplate->setActive(false);
}

// Plain joining: place "A", type "Food" and page 1 give "AFood1".
std::string PanelCraftRecipe::Key(const std::string& place, const std::string& type, int pageIndex) {
    return place + type + std::to_string(pageIndex);
}

int PanelCraftRecipe::MaterialWeight(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 7> kWeights = {
        {{"Cloth", 0}, {"Stone", 0}, {"Leather", 1}, {"Wood", 1}, {"Bone", 2}, {"Iron", 3}, {"Chitin", 4}}};
    // None of the words is a prefix of another, so at most one matches and the loop needs no early
    // exit. A name that matches none weighs 0, the same as Cloth and Stone.
    int weight = 0;
    for (const auto& [word, w] : kWeights)
        if (name.starts_with(word)) weight = w;
    return weight;
}

void PanelCraftRecipe::SpecSort(std::vector<const RecipeTemplate*>& list) {
    auto id = [](const RecipeTemplate* r) {
        const ItemTemplate* item = r->itemInfo();
        return item ? item->itemId : 0;
    };
    // Weight decides first and the item id breaks ties, so a Wood recipe (1) precedes an Iron one
    // (3) whatever their ids. A recipe without item info sorts as id 0, and full ties keep the
    // listing's order.
    std::stable_sort(list.begin(), list.end(), [&](const RecipeTemplate* a, const RecipeTemplate* b) {
        const int wa = MaterialWeight(a->recipe_name), wb = MaterialWeight(b->recipe_name);
        return wa != wb ? wa < wb : id(a) < id(b);
    });
}

// Returns null, with nothing stored in dict, when the template, its parent or the copy is missing.
PanelCraftPage* PanelCraftRecipe::CreateNewPage(const std::string& place, const std::string& type,
                                                int pageIndex, const std::string& pageKey) {
    engine::GameObject* templ = panelCraftPageTemplate.get();
    engine::Transform* parent = templ ? templ->transform().parent() : nullptr;
    if (!templ || !parent) return nullptr;
    auto recipes = ParseObjects::instance().recipes();
    std::vector<const RecipeTemplate*> listing =
        recipes ? recipes->GetRecipeTemplate(place, type) : std::vector<const RecipeTemplate*>{};
    using Blocker = RecipeTemplate::RecipeStationBlockerType;
    // With an empty place only recipes bound to a craft station can drop out here; with a named
    // place each incompatible recipe does.
    std::erase_if(listing, [&](const RecipeTemplate* r) {
        if (r->stationBlocker == Blocker::onCraftStation && !r->IsCraftplaceCompatible(place)) return true;
        return !place.empty() && !r->IsCraftplaceCompatible(place);
    });
    const ItemUnlockManager& unlocks = ItemUnlockManager::Instance();
    // Counted after the station filter, so lockedCount covers only what this place could make: 25
    // before and 18 after the unlock filter give 7 locked.
    const std::size_t before = listing.size();
    std::erase_if(listing, [&](const RecipeTemplate* r) { return !unlocks.IsUnlocked(r); });
    // Sorting comes before the slicing below, so the order runs on from page to page.
    if (type == "Clothes" || type == "Weapon") SpecSort(listing);

    engine::GameObject* copy = engine::UiLayout::instantiate(*templ, parent);
    if (!copy) return nullptr;
    copy->setName(pageKey);
    if (auto* from = templ->getComponent<engine::RectTransform>())
        if (auto* to = copy->getComponent<engine::RectTransform>()) {
            copy->transform().setLocalScale(templ->transform().localScale());
            to->setSizeDelta(from->sizeDelta());
            to->setAnchoredPosition(from->anchoredPosition());
        }
    auto* built = copy->getComponent<PanelCraftPage>();
    if (!built) built = copy->addComponent<PanelCraftPage>();
    built->craftPanel = this;
    built->lockedCount = int(before - listing.size());
    built->unlockedCount = int(listing.size());
    built->isFirst = pageIndex == 0;
    // With 20 per page, 45 recipes make page 2 the last (45 <= 60), while exactly 40 already end
    // on page 1 (40 <= 40). An empty listing makes page 0 both first and last.
    built->isLast = int(listing.size()) <= (pageIndex + 1) * ITEM_ON_PAGE;
    const int first = pageIndex * ITEM_ON_PAGE;
    for (int i = first; i < std::min(first + ITEM_ON_PAGE, int(listing.size())); ++i)
        built->selectItems.push_back(listing[std::size_t(i)]);
    for (int i = 0; i < built->slotCount(); ++i)
        if (PanelCraftSlotTemplate* slot = built->GetChildObject(i)) slot->panelcraft = craft;
    // A new page stays hidden until ShowPage activates it, because FindOnPage also builds pages
    // merely to search them.
    copy->setActive(false);
    built->SetItem();
    dict[pageKey] = built;
    return built;
}

PanelCraftPage* PanelCraftRecipe::TryCreatePage(const std::string& place, const std::string& type,
                                                int pageIndex) {
    const int unlockCount = ItemUnlockManager::Instance().GetUnlockCount();
    if (unlockCount > lastUnlockCount) {
        // New unlocks change the listings: every built page goes.
        dict.clear();
        currentPage = nullptr;
        if (engine::GameObject* templ = panelCraftPageTemplate.get())
            if (engine::Transform* parent = templ->transform().parent())
                for (int i = parent->childCount() - 1; i >= 1; --i) {
                    engine::GameObject& old = parent->child(i)->gameObject();
                    old.setActive(false);
                    old.engine().destroy(&old);
                }
        lastUnlockCount = unlockCount;
    }
    const std::string pageKey = Key(place, type, pageIndex);
    auto it = dict.find(pageKey);
    if (it != dict.end()) return it->second;
    return CreateNewPage(place, type, pageIndex, pageKey);
}

void PanelCraftRecipe::ShowItems(const std::string& place, const std::string& type, int pageIndex) {
    craft_place = place;
    selectType = type;
    page = pageIndex;
    key = Key(place, type, pageIndex);
    TryCreatePage(place, type, pageIndex);
    ShowPage();
}

// If no page exists under key, the others are still hidden and currentPage becomes null, while
// isFirst and isLast keep their former values.
void PanelCraftRecipe::ShowPage() {
    PanelCraftPage* shown = nullptr;
    for (auto& [k, p] : dict)
        if (k != key && p->gameObject().activeSelf()) p->SetActive(false);
    auto it = dict.find(key);
    if (it != dict.end()) shown = it->second;
    currentPage = shown;
    if (shown) {
        shown->SetActive(true);
        isFirst = shown->isFirst;
        isLast = shown->isLast;
    }
}

void PanelCraftRecipe::UpdatePage() {
    auto it = dict.find(key);
    if (it != dict.end()) it->second->UpdateItem();
}

bool PanelCraftRecipe::FindOnPage(const std::string& place, const std::string& type, int pageIndex,
                                  std::string_view recipeName) {
    // The search may build the page, and after new unlocks it also discards the old ones.
    // currentPage is then null until ShowPage runs again.
    PanelCraftPage* p = TryCreatePage(place, type, pageIndex);
    return p && p->FindOnPage(recipeName);
}

void PanelCraftRecipe::SelectOnPage(std::string_view recipeName) {
    if (currentPage) currentPage->SelectOnPage(recipeName);
}
