/*
 * Runs a resource from first hit to return. GetResourceCount draws an object's amount once,
 * DoAction lowers it, AddItem works out the goods of a hit, and CheckDespawn, called after
 * DoAction, turns a used-up object into a despawn record. CheckResources later removes the records
 * that are due and raises the spawn event. Live amounts and despawn records are the shared state,
 * held by one manager behind live(); the small adapters below forward the hub's and the slot
 * save's calls to it. The save list is merged with the permanent file before it is read out.
 */
#include "world/ResourceManager.h"

#include "base/RouletteAwards.h"

#include "world/DespawnedResCollection.h"
#include "world/MetaIslandManager.h"
#include "base/ResourcesTemplate.h"
#include "world/SpawnResourceController.h"
#include "base/UniqueObject.h"

#include "player/MyPlayer.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace {

std::unique_ptr<ResourceManager>& live() {
    // Made on the first call, so it is ready even for calls during static initialization. A new
    // game swaps the manager, so no reference from Instance() may be kept across that.
    static std::unique_ptr<ResourceManager> manager = std::make_unique<ResourceManager>();
    return manager;
}

// The hub's gathering reaches the live state through this; a new game replaces the state.
struct LiveResources final : IslandResources {
    ResourcesTemplateAction* GetResourceCount(std::int32_t id, const ResourcesTemplate& kind) override {
        return ResourceManager::Instance().GetResourceCount(id, kind);
    }
    bool DoAction(ResourcesTemplateAction* action, const std::string& tag, float damage) override {
        return ResourceManager::Instance().DoAction(action, tag, damage);
    }
    RouletteAwards Loot(const ResourcesTemplate& kind, float attack) override {
        return ResourceManager::AddItem(kind, attack);
    }
    bool CheckDespawn(UniqueObject& object, const ResourcesTemplateAction& action,
                      const ResourcesTemplate& kind) override {
        return ResourceManager::Instance().CheckDespawn(object, action, kind);
    }
};

// The slot save's resource list is the live resource manager's, whichever state is current.
struct HubResources final : DespawnedObjects {
    std::vector<ResourceDespawed> GetDespawed() override {
        return ResourceManager::Instance().GetDespawed();
    }
    void CopyDespawed(std::vector<ResourceDespawed>& out) override {
        ResourceManager::Instance().CopyDespawed(out);
    }
    void SetDespawed(const std::vector<ResourceDespawed>& l) override {
        ResourceManager::Instance().SetDespawed(l);
    }
    void HideDespawned() override { ResourceManager::Instance().HideDespawned(); }
    void ShowDespawned() override { ResourceManager::Instance().ShowDespawned(); }
};

LiveResources g_liveResources;
HubResources g_hubResources;
// The adapters hold no state and ask Instance() on each call, so they stay installed when the
// reset function replaces the manager.
const bool g_resourcesInstalled =
    (IslandResources::Install(&g_liveResources, [] { live() = std::make_unique<ResourceManager>(); }),
     DespawnedObjects::SetResourcesDefault(&g_hubResources), true);


engine::Random& gameRandom() {
    // The fallback serves calls made while no engine is current; it is static so that its sequence
    // goes on between calls.
    static engine::Random fallback;
    engine::Engine* e = engine::Engine::current();
    return e ? e->random() : fallback;
}

std::int32_t island() {
    return MetaIslandManager::CurrentId();
}

// Whole part of a float toward zero, held to int32 (a damage or an amount out of range saturates
// instead of being undefined).
std::int64_t truncated(float v) {
    if (!std::isfinite(v)) return 0;
    // The upper bound is the largest float below 2^31; INT32_MAX itself would round up to 2^31 as
    // a float and no longer fit.
    return static_cast<std::int64_t>(std::clamp(std::trunc(v), -2147483648.0f, 2147483520.0f));
}

std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

