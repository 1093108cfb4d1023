/*
 * Drives the recipe screen from three values: the station, the category and the page number. Tab
 * clicks, station changes and searches set these and end in ShowPage, which hands them to the
 * recipe grid. A chosen recipe then goes to the info card and the ingredient list, while item
 * count events refresh what is shown through UpdatePage. The child panels call back through links
 * that wire() sets, so it has to run before they are used.
 */
#include "hud/PanelCraft.h"

#include "core/ClickSound.h"
#include "core/Events.h"
#include "core/ParseObjects.h"
#include "base/TutorialController.h"
#include "player/MyPlayer.h"
#include "engine/ui/Toggle.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Sprite.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "hud/PanelCraftBuyItem.h"
#include "hud/PanelCraftInfo.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelCraftPage.h"
#include "hud/PanelCraftRecipe.h"
#include "hud/PanelCraftRecipeInfo.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"

PanelCraft::~PanelCraft() {
    // Destruction without a prior OnDisable must not leave the event list holding a dead pointer.
    Events::instance().RemoveListener(this, &PanelCraft::ActionItemUpdateCount);
}

// Repeating this is harmless, so both Start and OnEnable call it and neither depends on the other
// having run first.
void PanelCraft::wire() {
    if (PanelCraftRecipe* r = craftRecipe.get()) r->craft = this;
    if (PanelCraftIngredients* i = craftIngredients.get()) i->craft = this;
    if (PanelCraftRecipeInfo* c = craftRecipeInfo.get()) c->panelBuyItem = this;
    if (PanelCraftBuyItem* b = craftBuyItem.get()) b->craft = this;
}

void PanelCraft::Start() {
    wire();
    // From here on OnEnable also reloads the tabs; before the first Start it leaves that work to
    // this method.
    m_started = true;
    ToogleOnValueChanged();
    // ToogleOnValueChanged returns early on an inactive screen, so the grid is filled here in that
    // case too.
    ShowPage();
}

void PanelCraft::OnEnable() {
    wire();
    Events::instance().AddListener(this, &PanelCraft::ActionItemUpdateCount);
    if (m_started) ToogleOnValueChanged();
    if (PanelCraftBuyItem* b = craftBuyItem.get()) b->Hide();
}

void PanelCraft::OnDisable() {
    Events::instance().RemoveListener(this, &PanelCraft::ActionItemUpdateCount);
}

// An empty place means crafting by hand and hides the station icon. A station missing from the
// item table keeps the icon object active but without a sprite.
void PanelCraft::UpdateCraftPlace(const std::string& place) {
    craft_place = place;
    if (engine::UiImage* icon = craftStationIcon.get()) {
        icon->gameObject().setActive(!place.empty());
        if (!place.empty()) {
            auto items = ParseObjects::instance().items();
            const ItemTemplate* station = items ? items->GetTemplate(place) : nullptr;
            icon->setSprite(station ? engine::Sprite::fromImage(place, station->GetIcon()) : nullptr);
        }
    }
}

void PanelCraft::SetCraftPlace(const std::string& place) {
    // The place is stored first because SetSelectType can redraw the grid at once, and ShowPage
    // reads craft_place.
    UpdateCraftPlace(place);
    SetSelectType("Resources", 0);
}

void PanelCraft::ResetSelectType() {
    SetCraftPlace("");
}

void PanelCraft::tabs(int pageIndex) {
    // With UseToggle set, the category follows the toggle that is on, toggle i standing for
    // types[i]. Otherwise selectType stays as SetSelectType left it.
    if (UseToggle)
        for (std::size_t i = 0; i < toggleGroup.size(); ++i)
            if (engine::Toggle* t = toggleGroup[i].get(); t && t->isOn()) {
                selectType = std::string(RecipeCollection::types[i]);
                TutorialTabHint(int(i));
            }
    page = std::uint8_t(pageIndex);
    ShowPage();
    if (ClickSound* s = ClickSound::instance()) s->PlayClickMicro();
}

void PanelCraft::ToogleOnValueChanged() {
    if (!gameObject().activeInHierarchy()) return;
    tabs(0);
    constexpr int kWeaponCategoryStep = 4; // the opening tutorial's "choose the weapons"
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    // The tutorial advances only if the weapons tab is on at exactly this step and no tutorial
    // quest is set.
    if (engine::Toggle* weapon = toggleGroup[1].get();
        weapon && weapon->isOn() && !tutorial.tutorialQuest && tutorial.TutorialStep == kWeaponCategoryStep)
        TutorialController::Current().NextStep();
}

void PanelCraft::TutorialTabHint(int tab) {
    // While the rope or the bonfire waits, a wrong category makes the right one wobble.
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    auto pointAt = [this](int owner) {
        TutorialController& director = TutorialController::Current();
        director.ResetStepValues();
        engine::Toggle* toggle = toggleGroup[std::size_t(owner)].get();
        director.ShakeEffect(toggle ? toggle->gameObject().transform().find("Label") : nullptr);
    };
    // With the rope waiting, tab 2 shakes the label of tab 0, while tab 0 itself gives no rope
    // hint.
    if (tutorial.RopeQuestTutorialStep == TutorialManager::RopeProgress && tab != kRopeTab) pointAt(kRopeTab);
    if (tutorial.BonfireQuestTutorialStep == TutorialManager::BonfireProgress && tab != kBonfireTab)
        pointAt(kBonfireTab);
}

