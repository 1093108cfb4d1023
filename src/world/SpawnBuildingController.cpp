/*
 * Keeps the island's building objects in step with the registry. Awake subscribes to the spawn and
 * despawn events: a spawn gets an object from BuildScript, lists it in buildings and may start a
 * countdown routine, while a despawn drops the leftovers, returns the object to the pool and
 * unlists it. A second routine keeps passing the player's game time to the registry's expiry
 * check. The lookups walk the same list and skip entries whose object is gone.
 */
#include "world/SpawnBuildingController.h"

#include "world/BuildBlock.h"
#include "world/BuildScript.h"
#include "base/BuildingRegistry.h"
#include "base/BuildingTemplate.h"
#include "world/PieceCountdown.h"
#include "world/PullObjects.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "base/DropBox.h"
#include "base/ItemCollection.h"
#include "items/PlayerItemsColection.h"
#include "player/MyPlayer.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>
#include <utility>

engine::Ref<SpawnBuildingController> SpawnBuildingController::s_instance;

namespace {

// Maps a drop kind's name to its value by exact, case-sensitive comparison. An unlisted name gives
// nullopt rather than the "no" kind, so the caller can tell a bad name from a deliberate one.
std::optional<DropBoxDropType> dropKind(std::string_view name) {
    static constexpr std::pair<std::string_view, DropBoxDropType> kinds[] = {
        {"no", DropBoxDropType::no},
        {"manual", DropBoxDropType::manual},
        {"death", DropBoxDropType::death},
        {"auto", DropBoxDropType::autoDrop},
        {"wheatWild", DropBoxDropType::wheatWild},
        {"wheat", DropBoxDropType::wheat}};
    for (const auto& [n, kind] : kinds)
        if (n == name) return kind;
    return std::nullopt;
}

// Spares the square root, so callers must compare the result with a squared limit: points 3 apart
// in x and 4 in z give 25, not 5.
float distanceSqr(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

void SpawnBuildingController::Awake() {
    s_instance = engine::Ref<SpawnBuildingController>(this);
    Events::instance().AddListener(this, &SpawnBuildingController::BuildingSpawnListener);
    Events::instance().AddListener(this, &SpawnBuildingController::BuildingDespawnListener);
    startRoutine(expiryRoutine());
}

void SpawnBuildingController::OnDestroy() {
    Events::instance().RemoveListener(this, &SpawnBuildingController::BuildingSpawnListener);
    Events::instance().RemoveListener(this, &SpawnBuildingController::BuildingDespawnListener);
    // A controller that woke later may already hold the instance, so only an entry pointing to
    // this one is cleared.
    if (s_instance.get() == this) s_instance = nullptr;
}

engine::Routine SpawnBuildingController::expiryRoutine() {
    for (;;) {
        BuildingRegistry::Current().CheckDespawn(MyPlayer::instance().statistic.time);
        co_await engine::waitSeconds(WAIT_TIME);
    }
}

void SpawnBuildingController::BuildingSpawnListener(const EventBuildingSpawn& e) {
    if (e.building) BuildingSpawn(*e.building);
}

void SpawnBuildingController::BuildingDespawnListener(const EventBuildingDespawn& e) {
    BuildingDespawn(e.id);
}

// The assigned BuildScript comes first and the shared instance is the fallback. Without either, or
// when no object comes back, nothing is listed and later despawns of that id find nothing to do.
void SpawnBuildingController::BuildingSpawn(Verdane::Building::BuildingTemplate& record) {
    BuildScript* script = buildScript.get();
    if (!script) script = BuildScript::instance();
    if (!script) return;
    engine::GameObject* under = parent.get() ? parent.get() : &gameObject();
    BuildBlock* piece = script->BuildingSpawn(record, &under->transform());
    if (!piece) return;
    const ItemTemplate* item = piece->GetTemplate();
    // A despawn_time of 0 stands for a piece without a limited life. A limited piece that has no
    // PieceCountdown is still listed, only without a countdown on display.
    if (item && item->properties.despawn_time != 0)
        if (auto* countdown = piece->gameObject().getComponent<PieceCountdown>()) {
            countdown->total = item->properties.despawn_time;
            // The routine waits a full interval before its first update, so the marker needs its
            // starting value here.
            countdown->SetTimer(BuildingRegistry::Current().GetDespawnTimer(record.buildingUniqueId));
            startRoutine(destroyTimer(record.buildingUniqueId,
                                      engine::Ref<engine::GameObject>(&countdown->gameObject()), 1.f));
        }
    buildings.emplace_back(piece);
}

// Refreshes one piece's marker after each interval. It only displays the time: removing the piece
// is left to BuildingDespawn. The object is fetched from the reference again after every wait,
// because it can be destroyed in between.
engine::Routine SpawnBuildingController::destroyTimer(std::int32_t id,
                                                      engine::Ref<engine::GameObject> indicator,
                                                      float seconds) {
    for (;;) {
        co_await engine::waitSeconds(seconds);
        engine::GameObject* o = indicator.get();
        if (!o) co_return;
        auto* countdown = o->getComponent<PieceCountdown>();
        // The pooled object may have become another piece meanwhile.
        auto* piece = o->getComponent<BuildBlock>();
        // A routine started for id 7 must not go on once the object carries id 12, or it would
        // write the time of 7 on the marker of 12. An inactive object ends it as well.
        if (!countdown || !piece || piece->uniqueId != id || !o->activeInHierarchy()) co_return;
        const std::int64_t s = BuildingRegistry::Current().GetDespawnTimer(id);
        countdown->SetTimer(s);
        // Tested after SetTimer, so the marker still receives the final value before the routine
        // ends.
        if (s <= 0) co_return;
    }
}

// Leftovers are made first, while the piece still has its template and its place in the world;
// then the object goes back to the pool and its entry is erased. An id that is not listed is
// ignored, and an empty despawn_spawn means nothing is left behind.
void SpawnBuildingController::BuildingDespawn(std::int32_t id) {
    auto it = std::find_if(buildings.begin(), buildings.end(), [id](const engine::Ref<BuildBlock>& r) {
        const BuildBlock* b = r.get();
        return b && b->uniqueId == id;
    });
    if (it == buildings.end()) return;
    BuildBlock* piece = it->get();
    if (const ItemTemplate* item = piece->GetTemplate(); item && !item->properties.despawn_spawn.empty()) {
        if (std::optional<DropBoxDropType> kind = dropKind(item->properties.despawn_spawn)) {
            std::vector<SavePlayerItems> stacks;
            for (const ItemsActionAddItem& entry : item->properties.items) {
                // An amount below 2 counts as a single item, zero and negative values included: 0
                // gives 1 and 5 gives 5. One entry can turn into several stacks, which are all
                // gathered into the same drop.
                auto one =
                    PlayerItemsColection::ItemFoSave(entry.item_name, entry.amount >= 2 ? entry.amount : 1);
                stacks.insert(stacks.end(), one.begin(), one.end());
            }
            if (!stacks.empty())
                MyPlayer::instance().dropBox.PlayerDropItem(stacks, piece->transform().position(), *kind);
        } else {
            engine::Log::warning("{} leaves an unknown drop kind \"{}\"", item->itemName,
                                 item->properties.despawn_spawn);
        }
    }
    PullObjects::Return(&piece->gameObject(), false);
    buildings.erase(it);
}

void SpawnBuildingController::Clear() {
    for (const engine::Ref<BuildBlock>& r : buildings)
        if (BuildBlock* b = r.get()) PullObjects::Return(&b->gameObject(), false);
    buildings.clear();
}

BuildBlock* SpawnBuildingController::GetBuildBlock(std::int32_t uniqueId) const {
    for (const engine::Ref<BuildBlock>& r : buildings)
        if (BuildBlock* b = r.get(); b && b->uniqueId == uniqueId) return b;
    return nullptr;
}

std::vector<BuildBlock*> SpawnBuildingController::GetBuildBlock(const glm::vec3& position,
                                                                float radius) const {
    std::vector<BuildBlock*> out;
    // The limit is squared to match distanceSqr, and the edge counts: a radius of 3 accepts
    // squared distances up to and including 9.
    for (const engine::Ref<BuildBlock>& r : buildings)
        if (BuildBlock* b = r.get(); b && distanceSqr(b->GetPosition(), position) <= radius * radius)
            out.push_back(b);
    return out;
}

bool SpawnBuildingController::CheckPosition(BuildFloor type, const glm::vec3& position) const {
    for (const engine::Ref<BuildBlock>& r : buildings) {
        const BuildBlock* b = r.get();
        if (!b || (type != BuildFloor::any && b->buildType != type)) continue;
        // This measures from GetRealPosition, whereas the radius lookup uses GetPosition. The
        // comparison is strict, so a piece exactly at the limit does not count.
        if (distanceSqr(b->GetRealPosition(), position) < BuildBlock::kNearSqr) return true;
    }
    return false;
}
