/*
 * Lists what the selected recipe needs, lets the player choose how many to make, and runs the
 * craft with its button animation. SetTemplate resets the multiplier and fills a pool of reusable
 * rows; later changes go through UpdateMultiply, which rewrites the rows and ends in UpdateValue
 * for the buttons and marks. Two kinds of animation share one coroutine: the craft's own, held in
 * _lastRoutine, and the tutorial's endless pulse, held in _pulse. Both obey _infinite, which is
 * how a pulse is told to end.
 */
#include "hud/PanelCraftIngredients.h"

#include "core/ClickSound.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "engine/app/Engine.h"
#include "engine/objects/Transform.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/UiLayout.h"
#include "hud/CraftScreenLink.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCraftIngredientTemplate.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"
#include "base/TutorialController.h"

#include <string>

namespace {

void microClick() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClickMicro();
}

} // namespace

void PanelCraftIngredients::Start() {
    // The template row serves only as a model for GetChild and must not appear in the list itself.
    if (panelTemplateRectTransform) panelTemplateRectTransform->gameObject().setActive(false);
}

void PanelCraftIngredients::OnDisable() {
    for (engine::GameObject* row : childObject)
        row->setActive(false);
    // Routines end with the object; so does the panel's own animation.
    _lastRoutine = {};
    _infinite = false;
}

// Without a recipe nothing can be crafted, which also keeps the craft and plus buttons off.
bool PanelCraftIngredients::check(int mul) const {
    return selectRecipe && MyPlayer::instance().items.CheckCraft(selectRecipe, mul);
}

void PanelCraftIngredients::SetTemplate(const RecipeTemplate* recipe) {
    selectRecipe = recipe;
    multiply = 1;
    SetChild();
}

void PanelCraftIngredients::SetChild() {
    const std::size_t count = selectRecipe ? selectRecipe->ingredient.size() : 0;
    // The content is sized to its rows: three ingredients make 3 * 60 = 180 units, and no recipe
    // makes 0.
    if (engine::RectTransform* content = panelContentRectTransform.get())
        content->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           float(count) * TemplateHight);
    for (std::size_t i = 0; i < count; ++i)
        if (PanelCraftIngredientTemplate* row = GetChild(int(i))) {
            row->SetIngredient(&selectRecipe->ingredient[i], multiply);
            TutorialHint(*row, selectRecipe->ingredient[i]);
        }
    // Surplus rows are hidden, not destroyed. After a recipe of five, one of three leaves rows 3
    // and 4 hidden for later use.
    for (std::size_t i = count; i < childObject.size(); ++i)
        if (auto* row = childObject[i]->getComponent<PanelCraftIngredientTemplate>()) row->Hide();
    UpdateValue();
}

void PanelCraftIngredients::TutorialHint(PanelCraftIngredientTemplate& row, const Ingredients& line) {
    // While the rope or the bonfire waits, a line still short wobbles and a craft in reach
    // makes the craft button pulse.
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    const bool rope = tutorial.RopeQuestTutorialStep == TutorialManager::RopeProgress;
    const bool bonfire = tutorial.BonfireQuestTutorialStep == TutorialManager::BonfireProgress;
    if (!rope && !bonfire) return;
    const std::string& recipe = selectRecipe->recipe_name;
    // The count for a single craft is enough here, since SetTemplate has just put the multiplier
    // back to 1.
    const bool held = MyPlayer::instance().items.GetItemCountByTemplateId(line.item_name) >= line.item_count;
    engine::Transform* icon = row.imgIcon ? &row.imgIcon->gameObject().transform() : nullptr;
    TutorialController& director = TutorialController::Current();
    if (rope) {
        if (recipe == "Rope" && line.item_name == "Leaf") {
            if (held) {
                startPulse();
            } else {
                director.ResetStepValues();
                director.ShakeEffect(icon);
                StopCraftAnimation();
            }
        } else {
            StopCraftAnimation();
        }
    }
    // This runs once per line, so a later line can undo an earlier one. If the first line is held
    // and the second is short, the pulse begins and is then told to stop.
    if (bonfire) {
        if (recipe != "Firecamp") {
            StopCraftAnimation();
        } else if (held) {
            startPulse();
        } else {
            director.RemoveGlowEffect();
            director.ShakeEffect(icon);
            StopCraftAnimation();
        }
    }
}

