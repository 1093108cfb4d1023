/*
 * Reads the recipe table from text, ties its ingredients to the item table and answers look-ups by
 * recipe name, product id, ingredient and tab. ParseObjects::recipes() runs the steps in order:
 * items first, then parse, then Link, then the cached shared table. The pointers the look-ups hand
 * out point into Recipes, so they hold only while that vector is unchanged and its collection
 * alive.
 */
#include "items/RecipeCollection.h"

#include "base/ItemCollection.h"

#include "core/ParseObjects.h"
#include "core/XmlTable.h"

#include <algorithm>

std::optional<RecipeCollection> RecipeCollection::LoadFromText(std::string_view text) {
    return readXmlTable<RecipeCollection>(text, "data/recipes");
}

std::optional<RecipeCollection> RecipeCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<RecipeCollection>(path);
}

void RecipeCollection::Link(std::shared_ptr<const ItemCollection> items) {
    for (auto& recipe : Recipes)
        for (auto& ing : recipe.ingredient)
            ing.setTemplate(items->GetTemplate(items->GetIdByName(ing.item_name)));
    // Moved only after the loop, which still reads the table through items; holding it here keeps
    // the ingredients' raw pointers valid.
    m_linkedItems = std::move(items);
}

const RecipeTemplate* RecipeCollection::GetRecipe(std::string_view name) const {
    for (const auto& r : Recipes)
        if (r.recipe_name == name) return &r;
    return nullptr;
}

const RecipeTemplate* RecipeCollection::GetRecipe(int itemId) const {
    // Goes through the product item, so a recipe whose name has no item is skipped.
    for (const auto& r : Recipes)
        if (const ItemTemplate* product = r.itemInfo(); product && product->itemId == itemId) return &r;
    return nullptr;
}

const RecipeTemplate* RecipeCollection::FindItemIdInIngredients(std::string_view name) const {
    for (const auto& r : Recipes)
        for (const auto& ing : r.ingredient)
            if (ing.item_name == name) return &r;
    return nullptr;
}

std::vector<const RecipeTemplate*> RecipeCollection::GetRecipeTemplate(std::string_view,
                                                                       std::string_view tab) const {
    std::vector<const RecipeTemplate*> out;
    for (const auto& r : Recipes)
        if (r.type == tab) out.push_back(&r);
    return out;
}

std::vector<const RecipeTemplate*> RecipeCollection::GetRecipeTemplate() const {
    std::vector<const RecipeTemplate*> out;
    out.reserve(Recipes.size());
    for (const auto& r : Recipes)
        out.push_back(&r);
    return out;
}

bool RecipeCollection::IsStaticTypes(std::string_view tab) {
    return std::find(types.begin(), types.end(), tab) != types.end();
}

std::shared_ptr<const RecipeCollection> ParseObjects::recipes() {
    return table<RecipeCollection>().get(CacheRule::Once, [this] {
        auto items = this->items();
        std::string error;
        if (auto text = assetText("data/recipes", error)) {
            if (auto t = RecipeCollection::LoadFromText(*text)) {
                t->Link(items);
                // The links point into the item table, not into the recipes, so moving the
                // collection leaves them valid.
                return std::shared_ptr<const RecipeCollection>(
                    std::make_shared<RecipeCollection>(std::move(*t)));
            }
            error = "it does not read as its table";
        }
        logTableError("data/recipes", error);
        // A failed read or parse is logged and gives an empty table, so callers get no null
        // pointer.
        return std::make_shared<const RecipeCollection>();
    });
}

void ParseObjects::ClearRecipes() {
    table<RecipeCollection>().clear();
}