ResourcesTemplateAction* ResourceManager::GetResourceCount(std::int32_t objectUniqueId,
                                                           const ResourcesTemplate& resourcesTemplate) {
    return GetResourceCount(objectUniqueId, resourcesTemplate, gameRandom());
}

ResourcesTemplateAction* ResourceManager::GetResourceCount(std::int32_t objectUniqueId,
                                                           const ResourcesTemplate& resourcesTemplate,
                                                           engine::Random& random) {
    const auto key = std::make_pair(island(), objectUniqueId);
    // An amount already drawn is returned without a look at the despawn records, which is why
    // CheckDespawn has to erase it when the object is used up.
    if (auto it = resourceAction.find(key); it != resourceAction.end()) return &it->second;
    if (!isNotDespawned(objectUniqueId)) return nullptr;
    const std::int32_t n = random.range(resourcesTemplate.count_min, resourcesTemplate.count_max);
    // Map entries do not move when others are added, so the pointer holds until this entry is
    // erased or the manager is replaced.
    return &resourceAction.emplace(key, ResourcesTemplateAction(n)).first->second;
}

bool ResourceManager::isNotDespawned(std::int32_t objectUniqueId) const {
    return std::none_of(despawnResource.begin(), despawnResource.end(), [&](const ResourceDespawed& r) {
        return r.id == objectUniqueId && r.IsCurrentIsland();
    });
}

bool ResourceManager::DoAction(ResourcesTemplateAction* action, const std::string& tag, float damage) {
    if (!action) return false;
    // A count of 10 hit for 3.9 becomes 7, and a count of 5 hit for 8 becomes -3: the count may go
    // below zero, and the event carries it as it is. The 64-bit difference cannot overflow before
    // it is saturated.
    action->count = saturate(std::int64_t(action->count) - truncated(damage));
    WorldEvents::AttackObject(Localization::GetText("#" + tag), float(action->count),
                              float(action->count_max), AttackObjectType::resource);
    return true;
}

ResourceManager& ResourceManager::Instance() {
    return *live();
}

RouletteAwards ResourceManager::AddItem(const ResourcesTemplate& resourcesTemplate, float attack) {
    return AddItem(resourcesTemplate, attack, gameRandom());
}

RouletteAwards ResourceManager::AddItem(const ResourcesTemplate& resourcesTemplate, float attack,
                                        engine::Random& random) {
    RouletteAwards result;
    for (const ResourcesAddItemList& group : resourcesTemplate.list) {
        // The reward is a local copy because CorrectAmount changes it in place; the template keeps
        // its open amounts for the next hit.
        RouletteAwards drawn = group.GetReward(random);
        result.AddAward(CorrectAmount(drawn, resourcesTemplate.baseValue, attack, random));
    }
    RouletteAwards direct = resourcesTemplate.GetReward();
    result.AddAward(CorrectAmount(direct, resourcesTemplate.baseValue, attack, random));
    return result;
}

RouletteAwards& ResourceManager::CorrectAmount(RouletteAwards& reward, float baseValue, float attack,
                                               engine::Random& random) {
    // Without a positive base there is nothing to derive an amount from, so entries at 0 or less
    // stay as they are.
    if (baseValue <= 0) return reward;
    for (auto& item : reward.items)
        if (item.amount <= 0) item.amount = GetItemCount(baseValue, attack, random);
    for (auto& money : reward.moneys)
        if (money.amount <= 0) money.amount = GetItemCount(baseValue, attack, random);
    return reward;
}

