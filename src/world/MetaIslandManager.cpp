/*
 * Keeps the current island as an index into the island list and answers id queries from it. The
 * index comes from the scene already active at start, or from LoadIsland. On arrival it is
 * compared with the island stored on the player to choose between the saved pose and the entry
 * point.
 */
#include "world/MetaIslandManager.h"

#include "world/IslandLinks.h"

#include "base/SceneLoader.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"
#include "base/CurrentIsland.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneManager.h"

void MetaIslandManager::Initialize() {
    if (engine::Scene* active = engine().scenes().activeScene())
        for (std::size_t i = 0; i < islands.size(); ++i)
            if (islands[i].sceneName == active->name()) {
                m_current = i;
                break;
            }
    // A static function is installed, so each query finds the manager through Instance() instead
    // of holding this object.
    CurrentIsland::Install(&MetaIslandManager::CurrentId);
}

std::int16_t MetaIslandManager::CurrentId() {
    const MetaIslandManager* m = Instance();
    return m ? m->GetCurrentIslandId() : std::int16_t(0);
}

bool MetaIslandManager::LoadIsland(int id) {
    for (std::size_t i = 0; i < islands.size(); ++i)
        if (islands[i].id == id) {
            // Set before the load is requested, so OnIslandLoaded finds the new island.
            m_current = i;
            SceneLoader::LoadIsland(islands[i].sceneName);
            return true;
        }
    engine::Log::error("Wrong island Id");
    return false;
}

const IslandInfo* MetaIslandManager::GetCurrentIsland() const {
    // The list is public and may have shrunk since the index was stored, hence the range check.
    return m_current && *m_current < islands.size() ? &islands[*m_current] : nullptr;
}

std::int16_t MetaIslandManager::GetCurrentIslandId() const {
    const IslandInfo* island = GetCurrentIsland();
    return island ? island->id : std::int16_t(0);
}

void MetaIslandManager::OnIslandLoaded() {
    const IslandInfo* island = GetCurrentIsland();
    if (!island) {
        engine::Log::error("null island");
        return;
    }
    MyPlayer& p = MyPlayer::instance();
    if (island->id == p.playerPos.islandId) {
        // A zero pose is a save that never stood anywhere: the scene's own placement stays.
        if (p.savePosition != glm::vec3(0, 0, 0))
            PlayerScene::Current().Teleport(p.savePosition, p.saveRotation);
    } else if (IslandLinks* links = IslandLinks::Instance(); links && links->enterPoint) {
        const PlayerScene::Pose enter = PlayerScene::Current().EnterPoint();
        PlayerScene::Current().Teleport(enter.position, enter.rotation);
    }
    // Written last, because the comparison above needs the island the player was on before.
    p.playerPos.islandId = island->id;
}
