#pragma once

#include "tutorial/TargetUI.h"
#include "tutorial/TutorialObjectStruct.h"
#include "tutorial/TutorialSteps.h"

#include "base/TutorialController.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Selectable;
class Slider;
class Text;
class Transform;
class Tween;
class UiImage;
} // namespace engine
struct EventTargetFind;
struct EventTargetLost;
struct EventTutorialNextStep;
class TutorialManager;

namespace Verdane::Interface::Game::Tutorial {

class HandTween;
class TutorialMessagePanel;
class TutorialNextStepPanel;

/// The tutorial director. It has no input of its own: it points at HUD and menu elements with
/// a frame, a text box, a hand and attention effects, hides and reveals HUD objects and locks
/// what a step must not have touched; a step moves on only when another part of the game calls
/// one of its next-step operations or raises one of the tutorial's messages.
class TutorialController : public engine::Component, public ::TutorialController {
public:
    static constexpr int Goal = 3;

    // Set in the scene.
    engine::Ref<engine::RectTransform> Back;
    engine::Ref<engine::GameObject> TextBack, TextBackButton;
    engine::Ref<engine::Text> Description, DescriptionNext;
    engine::Ref<TutorialNextStepPanel> TextBackNext;
    engine::Ref<HandTween> Hand;
    engine::Ref<TutorialMessagePanel> MessagePanel, SmallMessagePanel;
    engine::Ref<engine::Slider> GoalSlider;
    engine::Ref<engine::Text> GoalText;
    engine::Ref<engine::GameObject> GiftTutorial;
    /// Shown while the main tutorial runs; it ends it at once.
    engine::Ref<engine::GameObject> SkipButton;
    engine::Ref<TargetUI> targetUI;
    /// The hidden image every glow is copied from, and the sweep object.
    engine::Ref<engine::GameObject> glowTemplate, gradientEffect;
    engine::SpriteRef SmallGlowSprite, BigGlowSprite, SlotGlowSprite, AxeGlowSprite, AppleGlowSprite,
        RopeGlowSprite, MenuSlotGlowSprite;
    glm::vec4 GlowTabColor{1, 0.85f, 0.35f, 1}, GlowAxeSlotColor{1, 0.7f, 0.2f, 1},
        GlowFastSlotColor{0.5f, 0.9f, 1, 1}, GlowAppleSlotColor{1, 0.35f, 0.3f, 1};
    /// The HUD objects the tutorial hides and reveals.
    TutorialObjectStruct tutorialObject;

    // A step's own switches; they live as long as the run, never in the slot.
    bool CanSkip = false;      ///< cleared at the start of every main step
    bool CanBreakStep = false; ///< the next set-step may go back to a lower step
    bool CloseInventory = false, OpenInventory = false; ///< a step writes its own text

    /// The director that the stage's panel buttons reach.
    static void Dispatch(TutorialStage stage);

    // The main steps.
    void SetTutorial();
    void StartTutorial();
    void ResetStep() override;
    void SetStep(TutorialSteps step);
    void NextStep() override;
    void SkipTutorial();
    void ShowAllObject();
    void UpdateGoalSlider(int remaining) override;
    void ShowGiftTutorial() override;
    // The quest tutorials.
    void SetQuestStep(int step) override;
    void NextStepQuest() override;
    void SetEnergyStep(int step);
    void NextStepEnergy() override;
    void FinishEnergy();
    void SetRopeStep(int step);
    void NextStepRope() override;
    void SetBonfireStep(int step);
    void NextStepBonFire() override;
    void SetHuntStep(int step);
    void NextStepHunt() override;
    void SetDinoStep(int step);
    void NextStepDino() override;
    int AppleQuestStep() const override;
    int EnergyQuestStep() const override;
    void ShowTextAt(float x, float y) override { UpdateTextPosition({x, y}, false); }

    /// The next-step operation of a stage's chain.
    void NextStepOf(TutorialStage stage);
    TutorialSteps step() const;

