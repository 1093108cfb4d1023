/*
 * Carries payouts into the live game through the island root, the player and the pet collection.
 */
#include "game/GamePayoutSession.h"

#include "creatures/PetKeeper.h"
#include "flow/SaveManager.h"
#include "player/MyPlayer.h"
#include "world/SceneIsland.h"

bool GamePayoutSession::OnIsland() const {
    return SceneIsland::instance() != nullptr;
}

glm::vec2 GamePayoutSession::PlayerXZ() const {
    const SceneIsland* island = SceneIsland::instance();
    // Off the island the answer is (0, 0), which is also a possible position; OnIsland tells the
    // two apart.
    if (!island) return {0, 0};
    const glm::vec3 p = island->position();
    return {p.x, p.z};
}

bool GamePayoutSession::HasRoom(const std::vector<ShopTemplateActionsItems>& items) const {
    // The first entry that does not fit refuses the whole list, while an empty list has room.
    for (const auto& i : items)
        if (!MyPlayer::instance().CheckAddItem(i.name, i.amount)) return false;
    return true;
}

void GamePayoutSession::AddItems(const std::vector<ShopTemplateActionsItems>& items) {
    MyPlayer::instance().AddItem(&items, false);
}

bool GamePayoutSession::AddPets(const std::vector<ShopTemplateActionsPet>& pets) {
    PetKeeper::Instance().petCollection.Buy(pets);
    return true;
}

void GamePayoutSession::SaveSlot() {
    SceneIsland* island = SceneIsland::instance();
    // Without an island or its save manager, nothing is saved and the caller is not told.
    if (island && island->saveManager) island->saveManager->SaveGame(nullptr, true, true);
}