// For base 20 and attack 150 the whole part is 1 hundred + 7 bases = 8. The chances for one more
// are 50 (remainder 10 of 20), 30 (50 - 20) and 30 (2 x 15) out of 100, so the hit yields 8 to 11.
std::int32_t ResourceManager::GetItemCount(float baseValue, float attack, engine::Random& random) {
    // Written as a negated comparison so that a NaN base is turned away too; the divisions and
    // fmod below need a base above zero.
    if (!(baseValue > 0) || !std::isfinite(baseValue) || !std::isfinite(attack)) return 0;
    std::int64_t units = 0;
    const float c1 = std::max(0.f, std::fmod(attack, baseValue) / baseValue * 100.f);
    if (random.range(0.f, 100.f) <= c1) ++units;
    const float c2 = std::max(0.f, std::fmod(attack, 100.f) - baseValue);
    if (random.range(0.f, 100.f) <= c2) ++units;
    const float c3 = std::max(0.f, (baseValue / 10.f) * (attack / 10.f));
    if (random.range(0.f, 100.f) <= c3) ++units;
    return saturate(truncated(std::floor(attack / 100.f)) + truncated(std::floor(attack / baseValue)) +
                    units);
}

std::int32_t ResourceManager::GetCountWithChance(std::int32_t count, float chance, engine::Random& random) {
    return chance >= random.range(0.f, 100.f) ? count : 0;
}

bool ResourceManager::CheckDespawn(UniqueObject& objectUnique, const ResourcesTemplateAction& action,
                                   const ResourcesTemplate& resourcesTemplate) {
    // A count below zero is used up just like 0; a kind that does not despawn keeps its spent
    // entry and its count.
    if (action.count > 0 || !resourcesTemplate.despawn) return false;
    const std::int32_t id = objectUnique.uniqueId;
    // The listeners run at once: the spawner logs the destruction and starts the dissolve.
    GenEventResourceDespawn(id, &resourcesTemplate);
    // The caller's action may be this very entry, so it must not be read from here on. Once the
    // entry is gone, a static object gets a null amount from GetResourceCount through its new
    // record.
    resourceAction.erase(std::make_pair(island(), id));
    if (!objectUnique.IsDynamic()) {
        if (resourcesTemplate.respawn != 0) {
            // The record holds a moment, not a duration: at play second 1000 a respawn of 300
            // gives 1300.
            despawnResource.emplace_back(id, MyPlayer::instance().statistic.time + resourcesTemplate.respawn,
                                         island());
        } else {
            const ResourceDespawed record(id, 0, island());
            despawnResource.push_back(record);
            ParseObjects& data = ParseObjects::instance();
            // The collection is read, extended and written back as a whole. The record then stands
            // in both the live list and the file, and merge reduces the pair to one.
            DespawnedResCollection file = data.DespawnedResources();
            file.DespawnResource.push_back(record);
            data.DespawnedResources(file);
        }
    } else if (!objectUnique.myCell && objectUnique.alive()) {
        // Dynamic objects leave no record. One that belongs to no cell is despawned here, provided
        // it is still alive after the listeners have run.
        objectUnique.DespawnObject();
    }
    return true;
}

void ResourceManager::GenEventResourceDespawn(std::int32_t objectUniqueId,
                                              const ResourcesTemplate* resourcesTemplate) {
    Events::instance().Raise(EventResourceDespawn(objectUniqueId, resourcesTemplate));
}

void ResourceManager::GenEventResourceSpawn(std::int32_t objectUniqueId) {
    Events::instance().Raise(EventResourceSpawn(objectUniqueId));
}

void ResourceManager::CheckResources(std::int64_t time) {
    merge();
    // Walking backward keeps the places still to visit unchanged by an erase. The record is copied
    // and removed before the event, so a listener that asks isNotDespawned already sees the
    // resource as back.
    for (std::size_t i = despawnResource.size(); i-- > 0;) {
        const ResourceDespawed r = despawnResource[i];
        if (r.time != 0 && r.time <= time && r.IsCurrentIsland()) {
            despawnResource.erase(despawnResource.begin() + std::ptrdiff_t(i));
            GenEventResourceSpawn(r.id);
        }
    }
}

