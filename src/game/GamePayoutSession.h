#pragma once

#include "base/PayoutSession.h"

/// The payout path's reach into the running game: the island scene root, the player hub's
/// inventory and the island's save manager.
class GamePayoutSession final : public PayoutSession {
public:
    bool OnIsland() const override;
    glm::vec2 PlayerXZ() const override;
    bool HasRoom(const std::vector<ShopTemplateActionsItems>& items) const override;
    void AddItems(const std::vector<ShopTemplateActionsItems>& items) override;
    /// No owned-creature collection takes goods yet: creature goods are refused and stay queued.
    bool AddPets(const std::vector<ShopTemplateActionsPet>& pets) override;
    void SaveSlot() override;
};
