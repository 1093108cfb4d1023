/*
 * Models sales and their XML form: a catalogue of possible sales and the player's current state.
 * Each sale shares its timing and draw weight through the base class and adds a list of items,
 * which either name single shop entries or cover a whole category. The catalogue stays a template
 * store: a drawn sale is cloned into the player's state, where it gets its own start time. Users
 * tell the four kinds apart with dynamic_cast.
 */
#pragma once

#include "economy/ShopEnums.h"

#include "engine/time/DateTime.h"

#include <memory>
#include <string>
#include <vector>

/// One sale: when it began, how long it runs and its weight in the draw. Its kind says what it
/// changes.
class Sale {
public:
    static constexpr std::string_view xmlType = "action";
    virtual ~Sale() = default;

    // The catalogue's value does not matter for a drawn sale, since SalesChecker::ChooseNewSale
    // overwrites it in the clone with the current time.
    engine::DateTime StartTime;
    // In seconds, counted from StartTime.
    float Duration = 0;
    std::string Name;
    // Relative share, not a percentage: among weights 1 and 3 the second sale is drawn three times
    // in four.
    float Weight = 0;
    bool ActiveNow = false;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("start_time", self.StartTime);
        f.attribute("duration", self.Duration);
        f.attribute("name", self.Name);
        f.attribute("weight", self.Weight);
        f.attribute("active_now", self.ActiveNow);
    }
    // Copies the concrete kind through a base pointer, so the copy keeps its item list and can be
    // changed without touching the catalogue.
    virtual std::unique_ptr<Sale> Clone() const = 0;
};

struct SoleDiscountGoodSale {
    static constexpr std::string_view xmlType = "discount";
    std::string ShopName;
    // The price itself, not a factor; the fraction is cut off when it is applied.
    float ShopNewCost = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("shop_name", self.ShopName);
        f.attribute("new_cost", self.ShopNewCost);
    }
};
struct SoleBonusGoodSale {
    static constexpr std::string_view xmlType = "bonus";
    std::string ShopName;
    int AddItemsAmount = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("shop_name", self.ShopName);
        f.attribute("amount", self.AddItemsAmount);
    }
};
struct CategoryDiscountSaleParams {
    static constexpr std::string_view xmlType = "discountsale";
    ShopCategory SaleCategory = ShopCategory::Resources;
    // Factor on the full price: 0.7 means 30% off, and 1 leaves the price as it is.
    float SaleCostCoef = 1;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("category", self.SaleCategory);
        f.attribute("cost", self.SaleCostCoef);
    }
};
struct CategoryBonusSaleParams {
    static constexpr std::string_view xmlType = "bonussale";
    ShopCategory SaleCategory = ShopCategory::Resources;
    // Factor on the whole quantity, so only the part above 1 is extra: 1.5 on 10 goods adds 5.
    float SaleQuantityCoef = 1;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("category", self.SaleCategory);
        f.attribute("quantity", self.SaleQuantityCoef);
    }
};

// Self is the deriving class itself, which lets Clone build the right type without each kind
// writing its own. The static_cast holds only if a class passes its own name as Self.
template <class Item, class Self> class SaleOf : public Sale {
public:
    std::vector<Item> list;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        Sale::xmlFields(self, f);
        f.wrapped("list", self.list);
    }
    std::unique_ptr<Sale> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

class GroupDiscountGoodSale final : public SaleOf<SoleDiscountGoodSale, GroupDiscountGoodSale> {
public:
    static constexpr std::string_view xmlType = "group_discount";
};
class GroupBonusGoodSale final : public SaleOf<SoleBonusGoodSale, GroupBonusGoodSale> {
public:
    static constexpr std::string_view xmlType = "group_bonus";
};
class CategoryDiscountSale final : public SaleOf<CategoryDiscountSaleParams, CategoryDiscountSale> {
public:
    static constexpr std::string_view xmlType = "category_discount";
};
class CategoryBonusSale final : public SaleOf<CategoryBonusSaleParams, CategoryBonusSale> {
public:
    static constexpr std::string_view xmlType = "category_bonus";
};

// A new kind of sale needs an entry here and a branch in the dynamic_cast chains of SalesChecker
// and SalesPanelAddon; without the branch it changes no price and marks no category.
template <> struct engine::xml::Subtypes<Sale> {
    using type =
        std::tuple<GroupBonusGoodSale, GroupDiscountGoodSale, CategoryBonusSale, CategoryDiscountSale>;
};

/// The sales catalogue ("data/sales", root "Actions_Collections").
struct SalesCollection {
    static constexpr std::string_view xmlType = "actions_collections";
    float DownTimeMax = 0;
    float DownTimeMin = 0;
    std::vector<std::unique_ptr<Sale>> AutoSales;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("Down_time_max", self.DownTimeMax);
        f.attribute("Down_time_min", self.DownTimeMin);
        f.wrapped("auto_collections", self.AutoSales, "action");
    }
};

/// The player's sales state ("data/currentSales.xml"): the running sale, or the down time.
struct CurrentUserSale {
    static constexpr std::string_view xmlType = "current_user_sales";
    // Null means down time, and then the two fields below decide when the next sale may be drawn.
    // While a sale is set they are left over from the previous down time.
    std::unique_ptr<Sale> ActiveSale;
    float CurrentDownTime = 0;
    engine::DateTime CurrentDownTimeStart;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("current_down_time", self.CurrentDownTime);
        f.attribute("current_down_time_start", self.CurrentDownTimeStart);
        f.element("active_sale", self.ActiveSale);
    }
};
