#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class PanelCraft;
class PanelCraftPage;
class RecipeTemplate;

/// Builds the craft pages (which recipes, in which order), keeps them per station, tab and page,
/// and shows one.
class PanelCraftRecipe : public engine::Component {
public:
    static constexpr int ITEM_ON_PAGE = 20;
    /// The page every built page is copied from; the first child of its parent.
    engine::Ref<engine::GameObject> panelCraftPageTemplate;
    PanelCraft* craft = nullptr;
    std::map<std::string, PanelCraftPage*> dict;
    std::string key;
    PanelCraftPage* currentPage = nullptr;
    bool isFirst = true;
    bool isLast = true;
    std::string craft_place;
    std::string selectType;
    int page = 0;
    int lastUnlockCount = 0;

    void Start() override;
    void ShowItems(const std::string& place, const std::string& type, int pageIndex);
    void UpdatePage();
    bool FindOnPage(const std::string& place, const std::string& type, int pageIndex,
                    std::string_view recipeName);
    void SelectOnPage(std::string_view recipeName);
    PanelCraftPage* TryCreatePage(const std::string& place, const std::string& type, int pageIndex);
    PanelCraftPage* CreateNewPage(const std::string& place, const std::string& type, int pageIndex,
                                  const std::string& pageKey);
    void ShowPage();
    /// Orders recipes by material, then by the product's id.
    static void SpecSort(std::vector<const RecipeTemplate*>& list);
    static int MaterialWeight(std::string_view recipeName);
    static std::string Key(const std::string& place, const std::string& type, int pageIndex);
};
