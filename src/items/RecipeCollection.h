#pragma once

#include "items/RecipeTemplate.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class ItemCollection;

/// The recipe table ("data/recipes", root "recipe_templates"). Look-ups scan in document order
/// and take the first match.
class RecipeCollection {
public:
    static constexpr std::string_view xmlType = "recipe_templates";

    /// The craft-screen tabs, in order.
    static constexpr std::array<std::string_view, 5> types = {"Resources", "Weapon", "Buildings", "Clothes",
                                                              "Other"};

    std::vector<RecipeTemplate> Recipes;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("recipe_template", self.Recipes);
    }

    static std::optional<RecipeCollection> LoadFromText(std::string_view text);
    static std::optional<RecipeCollection> LoadFromTextAsset(std::string_view path);

    /// Links every ingredient to the item whose id the table gives for its name (none for a name
    /// that is not an item).
    /// The table is kept alive with the recipes that point into it.
    void Link(std::shared_ptr<const ItemCollection> items);

    const RecipeTemplate* GetRecipe(std::string_view name) const;
    const RecipeTemplate* GetRecipe(int itemId) const;
    const RecipeTemplate* FindItemIdInRecipe(std::string_view name) const { return GetRecipe(name); }
    /// The first recipe that uses the item as an ingredient.
    const RecipeTemplate* FindItemIdInIngredients(std::string_view name) const;
    /// Every recipe of the tab, of every station and of the hand; the place does not narrow it.
    std::vector<const RecipeTemplate*> GetRecipeTemplate(std::string_view craftPlace,
                                                         std::string_view tab) const;
    std::vector<const RecipeTemplate*> GetRecipeTemplate() const;
    static bool IsStaticTypes(std::string_view tab);

private:
    std::shared_ptr<const ItemCollection> m_linkedItems;
};