std::vector<ResourceDespawed>& ResourceManager::RemoveType(std::vector<ResourceDespawed>& despawed,
                                                           std::int32_t type) {
    // The authoring scheme gives kind `type` the ids type x 1,000,000 up to the next million.
    const std::int64_t lo = std::int64_t(type) * 1000000, hi = lo + 999999;
    for (std::size_t i = despawed.size(); i-- > 0;)
        if (despawed[i].id >= lo && despawed[i].id <= hi)
            despawed.erase(despawed.begin() + std::ptrdiff_t(i));
    return despawed;
}

// With own records A, B, A and file records B, C the places run from 0 to 4. Places 0, 1 and 4 are
// kept, so the list becomes A, B, C.
void ResourceManager::merge() {
    const std::vector<ResourceDespawed>& file = ParseObjects::instance().DespawnedResources().DespawnResource;
    const std::size_t own = despawnResource.size();
    // Every record's (id, island) with its place, own records first: the first of each key
    // stays. The scratch lists keep their memory, so a save allocates nothing once they grew.
    m_mergeKeys.clear();
    for (std::size_t i = 0; i < own; ++i)
        m_mergeKeys.push_back({despawnResource[i].id, despawnResource[i].island, std::uint32_t(i)});
    for (std::size_t j = 0; j < file.size(); ++j)
        m_mergeKeys.push_back({file[j].id, file[j].island, std::uint32_t(own + j)});
    auto key = [](const MergeKey& k) { return std::tie(k.id, k.island); };
    std::sort(m_mergeKeys.begin(), m_mergeKeys.end(), [&](const MergeKey& a, const MergeKey& b) {
        // The place breaks ties because std::sort does not keep equal keys in order; without it a
        // file record could win over an own one.
        return std::tie(a.id, a.island, a.order) < std::tie(b.id, b.island, b.order);
    });
    m_mergeKeep.assign(m_mergeKeys.size(), 0);
    for (std::size_t k = 0; k < m_mergeKeys.size(); ++k)
        if (k == 0 || key(m_mergeKeys[k]) != key(m_mergeKeys[k - 1])) m_mergeKeep[m_mergeKeys[k].order] = 1;
    std::size_t kept = 0;
    // Kept records slide down over dropped ones, so the list keeps its order and needs no second
    // vector.
    for (std::size_t i = 0; i < own; ++i)
        if (m_mergeKeep[i]) {
            if (kept != i) despawnResource[kept] = despawnResource[i];
            ++kept;
        }
    despawnResource.resize(kept);
    for (std::size_t j = 0; j < file.size(); ++j)
        if (m_mergeKeep[own + j]) despawnResource.push_back(file[j]);
}

std::vector<ResourceDespawed> ResourceManager::GetDespawed() {
    merge();
    return despawnResource;
}

void ResourceManager::CopyDespawed(std::vector<ResourceDespawed>& out) {
    merge();
    out.assign(despawnResource.begin(), despawnResource.end());
}

void ResourceManager::SetDespawed(const std::vector<ResourceDespawed>& list) {
    // Replaces the live list only; the permanent file's records join it again at the next merge.
    despawnResource = list;
}

void ResourceManager::HideDespawned() {
    if (SpawnResourceController* c = SpawnResourceController::Instance()) c->Load();
}

void ResourceManager::ShowDespawned() {
    if (SpawnResourceController* c = SpawnResourceController::Instance()) c->ShowDespawned();
}

int ResourceManager::RegisterDynamicResource(UniqueObject& object) {
    const std::int32_t id = dynamicPrefix + lastDynamicIndex;
    object.uniqueId = id;
    // Numbering starts at 0 in each new manager, so a loaded list can still hold this id, and such
    // a record would make the new object count as despawned. Records of all islands are dropped.
    // The first object gets dynamicPrefix itself, the next one more.
    std::erase_if(despawnResource, [id](const ResourceDespawed& r) { return r.id == id; });
    ++lastDynamicIndex;
    if (SpawnResourceController* c = SpawnResourceController::Instance()) c->AddObject(&object);
    return id;
}
