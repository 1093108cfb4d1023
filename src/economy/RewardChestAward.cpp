/*
 * Loads the parachute chest's weighted table once per run and draws goods from it. Draw walks the
 * groups and lets pick choose at most one item row and one money row from each, turning the rows
 * into shop goods. The random source comes from the caller and is asked only for lists that have
 * rows.
 */
#include "economy/RewardChestAward.h"

#include "core/XmlTable.h"

namespace {

// The first row whose running sum of weights reaches r; none for no rows.
template <class Row> const Row* pick(const std::vector<Row>& rows, const RewardChestAward::RandomUnit& random) {
    if (rows.empty()) return nullptr;
    double total = 0;
    for (const Row& row : rows)
        total += double(row.weight);
    const double r = random(0.f, float(total));
    double sum = 0;
    // Weights 10, 30 and 60 with r = 35: the sum 10 is short, 40 reaches it, so the second row is
    // taken.
    for (const Row& row : rows) {
        sum += double(row.weight);
        if (sum >= r) return &row;
    }
    // Reached when rounding the total to float puts r above the double sum.
    return &rows.back();
}

} // namespace

std::optional<RewardChestAward> RewardChestAward::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<RewardChestAward>(path);
}

std::shared_ptr<const RewardChestAward> RewardChestAward::Shared() {
    static std::shared_ptr<const RewardChestAward> table;
    if (!table) {
        auto loaded = LoadFromTextAsset("data/rewardChestAward");
        table = std::make_shared<const RewardChestAward>(loaded ? std::move(*loaded) : RewardChestAward{});
    }
    return table;
}

Goods RewardChestAward::Draw(const RandomUnit& random) const {
    Goods goods;
    for (const ParachuteAwards& group : Awards) {
        if (const ParachuteRewardItem* item = pick(group.RewardItems, random)) {
            ShopTemplateActionsItems good(item->name, item->amount, false);
            good.Weight = float(item->weight);
            goods.items.push_back(std::move(good));
        }
        if (const ParachuteRewardMoney* money = pick(group.RewardMoneys, random)) {
            ShopTemplateActionsMoney good(std::string(CurrencyName(money->currency)), money->currency, money->amount, false);
            good.Weight = float(money->weight);
            goods.money.push_back(std::move(good));
        }
    }
    return goods;
}