void PanelCraftIngredients::startPulse() {
    // One held line does not prove the whole recipe is in reach, so all ingredients are checked
    // before pulsing.
    if (!check(multiply)) return;
    // One pulse at a time: a view refreshed again keeps the one that runs going.
    if (_pulse && engine().routines().running(_pulse)) {
        // An earlier line or refresh may have asked the pulse to end after its current round; this
        // takes that back.
        _infinite = true;
        return;
    }
    _pulse = StartCraftAnimation(1, true);
}

// Builds rows up to the index asked for and then reuses them. Returns null when the content or
// template is missing, or when copying fails.
PanelCraftIngredientTemplate* PanelCraftIngredients::GetChild(int index) {
    engine::RectTransform* content = panelContentRectTransform.get();
    engine::RectTransform* templ = panelTemplateRectTransform.get();
    while (index >= int(childObject.size())) {
        if (!content || !templ) return nullptr;
        engine::GameObject* copy = engine::UiLayout::instantiate(templ->gameObject(), &content->transform());
        if (!copy) return nullptr;
        // The template was switched off in Start, so its copy has to be switched on.
        copy->setActive(true);
        copy->setName("Item_" + std::to_string(childObject.size()));
        copy->transform().setLocalScale({1, 1, 1});
        // The link is handed over only at creation, so craft must be set before the first row is
        // built.
        if (auto* row = copy->getComponent<PanelCraftIngredientTemplate>()) row->panelCraft = craft;
        childObject.push_back(copy);
    }
    return childObject[std::size_t(index)]->getComponent<PanelCraftIngredientTemplate>();
}

// Only existing rows are rewritten, and the tutorial hints are not run again, so a multiplier
// click starts no shake or pulse.
void PanelCraftIngredients::UpdateMultiply() {
    if (selectRecipe)
        for (std::size_t i = 0; i < selectRecipe->ingredient.size() && i < childObject.size(); ++i)
            if (auto* row = childObject[i]->getComponent<PanelCraftIngredientTemplate>())
                row->SetIngredient(&selectRecipe->ingredient[i], multiply);
    UpdateValue();
}

void PanelCraftIngredients::UpdateValue() {
    const bool can = check(multiply);
    // The limit is tested first, so nothing past kMaxMultiply is ever checked. The sum is an int
    // and cannot wrap.
    const bool canMore = multiply < kMaxMultiply && check(multiply + 1);
    if (engine::Text* t = textMultiplyCount.get())
        t->setText(selectRecipe
                       ? std::to_string(static_cast<long long>(selectRecipe->product_item_count) * multiply)
                       : "0");
    if (engine::Button* b = btnCraft.get()) b->setInteractable(can);
    // The image stays on while the craft's animation runs, even if that craft used up the last
    // ingredients.
    if (engine::UiImage* img = CraftImage.get()) img->setEnabled(can || bool(_lastRoutine));
    if (engine::Button* b = btnMultiplyDec.get()) b->setInteractable(multiply > 1);
    if (engine::Button* b = btnMultiplyAdd.get()) b->setInteractable(canMore);
    if (engine::Button* b = btnMultiplyMax.get()) b->setInteractable(canMore);

    const ItemUnlockManager& unlocks = ItemUnlockManager::Instance();
    const int counter = selectRecipe ? unlocks.GetCounter(selectRecipe->recipe_name) : -1;
    if (engine::GameObject* mark = craftIt.get()) {
        auto recipes = ParseObjects::instance().recipes();
        const bool used =
            selectRecipe && recipes && recipes->FindItemIdInIngredients(selectRecipe->recipe_name);
        // Marks a product not yet made that some recipe uses as an ingredient. Negative counters
        // count as not made here, whereas the new mark below needs exactly zero.
        mark->setActive(selectRecipe && ItemUnlockManager::isUnlocksEnabled() && used && counter <= 0);
    }
    if (engine::GameObject* mark = newMarkOnCraftButton.get()) mark->setActive(selectRecipe && counter == 0);
}

