#pragma once

#include "base/NetworkNow.h"
#include "economy/Sale.h"

#include <filesystem>
#include <functional>
#include <memory>

class ShopTemplate;

/// Which shop page a sale concerns.
enum class SaleType : int { Item = 0, Gold = 1, Egg = 2 };

/// The sales engine: one sale at a time, drawn by weight from the catalogue, then a random down
/// time, all on the network clock. Without a settled network time nothing starts or ends. The
/// state lives in "data/currentSales.xml" and is written at every slot save.
class SalesChecker {
public:
    /// A uniform draw from [lo, hi], both ends included.
    using Uniform = std::function<float(float lo, float hi)>;

    SalesChecker(std::shared_ptr<const SalesCollection> sales, std::filesystem::path dataFolder,
                 NetworkNow now, Uniform uniform);

    static SalesChecker* Instance() { return s_instance; }
    static void SetInstance(SalesChecker* checker) { s_instance = checker; }

    /// The 3 s check: draws or ends sales when network time is known.
    void CheckSales();
    bool HasSales() const { return m_hasSales; }
    SaleType GetSaleType() const { return m_saleType; }
    const CurrentUserSale& State() const { return m_state; }
    /// Writes the state (slot saves call it).
    void SaveAllSales() const;

    /// The sale price and extra amount of an entry; false when no sale item matches it.
    bool GetCurrentCostAmount(const ShopTemplate& shopItem, int& newCost, int& addAmount) const;

    static std::unique_ptr<SalesCollection> LoadCatalogue(std::string_view text);
    static CurrentUserSale LoadState(const std::filesystem::path& dataFolder);

    // Steps of the check, open for the sales window and tests.
    bool SaleCheck(engine::DateTime now);
    static bool CheckTime(const Sale& sale, engine::DateTime now);
    void ChooseNewSale(engine::DateTime now);
    void ChooseNewDownTime(engine::DateTime now);

private:
    std::shared_ptr<const SalesCollection> m_sales;
    std::filesystem::path m_folder;
    NetworkNow m_now;
    Uniform m_uniform;
    CurrentUserSale m_state;
    bool m_hasSales = false;
    SaleType m_saleType = SaleType::Item;
    inline static SalesChecker* s_instance = nullptr;
};

/// The page of a category's sale.
SaleType SaleTypeOf(ShopCategory category);
