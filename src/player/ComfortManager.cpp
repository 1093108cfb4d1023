/*
 * Adds up the comfort of the pieces placed on the current island and turns the total into a level,
 * its sleep buff and the figures that the interface shows. Placing or removing a piece schedules
 * UpdateComfort, which rebuilds two maps keyed by building set; the queries read those maps and
 * apply the caps themselves. Non-const queries build the maps on first use, while the const ones
 * work with whatever is there, so GetTotalComfort should run before GetNextComfortLevelLim.
 */
#include "player/ComfortManager.h"

#include "player/MyPlayer.h"
#include "player/StatEffect.h"

#include "base/BuildingRegistry.h"
#include "base/BuildingTemplate.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "base/ItemCollection.h"

#include <algorithm>

engine::Ref<ComfortManager> ComfortManager::s_instance;

namespace {

// Serves both as the prefix that picks the buffs for buffList and as the stem of the names used on
// waking, such as "sleep3" for level 3.
constexpr const char* kSleep = "sleep";

std::shared_ptr<const ItemCollection> table() {
    return ParseObjects::instance().items();
}

// Pieces without a set, and ids the item table doesn't know, share the "default" key.
std::string setKey(const ItemTemplate* item) {
    return item && !item->buildSet.empty() ? item->buildSet : std::string("default");
}

} // namespace

void ComfortManager::Awake() {
    s_instance = engine::Ref<ComfortManager>(this);
}

void ComfortManager::OnDestroy() {
    // A newer manager may already have taken the slot, and must keep it.
    if (s_instance.get() == this) s_instance = nullptr;
}

void ComfortManager::Start() {
    // Cleared first so that a repeated start doesn't double the entries, since a buff's position
    // decides its level.
    buffList.clear();
    for (const auto& e : BuffManager::Instance().effectTemplates())
        if (e && e->name.rfind(kSleep, 0) == 0) buffList.push_back(e);
}

void ComfortManager::OnEnable() {
    Events::instance().AddListener(this, &ComfortManager::OnBuildingSpawn);
    Events::instance().AddListener(this, &ComfortManager::OnBuildingDespawn);
}

void ComfortManager::OnDisable() {
    Events::instance().RemoveListener(this, &ComfortManager::OnBuildingSpawn);
    Events::instance().RemoveListener(this, &ComfortManager::OnBuildingDespawn);
}

void ComfortManager::OnBuildingSpawn(const EventBuildingSpawn&) {
    updateNextFrame();
}

void ComfortManager::OnBuildingDespawn(const EventBuildingDespawn&) {
    updateNextFrame();
}

void ComfortManager::updateNextFrame() {
    invokeAfterFrames([this] { UpdateComfort(); }, 1);
}

void ComfortManager::UpdateComfort() {
    m_made = true;
    comforts.clear();
    comforts2.clear();
    auto items = table();
    for (const auto& [id, record] : BuildingRegistry::Current().GetBuildings()) {
        if (!record.IsCurrentIsland()) continue;
        const ItemTemplate* item = items ? items->GetTemplate(record.buildingId) : nullptr;
        const std::string key = setKey(item);
        // Indexing creates the key even if no bonus follows, so a set can appear with an empty
        // list.
        int& total = comforts[key];
        std::vector<int>& list = comforts2[key];
        if (!item) continue;
        // A bonus of -1 means that the piece takes its set's bonus; without a set it adds nothing.
        if (item->buildBonus == -1) {
            if (const BuildSetProperties* set = items->GetBuildSet(item)) {
                total += set->buildBonus;
                list.push_back(set->buildBonus);
            }
        } else {
            total += item->buildBonus;
            list.push_back(item->buildBonus);
        }
    }
}

