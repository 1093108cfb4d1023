#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <limits>
#include <vector>

class CraftScreenLink;
class PanelCraftIngredientTemplate;
class RecipeTemplate;
struct Ingredients;

/// The ingredient list of the recipe view with the multiplier and the craft button.
class PanelCraftIngredients : public engine::Component {
public:
    CraftScreenLink* craft = nullptr;
    engine::Ref<engine::Text> textMultiplyCount;
    engine::Ref<engine::Button> btnCraft, btnMultiplyAdd, btnMultiplyDec, btnMultiplyMax;
    engine::Ref<engine::GameObject> newMarkOnCraftButton;
    engine::Ref<engine::GameObject> craftIt;
    static constexpr float TemplateHight = 60;
    engine::Ref<engine::RectTransform> panelContentRectTransform;
    engine::Ref<engine::RectTransform> panelTemplateRectTransform;
    std::vector<engine::SpriteRef> CraftButtonAnimationtSprites;
    engine::Ref<engine::UiImage> CraftImage;
    std::vector<engine::GameObject*> childObject;
    const RecipeTemplate* selectRecipe = nullptr;
    std::int16_t multiply = 1;
    /// A recipe with no ingredients passes every check; the multiplier stops at its type's top.
    static constexpr std::int16_t kMaxMultiply = std::numeric_limits<std::int16_t>::max();
    /// Real seconds each frame of the craft-button animation is held.
    static constexpr float kFrameSeconds = 0.02f;

    void Start() override;
    void OnDisable() override;

    void SetTemplate(const RecipeTemplate* recipe);
    void UpdateMultiply();
    void UpdateValue();
    PanelCraftIngredientTemplate* GetChild(int index);
    void BtnMultiplyAdd();
    void BtnMultiplyDec();
    void BtnMultiplyMax();
    void BtnCraft();
    /// Starts a pulse of the craft button that is not the panel's own animation.
    engine::RoutineHandle StartCraftAnimation(int iterations, bool infinite);
    void StopCraftAnimation();
    bool craftAnimationRunning() const { return bool(_lastRoutine); }

private:
    engine::Routine CraftAnimation(int iterations, bool infinite);
    void SetChild();
    /// The rope's and the bonfire's hint on one ingredient line.
    void TutorialHint(PanelCraftIngredientTemplate& row, const Ingredients& line);
    void startPulse();
    bool check(int mul) const;
    void showFrame(std::size_t frame);
    engine::RoutineHandle _lastRoutine;
    bool _infinite = false;
    engine::RoutineHandle _pulse; ///< the tutorial's endless pulse, never the craft's own
};
