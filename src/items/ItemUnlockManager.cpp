/*
 * Records which items the player has obtained and how many, and derives open recipes and catalogue
 * levels from that. Obtain and QuestUnlock add to the list during play; the first record of an
 * item goes on to OnOpenNewItem, which compares all recipes with the snapshot in unlockHistory and
 * announces those that have just opened. The snapshot must be taken before the new record goes in,
 * or the recipes it opens would already count as open. Loading fills the list without announcing
 * anything.
 */
#include "items/ItemUnlockManager.h"

#include "base/SaveLoad.h"

#include "base/ItemCollection.h"
#include "items/RecipeCollection.h"

#include "core/BuildSettings.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "services/Analytics.h"

#include <algorithm>
#include <climits>
#include <string>

int ItemUnlockManager::lastVersion = BuildSettings::version;
std::function<bool(std::string_view)> ItemUnlockManager::shopHasItem;

namespace {

// Station and blocker items refer to other recipes; a loop in the content must not recurse
// for ever, so a chain this deep counts as locked.
constexpr int kMaxUnlockDepth = 32;

} // namespace

// --- one tracked item --------------------------------------------------------------------------

std::array<ItemUnlockManager::UnlockLevelInfo, 5>& ItemUnlockManager::ItemUnlock::GetLevels() {
    // Built at first use and then kept, so link must be set before the first call; without it the
    // entry keeps five default levels.
    if (!m_levels) {
        if (link)
            m_levels = ItemUnlockManager::GetLevels(*link);
        else
            m_levels.emplace();
    }
    return *m_levels;
}

const ItemUnlockManager::UnlockLevelInfo* ItemUnlockManager::ItemUnlock::AddCount(int add, bool /*loading*/) {
    // The 64-bit sum cannot overflow, and the clamp brings it back into the range of count.
    const long long after = static_cast<long long>(count) + add;
    for (UnlockLevelInfo& level : GetLevels()) {
        level.active = after >= level.countFrom;
        // A level is crossed only when the old count was below it: with a threshold of 12, going
        // from 10 to 15 reports it, going from 12 to 17 does not.
        if (count < level.countFrom && after >= level.countFrom) {
            count = static_cast<int>(std::clamp<long long>(after, INT32_MIN, INT32_MAX));
            return &level;
        }
    }
    count = static_cast<int>(std::clamp<long long>(after, INT32_MIN, INT32_MAX));
    return nullptr;
}

// --- the manager -------------------------------------------------------------------------------

ItemUnlockManager& ItemUnlockManager::Instance() {
    static ItemUnlockManager manager;
    return manager;
}

ItemUnlockManager::ItemUnlock* ItemUnlockManager::find(int templateId) {
    for (auto& e : unlocksDict)
        if (e.templateId == templateId) return &e;
    return nullptr;
}

// The shared search changes nothing, so the cast only saves a second copy of the loop.
const ItemUnlockManager::ItemUnlock* ItemUnlockManager::find(int templateId) const {
    return const_cast<ItemUnlockManager*>(this)->find(templateId);
}

const ItemUnlockManager::ItemUnlock* ItemUnlockManager::findByName(std::string_view name) const {
    for (const auto& e : unlocksDict)
        if (e.link && e.link->itemName == name) return &e;
    return nullptr;
}

const ItemTemplate* ItemUnlockManager::linkItem(int templateId) {
    std::shared_ptr<const ItemCollection> table = ParseObjects::instance().items();
    // Entries hold bare pointers into the item table. Keeping each table used here alive lets
    // those links survive a replacement of the current table.
    if (linkedTables.empty() || linkedTables.back() != table) linkedTables.push_back(table);
    return table->GetTemplate(templateId);
}

void ItemUnlockManager::OnNewGame() {
    // The entries go before the tables their links point into.
    unlocksDict.clear();
    linkedTables.clear();
    unlockHistory.reset();
}

// Links and levels are not saved; LoadSave rebuilds both from the item id.
std::vector<ItemUnlockManager::ItemUnlockSave> ItemUnlockManager::GetSaveList() const {
    std::vector<ItemUnlockSave> out;
    out.reserve(unlocksDict.size());
    for (const auto& e : unlocksDict)
        out.push_back({e.templateId, e.count, static_cast<std::int32_t>(e.questLock)});
    return out;
}

void ItemUnlockManager::FillSave(SaveLoad& r) const {
    r.unlocks = GetSaveList();
}

void ItemUnlockManager::Load(const SaveLoad& r) {
    // A save without an unlock list starts the tracking afresh instead of keeping the last game's.
    if (r.unlocks)
        LoadSave(*r.unlocks);
    else
        OnNewGame();
}

