/*
 * Runs the cycle of sale, down time and next sale, and works out what the running sale does to a
 * shop entry. CheckSales gets the network time and passes it to SaleCheck, which ends or draws a
 * sale and notes its page. GetCurrentCostAmount then reads the same state without looking at the
 * clock, so a sale counts until a check drops it. The checks change the state in memory only;
 * SaveAllSales writes it out.
 */
#include "economy/SalesChecker.h"

#include "economy/ShopTemplate.h"
#include "economy/SideFile.h"

#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

#include <cmath>

namespace {

engine::DateTime plusSeconds(engine::DateTime t, double seconds) {
    t.ticks += std::int64_t(seconds * double(engine::DateTime::kTicksPerSecond));
    return t;
}

// Returns a pointer into the list, or null when nothing matches. The first match wins, so the
// order of items in a sale decides between duplicates.
template <class List, class Pred> auto firstOf(const List& list, Pred pred) -> decltype(&*list.begin()) {
    for (const auto& item : list)
        if (pred(item)) return &item;
    return nullptr;
}

} // namespace

SaleType SaleTypeOf(ShopCategory category) {
    if (category == ShopCategory::GOLD) return SaleType::Gold;
    if (category == ShopCategory::CRYSTAL_EGG) return SaleType::Egg;
    return SaleType::Item;
}

// LoadState must use m_folder, because dataFolder has already been moved from.
SalesChecker::SalesChecker(std::shared_ptr<const SalesCollection> sales, std::filesystem::path dataFolder,
                           NetworkNow now, Uniform uniform)
    : m_sales(std::move(sales)), m_folder(std::move(dataFolder)), m_now(std::move(now)),
      m_uniform(std::move(uniform)) {
    m_state = LoadState(m_folder);
}

// Gives null after logging an error. The checker accepts a null catalogue: it then draws no sale.
std::unique_ptr<SalesCollection> SalesChecker::LoadCatalogue(std::string_view text) {
    auto r = engine::xml::read<SalesCollection>(text, "Actions_Collections", "data/sales");
    if (!r) {
        engine::Log::error("{}", r.error().describe());
        return nullptr;
    }
    return std::make_unique<SalesCollection>(std::move(r.value()));
}

CurrentUserSale SalesChecker::LoadState(const std::filesystem::path& dataFolder) {
    return SideFile::Load<CurrentUserSale>(dataFolder, "currentSales", std::size_t(1) << 20);
}

void SalesChecker::SaveAllSales() const {
    SideFile::Save(m_folder, "currentSales", m_state);
}

void SalesChecker::CheckSales() {
    const auto now = m_now ? m_now() : std::nullopt;
    // An unknown time leaves the sale, HasSales and the sale type as the last check set them.
    if (!now) return;
    m_hasSales = SaleCheck(*now);
}

// Takes at most one step per call: an expired sale turns into down time here, and the next sale
// can come from a later check at the earliest. Group sales, and category sales with an empty list,
// count as Item. Without a sale the type keeps its last value, so read it only when HasSales is
// true.
bool SalesChecker::SaleCheck(engine::DateTime now) {
    if (!m_state.ActiveSale) {
        if (now > plusSeconds(m_state.CurrentDownTimeStart, m_state.CurrentDownTime)) ChooseNewSale(now);
    } else if (!CheckTime(*m_state.ActiveSale, now)) {
        m_state.ActiveSale.reset();
        ChooseNewDownTime(now);
    }
    const Sale* sale = m_state.ActiveSale.get();
    if (!sale) return false;
    if (const auto* s = dynamic_cast<const CategoryBonusSale*>(sale); s && !s->list.empty())
        m_saleType = SaleTypeOf(s->list.front().SaleCategory);
    else if (const auto* d = dynamic_cast<const CategoryDiscountSale*>(sale); d && !d->list.empty())
        m_saleType = SaleTypeOf(d->list.front().SaleCategory);
    else
        m_saleType = SaleType::Item;
    return true;
}

// Both ends are excluded: a sale starting at second 100 for 50 s runs at 101 and 149, but not at
// 100 or 150.
bool SalesChecker::CheckTime(const Sale& sale, engine::DateTime now) {
    return now > sale.StartTime && now < plusSeconds(sale.StartTime, sale.Duration);
}

// Draws by running sum: with weights 1 and 3 the total is 4, and r = 2.5 passes over the sum 1 and
// stops at 4, the second sale. Both loops add in the same order, so the last sum reaches r even
// when r equals the total. With an empty catalogue the state stays as it is and the next check
// tries again.
void SalesChecker::ChooseNewSale(engine::DateTime now) {
    if (!m_sales || m_sales->AutoSales.empty()) return;
    float total = 0;
    for (const auto& s : m_sales->AutoSales)
        total += s->Weight;
    const float r = m_uniform(0, total);
    float sum = 0;
    for (const auto& s : m_sales->AutoSales) {
        sum += s->Weight;
        if (sum >= r) {
            m_state.ActiveSale = s->Clone();
            m_state.ActiveSale->StartTime = now;
            return;
        }
    }
}

void SalesChecker::ChooseNewDownTime(engine::DateTime now) {
    const float lo = m_sales ? m_sales->DownTimeMin : 0, hi = m_sales ? m_sales->DownTimeMax : 0;
    m_state.CurrentDownTime = m_uniform(lo, hi);
    m_state.CurrentDownTimeStart = now;
}

// Both outputs are set before any lookup, so they hold the plain price and no extra even when the
// result is false. True means an item matched, not that the price or amount changed.
bool SalesChecker::GetCurrentCostAmount(const ShopTemplate& shopItem, int& newCost, int& addAmount) const {
    newCost = int(shopItem.cost);
    addAmount = 0;
    const Sale* sale = m_state.ActiveSale.get();
    if (!sale) return false;
    if (const auto* s = dynamic_cast<const GroupDiscountGoodSale*>(sale)) {
        const auto* m = firstOf(s->list, [&](const auto& i) { return i.ShopName == shopItem.name; });
        if (m) newCost = int(m->ShopNewCost);
        return m != nullptr;
    }
    if (const auto* s = dynamic_cast<const GroupBonusGoodSale*>(sale)) {
        const auto* m = firstOf(s->list, [&](const auto& i) { return i.ShopName == shopItem.name; });
        if (m) addAmount = m->AddItemsAmount;
        return m != nullptr;
    }
    if (const auto* s = dynamic_cast<const CategoryBonusSale*>(sale)) {
        const auto* m = firstOf(s->list, [&](const auto& i) { return i.SaleCategory == shopItem.Category; });
        // Only the first good of the entry counts. The extra is rounded down: 5 goods at 1.5 give
        // 2.5, so 2 are added.
        if (m && !shopItem.items.empty())
            addAmount = int(std::floor((m->SaleQuantityCoef - 1) * float(shopItem.items.front().amount)));
        return m != nullptr;
    }
    if (const auto* s = dynamic_cast<const CategoryDiscountSale*>(sale)) {
        const auto* m = firstOf(s->list, [&](const auto& i) { return i.SaleCategory == shopItem.Category; });
        // Rounded down in the player's favour: 99 at 0.7 is 69.3, charged as 69.
        if (m) newCost = int(std::floor(shopItem.cost * m->SaleCostCoef));
        return m != nullptr;
    }
    return false;
}
