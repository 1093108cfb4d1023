/*
 * Works out which extra goods the running bonus events add to a payment. Each event names a
 * trigger good; its amount in the payment is divided by what an award requires, and the award is
 * added that many times as an item, money or a creature. Callers pass the goods and their source
 * and get back a copy with the extras at the end. Creature loot comes through the same path, by a
 * hook installed at program start.
 */
#include "economy/EssencesBonusManager.h"

#include "base/PayoutSession.h"

#include "base/LootBonus.h"
#include "base/RouletteAwards.h"

#include "core/ParseObjects.h"
#include "core/XmlTable.h"
#include "base/ItemCollection.h"

#include <algorithm>
#include <cctype>

// The item table is asked first, then the creature test, then the currency names, so an item
// called GOLD would be handed out as an item. Names that match nothing get 5, which CheckForBonus
// drops.
int EssencesAwards::GetCategory(const std::function<bool(const std::string&)>& isCreature) const {
    const auto table = ParseObjects::instance().items();
    if (table && table->GetTemplate(Name)) return 0;
    if (isCreature && isCreature(Name)) return 4;
    if (Name == "CRYSTAL_EGG") return 2;
    if (Name == "GOLD") return 1;
    if (Name == "ANCILLARY") return 3;
    return 5;
}

// An entry for source none wins wherever it stands in the list, and entries for the specific
// source are then ignored. The pointer leads into this event's own data, so it must not outlive
// the event.
const std::vector<EssencesAwards>* Essences::GetAwards(EssenceSourceEnum source) const {
    for (const auto& s : Source)
        if (s.Name == EssenceSourceEnum::none) return &s.Awards;
    for (const auto& s : Source)
        if (s.Name == source) return &s.Awards;
    return nullptr;
}

std::optional<EssencesCollection> EssencesCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<EssencesCollection>(path);
}

EssencesBonusManager::EssencesBonusManager(EssencesCollection events, NetworkNow now,
                                           std::function<bool(const std::string&)> isCreature)
    : m_events(std::move(events)), m_now(std::move(now)), m_isCreature(std::move(isCreature)) {}

// Returns the first match and does not add up stacks: two stacks of 3 and 4 under one name give 3.
// Items are searched before money, and money before creatures.
int EssencesBonusManager::GetAmountOfItem(const std::vector<ShopTemplateActionsItems>* items,
                                          const std::vector<ShopTemplateActionsMoney>* moneys,
                                          const std::vector<ShopTemplateActionsPet>* pets,
                                          const std::string& name) {
    if (items)
        for (const auto& i : *items)
            if (i.name == name) return i.amount;
    // Money goods are matched by their currency's name, whatever label they carry.
    if (moneys)
        for (const auto& m : *moneys)
            if (CurrencyName(m.currency) == name) return m.amount;
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    // Only creature names are compared without regard to case; items and currencies must match
    // exactly.
    if (pets)
        for (const auto& p : *pets)
            if (lower(p.name) == lower(name)) return 1;
    return -1;
}

ShopTemplate EssencesBonusManager::CheckForBonus(const std::vector<ShopTemplateActionsItems>* items,
                                                 const std::vector<ShopTemplateActionsMoney>* moneys,
                                                 const std::vector<ShopTemplateActionsPet>* pets,
                                                 EssenceSourceEnum source) const {
    ShopTemplate out;
    if (items) out.items = *items;
    if (moneys) out.money = *moneys;
    if (pets) out.pet = *pets;
    // With no clock, or a clock that has no time yet, the goods go back unchanged.
    const auto now = m_now ? m_now() : std::nullopt;
    if (!now) return out;
    for (const auto& e : m_events.Essences_) {
        if (!e.IsUpToDate(*now)) continue;
        // Measured on the goods passed in, not on out, so one event's extras can't trigger another
        // event. Absent goods (-1) and zero amounts are both skipped.
        const int amount = GetAmountOfItem(items, moneys, pets, e.Name);
        if (amount <= 0) continue;
        const auto* awards = e.GetAwards(source);
        if (!awards) continue;
        for (const auto& a : *awards) {
            // Whole multiples only: 7 units with 3 required give 2, so an award of 5 adds 10.
            // Fewer than 3 units give 0 and no award.
            const int k = a.GetMultiplier(amount);
            if (k <= 0) continue;
            switch (a.GetCategory(m_isCreature)) {
            case 0:
                out.items.emplace_back(a.Name, a.CountIssued * k, true);
                break;
            case 1:
                out.money.emplace_back(a.Name, Currency::GOLD, a.CountIssued * k, true);
                break;
            case 2:
                out.money.emplace_back(a.Name, Currency::CRYSTAL_EGG, a.CountIssued * k, true);
                break;
            case 3:
                out.money.emplace_back(a.Name, Currency::ANCILLARY, a.CountIssued * k, true);
                break;
            case 4:
                // A creature is added once per award, whatever the multiplier and the issued
                // count.
                out.pet.emplace_back(a.Name, NPCColorEnum::NORMAL, true);
                break;
            default:
                break;
            }
        }
    }
    return out;
}

namespace {

// A creature's loot gets the extras of the events that run when it is paid.
RouletteAwards killWithBonus(const RouletteAwards& drop, std::vector<std::string>* creatures) {
    // Looked up on every payment, so the hook may be installed before the manager exists; until
    // then loot passes through unchanged.
    const EssencesBonusManager* bonus = EssencesBonusManager::Instance();
    if (!bonus) return drop;
    const ShopTemplate withExtras = bonus->CheckForBonus(&drop.items, &drop.moneys, nullptr, EssenceSourceEnum::dino);
    // Starts from a copy of the drop, so only its items and money are replaced. Creature names are
    // reported to the caller only if the session accepted them, but they are offered to it even
    // when the caller passes no list.
    RouletteAwards paid = drop;
    paid.items = withExtras.items;
    paid.moneys = withExtras.money;
    // A loot bag holds no creatures: a creature extra joins the owned creatures at once.
    if (!withExtras.pet.empty() && PayoutSession::Current().AddPets(withExtras.pet) && creatures)
        for (const ShopTemplateActionsPet& pet : withExtras.pet) creatures->push_back(pet.name);
    return paid;
}

// The comma expression runs Install while this constant is being initialised; the value itself
// only gives that call a place to happen.
const bool g_killBonusInstalled = (LootBonus::Install(&killWithBonus), true);

} // namespace