void ItemUnlockManager::LoadSave(const std::vector<ItemUnlockSave>& saved) {
    OnNewGame();
    for (const ItemUnlockSave& s : saved) {
        const ItemTemplate* item = linkItem(s.templateId);
        if (!item || find(s.templateId))
            continue; // an id that is no item, or a second record of one already loaded
        ItemUnlock e;
        e.templateId = s.templateId;
        e.link = item;
        // Run through AddCount to set the level flags as well; the level it returns is ignored, so
        // loading reports no level-up. A negative saved count becomes 0.
        e.AddCount(std::max(s.count, 0), true);
        // The range is tested before the cast, so an unknown saved number becomes the neutral
        // state.
        e.questLock = (s.questLock >= 0 && s.questLock <= 2)
                          ? static_cast<ItemUnlock::QuestState>(s.questLock)
                          : ItemUnlock::QuestState::no;
        unlocksDict.push_back(std::move(e));
    }
}

// Takes the snapshot once and does nothing until OnNewGame resets it.
void ItemUnlockManager::InitHistory() {
    if (unlockHistory) return;
    History h;
    // The history owns a share of the table because its recipe pointers lead into it.
    h.table = ParseObjects::instance().recipes();
    for (const auto& r : h.table->Recipes)
        h.recipes.emplace_back(&r, IsUnlocked(&r));
    unlockHistory = std::move(h);
}

int ItemUnlockManager::LevelSum() {
    int sum = 0;
    for (auto& e : unlocksDict) {
        int term = 1;
        for (const auto& level : e.GetLevels()) {
            if (level.active) {
                term = level.n + 2;
                break;
            }
        }
        sum += term;
    }
    return sum;
}

void ItemUnlockManager::Obtain(int templateId, int count) {
    InitHistory();
    if (ItemUnlock* e = find(templateId)) {
        const UnlockLevelInfo* level = e->AddCount(count, false);
        // The count above grows even while unlocks are switched off; only the notices are held
        // back.
        if (level && isUnlocksEnabled() && e->link) {
            if (onLevelUp) onLevelUp(*e->link, *level);
            Analytics::Current().LogEvent("unlock", "levelsCount", std::to_string(LevelSum()));
        }
        return;
    }
    const ItemTemplate* item = linkItem(templateId);
    if (!item) return;
    ItemUnlock fresh;
    fresh.templateId = templateId;
    fresh.link = item;
    // The entry must be in the list before OnOpenNewItem runs, since the recipe tests look for it
    // there.
    unlocksDict.push_back(std::move(fresh));
    unlocksDict.back().AddCount(count, false);
    OnOpenNewItem(unlocksDict.back());
}

void ItemUnlockManager::OnOpenNewItem(const ItemUnlock& entry) {
    InitHistory();
    std::vector<const RecipeTemplate*> collected;
    for (auto& [recipe, wasUnlocked] : unlockHistory->recipes) {
        // Marking the recipe as open in the snapshot keeps it from being announced again with a
        // later item.
        if (!wasUnlocked && IsUnlocked(recipe)) {
            wasUnlocked = true;
            collected.push_back(recipe);
        }
    }
    // Read before the event goes out; nothing after the event relies on the entry.
    const ItemTemplate* item = entry.link;
    WorldEvents::RiseEvent(EventItemUnlocked(item, &collected));
    Analytics& a = Analytics::Current();
    a.LogEvent("unlock", "itemsCount", std::to_string(GetUnlockCount()));
    a.LogEvent("unlock", "item", item ? item->itemName : std::string());
    a.LogEvent("unlock", "levelsCount", std::to_string(LevelSum()));
}

void ItemUnlockManager::QuestUnlock(std::string_view itemName) {
    QuestUnlock(ParseObjects::instance().items()->GetIdByName(itemName));
}

void ItemUnlockManager::QuestUnlock(int templateId) {
    InitHistory();
    if (ItemUnlock* e = find(templateId)) {
        e->questLock = ItemUnlock::QuestState::questUnlocked;
        return;
    }
    const ItemTemplate* item = linkItem(templateId);
    if (!item) return;
    ItemUnlock fresh;
    fresh.templateId = templateId;
    fresh.link = item;
    // The count stays 0, so the item satisfies ingredient tests while its catalogue page remains
    // closed.
    fresh.questLock = ItemUnlock::QuestState::questUnlocked;
    unlocksDict.push_back(std::move(fresh));
    OnOpenNewItem(unlocksDict.back());
}

bool ItemUnlockManager::IsUnlocked(const RecipeTemplate* recipe) const {
    return isUnlocked(recipe, 0);
}

bool ItemUnlockManager::IsUnlocked(std::string_view itemName) const {
    return isUnlocked(itemName, 0);
}