int ComfortManager::GetTotalComfort() {
    if (!m_made) UpdateComfort();
    auto items = table();
    int total = 0;
    for (const auto& [key, list] : comforts2) {
        const BuildSetProperties* set = items ? items->GetBuildSet(std::string_view(key)) : nullptr;
        std::size_t counted = list.size();
        // The first pieces in the list count up to the cap, and a cap of 0 or less means no limit:
        // seven pieces of 2 under a cap of 5 give 10, not 14.
        if (set && set->cap > 0) counted = std::min(counted, std::size_t(set->cap));
        for (std::size_t i = 0; i < counted; ++i)
            total += list[i];
    }
    cachedComfort = total;
    return total;
}

int ComfortManager::GetComfortLevel() {
    const int total = GetTotalComfort();
    int level = 0;
    // A threshold must be exceeded: 10 is still level 0 and 11 is level 1. The last match wins, so
    // levelLim has to stay ascending.
    for (std::size_t i = 0; i < levelLim.size(); ++i)
        if (levelLim[i] < total) level = int(i) + 1;
    return level;
}

std::shared_ptr<StatEffect> ComfortManager::GetCurrentBuff() {
    const int level = GetComfortLevel();
    if (level == 0 || std::size_t(level) > buffList.size()) return nullptr;
    return buffList[std::size_t(level) - 1];
}

std::shared_ptr<StatEffect> ComfortManager::GetNextBuff() {
    const int level = GetComfortLevel();
    if (level >= int(levelLim.size()) || std::size_t(level) >= buffList.size()) return nullptr;
    // Level n sits at index n - 1, so index n is already the next level's buff.
    return buffList[std::size_t(level)];
}

int ComfortManager::GetNextComfortLevelLim() const {
    // Reads the total cached by the last GetTotalComfort. The comparison mirrors the level rule:
    // at 10 the goal is still 10, at 11 it is 20, and past 50 it stays 50.
    for (int lim : levelLim)
        if (cachedComfort <= lim) return lim;
    return levelLim.back();
}

// Counts pieces beyond the cap too, and compares the set's name, not the map key.
int ComfortManager::GetSetCounter(const std::string& setName) {
    if (!m_made) UpdateComfort();
    auto items = table();
    if (!items) return 0;
    int count = 0;
    for (const auto& [key, list] : comforts2)
        if (const BuildSetProperties* set = items->GetBuildSet(std::string_view(key));
            set && set->name == setName)
            count += int(list.size());
    return count;
}

int ComfortManager::GetComfortLimit(const std::string& setName) const {
    auto items = table();
    const BuildSetProperties* set = items ? items->GetBuildSet(std::string_view(setName)) : nullptr;
    // -1 tells an unknown set from one whose cap is 0.
    return set ? set->cap : -1;
}

int ComfortManager::GetTotalComfortLimit() const {
    auto items = table();
    int total = 0;
    for (const auto& [key, list] : comforts2)
        if (const BuildSetProperties* set = items ? items->GetBuildSet(std::string_view(key)) : nullptr)
            total += set->cap;
    return total;
}

int ComfortManager::GetAddComfort(const ItemTemplate& item) {
    auto items = table();
    const BuildSetProperties* set = items && !item.buildSet.empty() ? items->GetBuildSet(&item) : nullptr;
    if (!set) return 0;
    if (!m_made) UpdateComfort();
    const int bonus = item.buildBonus > 0 ? item.buildBonus : set->buildBonus;
    auto it = comforts2.find(item.buildSet);
    const std::size_t counted = it == comforts2.end() ? 0 : it->second.size();
    // What one more piece would add: under a cap of 5 the fifth piece still brings its bonus, the
    // sixth brings 0.
    if (set->cap <= 0 || counted == 0 || counted < std::size_t(set->cap)) return bonus;
    return 0;
}

void ComfortManager::OnSleepEnd() {
    const int level = GetComfortLevel();
    if (level == 0) return;
    // Whatever level the last sleep gave goes, so buffs of two levels never stack.
    BuffManager& buffs = BuffManager::Instance();
    for (std::size_t other = 1; other <= levelLim.size(); ++other)
        if (int(other) != level) buffs.RemoveBuff(kSleep + std::to_string(other));
    buffs.AddBuff(kSleep + std::to_string(level));
}