    // Pointer and effects.
    void UpdateBack(glm::vec2 position, glm::vec2 sizeDelta, bool forcePos);
    void UpdateBack(engine::Transform* element, glm::vec2 sizeDelta);
    void HideBack();
    void UpdateTextPosition(glm::vec2 position, bool enableButton);
    void HideText();
    void UpdateHand(glm::vec3 rotation, glm::vec2 position, glm::vec2 offset, bool startTween, bool changeSprite);
    void HideHand();
    void HighlightEffect(engine::Transform* element, float scale, float delay, float duration);
    void ShakeEffect(engine::Transform* element) override;
    void GlowEffect(engine::Transform* element, GlowTarget kind) override;
    void GradientEffect(engine::Transform* element, float delay, float duration, bool closeButton);
    void RemoveHighlightEffect();
    void RemoveGlowEffect() override;
    /// Switches off every control in or under the panel, keeping what each was before.
    void DisablePanel(engine::Transform* panel);
    /// Switches a control back on after its panel was locked.
    void EnableControl(engine::Transform* control);
    /// The clean-up between steps.
    void ResetStepValues() override;
    glm::vec2 panelSize() const { return m_panelSize; }
    std::size_t glowCount() const { return m_glows.size(); }
    std::size_t lockedCount() const { return m_locked.size(); }

    // Target seeking.
    void SetToTarget(int typeId, TargetUI::TargetAnimationType animationType);
    void SetToTargetAnimal(int typeId);
    glm::vec3 targetPosition{0};

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    TutorialManager& record() const;
    void setUpStep(TutorialSteps step);
    void showObject(const engine::Ref<engine::GameObject>& o, bool on);
    void showMessage(TutorialMessagePanel* panel, TutorialStage stage);
    void hideNextPanel();
    void showNextPanel(glm::vec2 position, TutorialStage stage);
    /// The quest tutorials' texts: the key prefix followed by the step number plus one.
    void chainText(const char* prefix, int step);
    /// The step's bus registrations, all dropped at a step change so none outlives its step.
    void listenNextStep();
    void listenTargetFind();
    void listenTargetLost();
    void dropListeners();
    /// What a step leaves when the chain moves on: its handlers and the action button's target.
    void leaveStep() {
        dropListeners();
        clearQuestTarget();
    }
    void OnTutorialNextStep(const EventTutorialNextStep&);
    void OnTargetFind(const EventTargetFind&);
    void OnTargetLost(const EventTargetLost&);
    engine::Routine seekResource(int typeId, TargetUI::TargetAnimationType type);
    engine::Routine seekCreature(int typeId);
    /// The one-second wait of a quest tutorial's step on real time: the set-up's rest runs only
    /// if the chain still stands at that step.
    void afterSecond(int TutorialManager::*chain, int step, std::function<void()> then);
    engine::Routine waitSecond(int TutorialManager::*chain, int step, std::function<void()> then);
    void clearQuestTarget();

    struct Lock {
        engine::Ref<engine::Selectable> control;
        bool wasInteractable;
    };
    struct Highlight {
        engine::Ref<engine::GameObject> element;
        std::shared_ptr<engine::Tween> sequence;
    };
    std::optional<glm::vec2> anchoredOver(engine::Transform& element) const;
    engine::GameObject* makeCopy(engine::GameObject& source, engine::Transform& element, const char* name);

    glm::vec2 m_panelSize{1000, 562};
    /// The element the frame stands over, followed while the layout places it.
    engine::Ref<engine::GameObject> m_backElement;
    glm::vec2 m_backElementSize{0}, m_backPlaced{0};
    std::vector<Highlight> m_highlighted;
    std::vector<engine::Ref<engine::GameObject>> m_glows;
    std::vector<std::shared_ptr<engine::Tween>> m_glowSequences;
    std::vector<Lock> m_locked;
    engine::Ref<engine::GameObject> m_currentPanel;
    bool m_hasNextStep = false, m_hasTargetFind = false, m_hasTargetLost = false;
    bool m_invitation = false;      ///< the quest menu's invitation stands in the text box
    bool m_invitationAside = false; ///< a full-screen window has put it aside
    /// The shop and egg buttons as the HUD had them: it shows them only for windows it has.
    bool m_rouletteShown = false, m_specialShown = false;
};

} // namespace Verdane::Interface::Game::Tutorial
