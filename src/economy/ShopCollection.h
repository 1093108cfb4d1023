#pragma once

#include "economy/ShopTemplate.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

/// The shop catalogue ("data/shop", root "shop_templates"): entries in file order, which every
/// listing keeps. Read once and shared read-only.
class ShopCollection {
public:
    static constexpr std::string_view xmlType = "shop_templates";
    std::vector<ShopTemplate> Templates;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("shop_template", self.Templates);
    }

    /// The catalogue in a document; none (logged) when the text is not one.
    static std::optional<ShopCollection> LoadFromText(std::string_view text, std::string_view file = {});
    static std::optional<ShopCollection> LoadFromTextAsset(std::string_view path);
    /// The game's catalogue, read from "data/shop" at first use; an empty one when it is missing.
    static std::shared_ptr<const ShopCollection> Shared();
    /// Replaces the shared catalogue (tests); none reads the asset again at next use.
    static void SetShared(std::shared_ptr<const ShopCollection> shop);

    /// Entries of a page, ignored ones only in a debug build.
    std::vector<const ShopTemplate*> GetTemplatesType(ShopItemType type) const;
    std::vector<const ShopTemplate*> GetTemplatesType(ShopItemType type, ShopCategory category) const;
    std::vector<const ShopTemplate*> GetTemplatesFrom(Currency currency) const;
    const ShopTemplate* GetTemplate(std::string_view name) const;
    /// The first listed item entry whose goods include the item.
    const ShopTemplate* GetTemplateWithItem(std::string_view itemName) const;
    const ShopTemplate* GetTemplateWithItemCount(std::string_view itemName, int /*count*/) const {
        return GetTemplateWithItem(itemName);
    }
    bool HasItem(std::string_view itemName) const { return GetTemplateWithItem(itemName) != nullptr; }
    void PrintArray() const;

    /// Whether ignored entries are listed; the debug build's setting unless a test sets it.
    static bool& listIgnored();
};
