#pragma once

#include "base/ItemGlobalProperties.h"
#include "base/ItemTemplate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The item table ("data/items", root "item_templates"): every item definition in document order
/// and the global properties. Look-ups scan in order and take the first match.
class ItemCollection {
public:
    static constexpr std::string_view xmlType = "item_templates";

    ItemGlobalProperties Properties;
    std::vector<ItemTemplate> Items;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.element("properties", self.Properties);
        f.flat("item_template", self.Items);
    }

    /// The table in a document with root "item_templates"; none (logged) when it is not one.
    static std::optional<ItemCollection> LoadFromText(std::string_view text);
    static std::optional<ItemCollection> LoadFromTextAsset(std::string_view path);

    const ItemTemplate* GetTemplate(std::string_view name) const;
    const ItemTemplate* GetTemplate(int id) const;
    int GetIdByName(std::string_view name) const;
    std::string GetNameById(int id) const;
    const BuildSetProperties* GetBuildSet(const ItemTemplate* item) const;
    const BuildSetProperties* GetBuildSet(std::string_view setName) const;
};
