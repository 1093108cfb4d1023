#pragma once

#include "base/DropBox.h"

#include <glm/vec3.hpp>

#include <map>
#include <vector>

class PlayerItemsTemplate;

/// Every drop bag of a game on every island, keyed by bag id. A new drop near a bag of the same
/// kind on the current island is merged into it; an emptied bag leaves at once.
class DropBoxManager {
public:
    /// Squared distance below which a drop joins a bag (about 22.36 units).
    static constexpr float MergeDistanceSqr = 500;

    std::vector<int> idPool; ///< bag ids in use; rebuilt at load, not saved
    std::map<int, DropBox> boxes;

    /// Puts the stacks into a near bag of the kind, or a new bag at the position (which then
    /// appears in the world); every given stack ends with count 0.
    void PlayerDropItem(std::vector<SavePlayerItems>& items, const glm::vec3& position,
                        DropBox::DropType dropType);
    /// The first bag of the current island and kind strictly within the merge distance, or none.
    DropBox* GetNear(const glm::vec3& position, DropBox::DropType dropType);
    int GetNewObjectId();
    /// The bag with the id, or none.
    DropBox* Get(int id);
    /// Removes a bag that holds no stacks (its object goes with it); a bag with stacks stays.
    void CheckDestroy(DropBox* box);
    /// Empties the bag, then removes it.
    void DestroyDropBox(DropBox* box);
    void ClearId(int id);
    /// Asks for a bag of the one stack (a copy, not equipped) in front of the player.
    static void DropItem(const PlayerItemsTemplate* stack);
    /// After a load: rebuilds the id pool and shows the bags of the current island.
    void Load();
    /// Takes every bag's object out of the world and forgets all bags.
    void Clear();
};