void PanelCraftIngredients::BtnMultiplyAdd() {
    // Only the type's limit is enforced here; whether the ingredients suffice is decided by
    // UpdateValue through the button state.
    if (multiply < kMaxMultiply) ++multiply;
    UpdateMultiply();
    microClick();
}

void PanelCraftIngredients::BtnMultiplyDec() {
    if (multiply > 1) --multiply;
    UpdateMultiply();
    microClick();
}

void PanelCraftIngredients::BtnMultiplyMax() {
    int k = 1;
    // Climbs from 1 and stops at the first count that fails. Ingredients for 7 crafts give 7; too
    // few even for one still give 1.
    while (k < kMaxMultiply && check(k + 1))
        ++k;
    multiply = std::int16_t(k);
    UpdateMultiply();
    microClick();
}

void PanelCraftIngredients::BtnCraft() {
    MyPlayer& player = MyPlayer::instance();
    // Crafting in water is refused except at the tutorial's axe step.
    if (PlayerScene::Current().InWater() && player.tutorial.TutorialStep != TutorialManager::CraftAxe) {
        WorldEvents::SystemMsg(Localization::GetText("#CannotDoItHere"), "");
        return;
    }
    // The inventory may have changed since the button was last refreshed.
    if (!check(multiply)) {
        UpdateValue();
        return;
    }
    StopCraftAnimation();
    // The animation starts before the items are spent, so the refreshes that follow find
    // _lastRoutine set and keep the button image on.
    _lastRoutine = startRoutine(CraftAnimation(4, false));
    player.CraftItem(selectRecipe, multiply);
    if (craft) craft->UpdatePage();
    // Repeated here because UpdatePage is reached only when a screen is linked.
    UpdateValue();
}

engine::RoutineHandle PanelCraftIngredients::StartCraftAnimation(int iterations, bool infinite) {
    return startRoutine(CraftAnimation(iterations, infinite));
}

// The craft's own routine stops at once. A tutorial pulse is not in _lastRoutine, so it merely
// loses _infinite and finishes its current round.
void PanelCraftIngredients::StopCraftAnimation() {
    _infinite = false;
    if (_lastRoutine) stopRoutine(_lastRoutine);
    _lastRoutine = {};
}

void PanelCraftIngredients::showFrame(std::size_t frame) {
    // A frame past the end is ignored, which makes showFrame(0) harmless when there are no
    // sprites.
    if (engine::UiImage* img = CraftImage.get())
        if (frame < CraftButtonAnimationtSprites.size()) img->setSprite(CraftButtonAnimationtSprites[frame]);
}

// Plays the frames for the given number of rounds, or until _infinite is cleared. Four rounds of
// ten frames take about 4 * 10 * 0.02 = 0.8 seconds.
engine::Routine PanelCraftIngredients::CraftAnimation(int iterations, bool infinite) {
    _infinite = infinite;
    int left = iterations;
    if (left > 0 || _infinite) {
        for (;;) {
            for (std::size_t f = 0; f < CraftButtonAnimationtSprites.size(); ++f) {
                showFrame(f);
                co_await engine::waitRealSeconds(kFrameSeconds);
            }
            // Without sprites the inner loop never waits, so an endless pulse would block the game
            // if it did not yield here.
            if (CraftButtonAnimationtSprites.empty()) co_await engine::nextFrame();
            // The member is read anew after each round, so StopCraftAnimation can end a pulse from
            // outside.
            if (--left <= 0 && !_infinite) break;
        }
    }
    showFrame(0);
    // Cleared before UpdateValue, so that the image now depends on whether another craft is
    // possible.
    _lastRoutine = {};
    UpdateValue();
}