void PanelCraft::SetSelectType(const std::string& type, int pageIndex) {
    selectType = type;
    // While the toggles change one by one, a change that reaches ToogleOnValueChanged must not
    // read a half-updated group and overwrite selectType.
    UseToggle = false;
    for (std::size_t i = 0; i < toggleGroup.size(); ++i)
        if (engine::Toggle* t = toggleGroup[i].get()) t->setIsOn(RecipeCollection::types[i] == type);
    UseToggle = true;
    // This call comes last so that the requested page wins over any page 0 set by the toggles. On
    // an inactive screen just the category and toggles change.
    if (gameObject().activeInHierarchy()) tabs(pageIndex);
}

void PanelCraft::BtnPage(int delta) {
    // The cast wraps, so -1 on page 0 would give 255. The method relies on ShowPage disabling the
    // button at either end.
    page = std::uint8_t(int(page) + delta);
    ShowPage();
}

void PanelCraft::ShowPage() {
    PanelCraftRecipe* r = craftRecipe.get();
    if (!r) return;
    r->ShowItems(craft_place, selectType, page);
    // The flags are read after ShowItems so that they belong to the page now on view.
    if (engine::Button* b = btnNextPage.get()) b->setInteractable(!r->isLast);
    if (engine::Button* b = btnPrevPage.get()) b->setInteractable(!r->isFirst);
}

// Refreshes the grid, card and ingredient counts in place, keeping the selected recipe and the
// multiplier.
void PanelCraft::UpdatePage() {
    if (PanelCraftRecipe* r = craftRecipe.get()) r->UpdatePage();
    if (PanelCraftRecipeInfo* c = craftRecipeInfo.get()) c->UpdateCount();
    if (PanelCraftIngredients* i = craftIngredients.get()) i->UpdateMultiply();
}

void PanelCraft::SelectItem(const RecipeTemplate* recipe) {
    if (!recipe) return;
    PanelCraftRecipeInfo* card = craftRecipeInfo.get();
    PanelCraftIngredients* ingredients = craftIngredients.get();
    // A recipe without a station can be made anywhere.
    if (recipe->craft_place.empty() || recipe->IsCraftplaceCompatible(craft_place)) {
        if (card) {
            card->HideInfo();
            card->Show(recipe);
        }
        if (ingredients) ingredients->SetTemplate(recipe);
    } else {
        if (card) {
            card->Show(recipe);
            card->ShowNeedType();
        }
        // Without a recipe the ingredient list fails its craft check, so the craft button goes
        // dead while the card names the station needed.
        if (ingredients) ingredients->SetTemplate(nullptr);
    }
}

void PanelCraft::ShowHint() {
    PanelCraftRecipe* r = craftRecipe.get();
    if (PanelCraftRecipeInfo* card = craftRecipeInfo.get(); card && r && r->currentPage)
        card->ShowHint(r->currentPage->unlockedCount, r->currentPage->lockedCount, craft_place);
    if (PanelCraftIngredients* i = craftIngredients.get()) i->SetTemplate(nullptr);
}

void PanelCraft::FindRecipe(const ItemTemplate* item) {
    if (!item) return;
    PanelCraftRecipeInfo* card = craftRecipeInfo.get();
    PanelCraftIngredients* ingredients = craftIngredients.get();
    auto recipes = ParseObjects::instance().recipes();
    const RecipeTemplate* recipe = recipes ? recipes->GetRecipe(item->itemName) : nullptr;
    // An item without a recipe, or with one whose type has no tab here, cannot be found in the
    // grid. The card alone shows it: full info in the first case, the station needed in the
    // second.
    if (!recipe || !RecipeCollection::IsStaticTypes(recipe->type)) {
        if (card) {
            card->Show(item);
            if (recipe)
                card->ShowNeedType();
            else
                card->ShowInfo();
        }
        if (ingredients) ingredients->SetTemplate(nullptr);
        return;
    }
    PanelCraftRecipe* r = craftRecipe.get();
    if (!r) return;
    // Pages 0 to 4 are searched in order, and the first hit opens its tab and page before the
    // recipe is selected there. Without a hit the screen stays as it is.
    for (int p = 0; p < 5; ++p)
        if (r->FindOnPage("", recipe->type, p, recipe->recipe_name)) {
            SetSelectType(recipe->type, p);
            r->SelectOnPage(recipe->recipe_name);
            return;
        }
}

void PanelCraft::BuyItem(const char* itemName, int count) {
    if (PanelCraftBuyItem* b = craftBuyItem.get()) b->ClickItem(itemName, count);
}

engine::Transform* PanelCraft::GetWeaponToggleImage() {
    engine::Toggle* weapon = toggleGroup[1].get();
    // The image is the third child, so a toggle with fewer than three yields null.
    if (!weapon || weapon->gameObject().transform().childCount() < 3) return nullptr;
    return weapon->gameObject().transform().child(2);
}
