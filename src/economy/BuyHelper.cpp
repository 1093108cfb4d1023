/*
 * Pays goods in a fixed order: money through Balance, then items and creatures through the current
 * payout session. The recorded path reads the island state and the player's position once at the
 * start, so the records of one payment share one place, and it saves the slot last. The container
 * path only credits.
 */
#include "economy/BuyHelper.h"

#include "base/PayoutSession.h"
#include "economy/ShopTemplate.h"
#include "items/Balance.h"
#include "base/ItemTemplate.h"

namespace {

// Completes a record in which the caller has set the good and its amount, adding the source, the
// currency paid with and the place.
void logGet(PlayerAction action, Currency curr, const PayoutFrom& from, glm::vec2 xz) {
    action.kind = PlayerAction::Kind::Get;
    action.from = from.from;
    action.fromName = from.name;
    action.with = std::string(CurrencyName(curr));
    action.withKind = PlayerAction::With::Currency;
    action.x = xz.x;
    // The vector is a ground position, so its y is the world's z.
    action.z = xz.y;
    PlayerActionLog::Current().AddAction(action);
}

} // namespace

bool BuyHelper::Buy(const std::vector<ShopTemplateActionsItems>* items,
                    const std::vector<ShopTemplateActionsMoney>* moneys,
                    const std::vector<ShopTemplateActionsPet>* pets, Currency curr, const PayoutFrom& from) {
    PayoutSession& session = PayoutSession::Current();
    const bool island = session.OnIsland();
    const glm::vec2 xz = island ? session.PlayerXZ() : glm::vec2{0, 0};
    bool complete = true;

    if (moneys) {
        Balance::Add(moneys);
        if (island)
            for (const auto& m : *moneys)
                logGet({.what = m.name, .amount = float(m.amount), .whatKind = PlayerAction::What::Currency},
                       curr, from, xz);
    }
    if (items && !items->empty()) {
        session.AddItems(*items);
        if (island)
            for (const auto& i : *items) {
                // An item with no template is still recorded, with type 0.
                const ItemTemplate* info = i.itemInfo();
                logGet({.what = i.name,
                        .whatType = info ? int(info->type) : 0,
                        .amount = float(i.amount),
                        .whatKind = PlayerAction::What::Item},
                       curr, from, xz);
            }
    }
    if (pets && !pets->empty()) {
        // One result covers the whole list: on false no creature is recorded, while the money and
        // items above stay paid.
        complete = session.AddPets(*pets);
        if (island && complete)
            for (const auto& p : *pets)
                logGet({.what = p.name, .amount = 1, .whatKind = PlayerAction::What::Creature}, curr, from,
                       xz);
    }
    // Saved after the last credit so the slot holds the whole payment, also when a creature could
    // not be granted.
    if (island) session.SaveSlot();
    return complete;
}

void BuyHelper::Buy(const ShopTemplate& container) {
    Balance::Add(&container.money);
    PayoutSession& session = PayoutSession::Current();
    if (!container.items.empty()) session.AddItems(container.items);
    if (!container.pet.empty()) session.AddPets(container.pet);
}
