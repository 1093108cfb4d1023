#pragma once

#include "base/ShopGoods.h"

#include <glm/vec2.hpp>

#include <vector>

/// What the payout path reaches of the running game besides the wallet: whether an island is
/// loaded, where the player stands, the inventory, the owned creatures and the slot save. The
/// game installs the island's; until then no island is loaded and goods other than money wait.
class PayoutSession {
public:
    virtual ~PayoutSession() = default;
    virtual bool OnIsland() const { return false; }
    /// The player's x and z.
    virtual glm::vec2 PlayerXZ() const { return {0, 0}; }
    /// Adds each good as its own stack, with the inventory's room handling.
    virtual void AddItems(const std::vector<ShopTemplateActionsItems>& /*items*/) {}
    /// Whether the inventory takes every good at once.
    virtual bool HasRoom(const std::vector<ShopTemplateActionsItems>& /*items*/) const { return true; }
    /// Grants the creatures; false when no owned-creature collection can take them.
    virtual bool AddPets(const std::vector<ShopTemplateActionsPet>& /*pets*/) { return false; }
    /// Saves the slot (cloud copy, split) with nothing after.
    virtual void SaveSlot() {}

    static PayoutSession& Current();
    /// Installs the session (not owned); none goes back to no island.
    static void Install(PayoutSession* session);
};
