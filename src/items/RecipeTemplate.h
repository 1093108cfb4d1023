#pragma once

#include "engine/assets/Assets.h"
#include "engine/xml/XmlTraits.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ItemTemplate;

/// One ingredient of a recipe; `template` is linked to the item after the table is read.
struct Ingredients {
    static constexpr std::string_view xmlType = "ingredient";
    std::string item_name;
    int item_count = 0;
    bool key_ingredient = false; ///< read by no rule

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("item_name", self.item_name);
        f.attribute("item_count", self.item_count);
        f.attribute("key_ingredient", self.key_ingredient);
    }

    const ItemTemplate* getTemplate() const { return m_template; }
    void setTemplate(const ItemTemplate* item) { m_template = item; }

private:
    const ItemTemplate* m_template = nullptr;
};

/// How one item is made: ingredients, yield, craft-screen tab and station. The recipe and its
/// product share the name.
class RecipeTemplate {
public:
    static constexpr std::string_view xmlType = "recipe_template";
    using Sprite = std::shared_ptr<const engine::Image>;

    enum class RecipeStationBlockerType : int {
        no = 0,
        afterStationBuilt = 1,
        onCraftStation = 2,
        onCraftStationUnlocked = 3
    };
    enum class RecipeResourceBlockerType : int { no = 0, resourcesUnlocked = 1, haveKeyResource = 2 };
    enum class RecipeHideType : int { no = 0, hide = 1, enigma = 2 };

    std::string recipe_name;
    int product_item_count = 1;
    std::string type;        ///< the craft-screen tab
    std::string craft_place; ///< the station's item name; empty: by hand
    bool lockedByDefault = false;
    RecipeStationBlockerType stationBlocker = RecipeStationBlockerType::no;
    RecipeResourceBlockerType resourceBlocker = RecipeResourceBlockerType::no;
    std::string itemBlocker; ///< an item that must be unlocked first; empty: none
    RecipeHideType hideType = RecipeHideType::no;
    bool secret = false;
    std::vector<Ingredients> ingredient;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.recipe_name);
        f.attribute("product_item_count", self.product_item_count);
        f.attribute("type_tabs", self.type);
        f.attribute("craft_place", self.craft_place);
        f.attribute("lockedByDefault", self.lockedByDefault);
        f.attribute("stationBlocker", self.stationBlocker);
        f.attribute("resourceBlocker", self.resourceBlocker);
        f.attribute("itemBlocker", self.itemBlocker);
        f.attribute("hideType", self.hideType);
        f.attribute("secret", self.secret);
        f.flat("ingredient", self.ingredient);
    }

    /// The product item, found by name in the item table on first use and kept.
    const ItemTemplate* itemInfo() const;
    Sprite GetIcon() const;
    /// A recipe made at the station can be made there; a campfire recipe also at the oven.
    bool IsCraftplaceCompatible(std::string_view place) const;
    std::string ToString() const { return recipe_name; }

private:
    mutable const ItemTemplate* m_itemInfo = nullptr;
    mutable Sprite m_icon;
};

constexpr auto xmlEnumNames(RecipeTemplate::RecipeStationBlockerType) {
    using E = RecipeTemplate::RecipeStationBlockerType;
    return std::array<engine::xml::EnumName<E>, 4>{{
        {E::no, "no"},
        {E::afterStationBuilt, "afterStationBuilt"},
        {E::onCraftStation, "onCraftStation"},
        {E::onCraftStationUnlocked, "onCraftStationUnlocked"},
    }};
}
constexpr auto xmlEnumNames(RecipeTemplate::RecipeResourceBlockerType) {
    using E = RecipeTemplate::RecipeResourceBlockerType;
    return std::array<engine::xml::EnumName<E>, 3>{{{E::no, "no"},
                                                    {E::resourcesUnlocked, "resourcesUnlocked"},
                                                    {E::haveKeyResource, "haveKeyResource"}}};
}
constexpr auto xmlEnumNames(RecipeTemplate::RecipeHideType) {
    using E = RecipeTemplate::RecipeHideType;
    return std::array<engine::xml::EnumName<E>, 3>{{{E::no, "no"}, {E::hide, "hide"}, {E::enigma, "enigma"}}};
}