// Decides in order of strength: unlocks switched off opens everything, then a quest state on the
// product settles the matter alone, and only then do ingredients, station and blocker item count.
// The public overloads start at depth 0.
bool ItemUnlockManager::isUnlocked(const RecipeTemplate* recipe, int depth) const {
    if (!isUnlocksEnabled() || debugUnlock) return true;
    if (!recipe || depth > kMaxUnlockDepth) return false;
    if (const ItemTemplate* product = recipe->itemInfo()) {
        if (const ItemUnlock* e = find(product->itemId); e && e->questLock != ItemUnlock::QuestState::no)
            return e->questLock == ItemUnlock::QuestState::questUnlocked;
    }
    // A record is enough, whatever its count. A recipe without ingredients passes.
    for (const auto& ing : recipe->ingredient)
        if (!ing.getTemplate() || !find(ing.getTemplate()->itemId)) return false;
    // The station matters only for recipes that ask for it through stationBlocker.
    if (!recipe->craft_place.empty() &&
        recipe->stationBlocker == RecipeTemplate::RecipeStationBlockerType::onCraftStationUnlocked &&
        !isUnlocked(std::string_view(recipe->craft_place), depth + 1))
        return false;
    if (!recipe->itemBlocker.empty() && !isUnlocked(std::string_view(recipe->itemBlocker), depth + 1))
        return false;
    return true;
}

// An item is open once it has a record or once its recipe is open. Each trip through an item and
// back to a recipe adds 2 to the depth, so a recipe that blocks itself is tried at 0, 2, 4 and so
// on up to 32, then refused at 34.
bool ItemUnlockManager::isUnlocked(std::string_view itemName, int depth) const {
    if (!isUnlocksEnabled() || debugUnlock) return true;
    if (itemName.empty()) return false;
    if (findByName(itemName)) return true;
    // Held for the whole call, so the recipe found stays valid during the recursion.
    auto recipes = ParseObjects::instance().recipes();
    return isUnlocked(recipes->FindItemIdInRecipe(itemName), depth + 1);
}

int ItemUnlockManager::GetUnlockCount() const {
    return debugUnlock ? 999 : static_cast<int>(unlocksDict.size());
}

int ItemUnlockManager::GetCounter(const ItemTemplate* item) const {
    // While unlocks are off the answer is -1, which tells that case apart from an item never
    // obtained.
    if (!isUnlocksEnabled()) return -1;
    if (!item) return 0;
    const ItemUnlock* e = find(item->itemId);
    return e ? e->count : 0;
}

int ItemUnlockManager::GetCounter(std::string_view itemName) const {
    if (!isUnlocksEnabled()) return -1;
    const ItemUnlock* e = findByName(itemName);
    return e ? e->count : 0;
}

bool ItemUnlockManager::IsCatalogUnlock(const ItemTemplate* item) const {
    // The switch is tested first because the counter's -1 would otherwise read as closed.
    return !isUnlocksEnabled() || GetCounter(item) > 0;
}

// The first rule that matches wins, so wood and stone building pieces ignore cat_mult.
int ItemUnlockManager::GetBaseVal(const ItemTemplate& item) {
    if (item.special) return 0;
    if (item.type == WeaponType::BuildingsWood || item.type == WeaponType::BuildingsStone) return 2;
    if (item.cat_mult > 0) return item.cat_mult;
    // The division is whole: a stack of 50 gives 4 and then 10, a stack of 20 gives 1 and then 2,
    // and one below 12 gives 0, which is raised to 1.
    if (item.max_stack > 1)
        return std::max(1, static_cast<int>(static_cast<float>(item.max_stack / 12) * 2.5f));
    return 1;
}

int ItemUnlockManager::GetCatalogLevel(const ItemTemplate& item) const {
    if (!isUnlocksEnabled()) return 5;
    const long long c = GetCounter(&item);
    const long long b = GetBaseVal(item);
    // Searched from the top, so the highest level reached is returned. A special item has base 0,
    // which makes each threshold 0 and puts it at level 5 from a count of 0 on.
    for (int level = 5; level >= 1; --level)
        if (c >= b * kLevelFactors[level - 1]) return level;
    return 0;
}

std::array<ItemUnlockManager::UnlockLevelInfo, 5>
ItemUnlockManager::GetCatalogLevels(const ItemTemplate& item) {
    // A tracked item returns its kept levels, whose active flags follow its count.
    if (ItemUnlock* e = find(item.itemId)) return e->GetLevels();
    return GetLevels(item);
}

std::array<ItemUnlockManager::UnlockLevelInfo, 5> ItemUnlockManager::GetLevels(const ItemTemplate& item) {
    std::array<UnlockLevelInfo, 5> levels;
    const int base = GetBaseVal(item);
    for (int i = 0; i < 5; ++i) {
        UnlockLevelInfo& l = levels[i];
        if (item.special) {
            // With a threshold of -1 the level is never crossed by a count that starts at 0 or
            // above.
            l = {0, false, -1, {}};
            continue;
        }
        // Here n starts at 0, while GetCatalogLevel numbers the same thresholds from 1.
        l.n = i;
        l.countFrom =
            static_cast<int>(std::min<long long>(static_cast<long long>(base) * kLevelFactors[i], INT32_MAX));
        // The hook may be unset, which leaves the text empty. A tracked entry keeps the answer
        // given when its levels were first built.
        if (i == 0 && shopHasItem && shopHasItem(item.itemName)) l.desc = "#UnlockCatLevel1";
    }
    return levels;
}
