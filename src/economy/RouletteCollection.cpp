/*
 * Reads the roulette table from its asset, keeps one shared copy and answers questions about its
 * entries. Shared fills the cache at first use, GetAwardType picks an entry by currency, and that
 * entry then builds its prize list or hands its weighted prizes to RouletteAwards::Draw. Entries
 * come back as raw pointers into Awards, so a caller must hold the shared table for as long as it
 * uses one.
 */
#include "economy/RouletteCollection.h"

#include "core/XmlTable.h"

#include <algorithm>

namespace {
std::shared_ptr<const RouletteCollection> g_shared;
}

int RouletteAwardsTemplate::GetDaylyCountMax() const {
    int most = 0;
    for (const auto& d : daily)
        most = std::max(most, d.count);
    return most;
}

// Money rows merge by currency and item rows by name, each keeping its first position. One special
// duplicate makes the merged row special: an item listed plain and then special gives one special
// row. Merging finishes before the sort into special and other, because a later entry can still
// change the flag.
std::vector<RoulettePrizeRow> RouletteAwardsTemplate::PrizeList() const {
    std::vector<RoulettePrizeRow> money, things;
    for (const auto& m : this->money) {
        auto it =
            std::find_if(money.begin(), money.end(), [&](const auto& r) { return r.currency == m.currency; });
        if (it == money.end())
            money.push_back({true, m.currency, {}, m.special});
        else
            it->special = it->special || m.special;
    }
    for (const auto& i : items) {
        auto it = std::find_if(things.begin(), things.end(), [&](const auto& r) { return r.name == i.name; });
        if (it == things.end())
            things.push_back({false, Currency::GOLD, i.name, i.special});
        else
            it->special = it->special || i.special;
    }
    std::vector<RoulettePrizeRow> rows;
    for (bool special : {true, false}) {
        for (const auto& r : money)
            if (r.special == special) rows.push_back(r);
        for (const auto& r : things)
            if (r.special == special) rows.push_back(r);
    }
    return rows;
}

RouletteAwards RouletteAwardsTemplate::GetAwards(int count, const RouletteAwards::RandomInt& random) const {
    return RouletteAwards::Draw(money, items, count, random);
}

std::optional<RouletteCollection> RouletteCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<RouletteCollection>(path);
}

const RouletteAwardsTemplate* RouletteCollection::GetAwardType(Currency currency) const {
    for (const auto& a : Awards)
        if (a.type == currency) return &a;
    return nullptr;
}

std::string RouletteCollection::ToString() const {
    std::string s;
    for (const auto& a : Awards)
        s += std::string(CurrencyName(a.type)) + " " + std::to_string(a.items.size()) + " " +
             std::to_string(a.money.size()) + " " + std::to_string(a.daily.size()) + " \n";
    return s;
}

// A failed read is cached too, as an empty table, so the asset is not tried again until
// ClearShared or SetShared(nullptr).
std::shared_ptr<const RouletteCollection> RouletteCollection::Shared() {
    if (!g_shared) {
        auto loaded = LoadFromTextAsset("data/roulette");
        g_shared =
            std::make_shared<const RouletteCollection>(loaded ? std::move(*loaded) : RouletteCollection{});
    }
    return g_shared;
}

// Callers that still hold the old pointer keep their table; only the cache lets go.
void RouletteCollection::ClearShared() {
    g_shared.reset();
}

void RouletteCollection::SetShared(std::shared_ptr<const RouletteCollection> table) {
    g_shared = std::move(table);
}
