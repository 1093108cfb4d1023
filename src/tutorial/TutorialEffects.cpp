// The director's pointer and attention effects: the frame, the text box, the hand, highlight,
// shake, glow and sweep, and the panel locks, with what is cleared between steps.
#include "tutorial/TutorialController.h"

#include "tutorial/HandTween.h"
#include "tutorial/TutorialNextStepPanel.h"

#include "base/MApplication.h"
#include "hud/PanelCraft.h"
#include "player/TutorialManager.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelOption.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

#include <glm/gtc/quaternion.hpp>

namespace Verdane::Interface::Game::Tutorial {

namespace {

// How much larger than its element a glow is drawn: anchorMax multiplies the element's size, then
// size is added in layout units. A 100 by 100 rope slot gives 130 by 129.
struct GlowLook {
    float anchorMax;
    glm::vec2 size;
};

// A kind without a case of its own gets factor 1 and no step, so its glow has exactly the
// element's size.
GlowLook lookOf(GlowTarget kind) {
    switch (kind) {
    case GlowTarget::InventorySlot:
    case GlowTarget::InventoryButton:
    case GlowTarget::InventoryMenu:
        return {1.2f, {1, 1}};
    case GlowTarget::TabOptionSlot:
        return {1.0f, {1, 1}};
    case GlowTarget::AxeSlot:
        return {1.1f, {0, -1}};
    case GlowTarget::Apple:
    case GlowTarget::Rope:
        return {1.3f, {0, -1}};
    }
    return {1.0f, {0, 0}};
}

} // namespace

// Placement -------------------------------------------------------------------------------

std::optional<glm::vec2> TutorialController::anchoredOver(engine::Transform& element) const {
    // Takes the element's centre through screen space into the frame's parent and measures it from
    // that parent's centre, so the element may sit anywhere in the UI tree.
    engine::RectTransform* back = Back.get();
    auto* target = element.gameObject().getComponent<engine::RectTransform>();
    engine::Transform* parent = back ? back->gameObject().transform().parent() : nullptr;
    auto* parentRect = parent ? parent->gameObject().getComponent<engine::RectTransform>() : nullptr;
    // A rect with no size at all has not been laid out yet. Returning nothing lets LateUpdate ask
    // again on a later frame instead of placing the frame at a false spot.
    if (!target || !parentRect || target->rect().size == glm::vec2(0)) return std::nullopt;
    return parentRect->screenToLocal(target->screenCenter()) - parentRect->rect().center();
}

// Places the frame in one of two ways. With forcePos false the position is a design value whose y
// is scaled to the panel's shape, and with forcePos true it was measured on the live layout and is
// used as it is. The height is scaled in both cases.
void TutorialController::UpdateBack(glm::vec2 position, glm::vec2 size, bool forcePos) {
    engine::RectTransform* back = Back.get();
    if (!back) return;
    // A fixed place ends the following of an element; otherwise LateUpdate would pull the frame
    // back to it.
    if (!forcePos) m_backElement.reset();
    // Before the director has a width of its own, the last stored size is kept. UpdateHand works
    // from the same stored size.
    if (auto* own = gameObject().getComponent<engine::RectTransform>(); own && own->rect().size.x > 0)
        m_panelSize = own->rect().size;
    const float aspect = m_panelSize.y > 0 ? m_panelSize.x / m_panelSize.y : 16.0f / 9.0f;
    // At an aspect of 2 the factor is 1.7 / 2 = 0.85, so a y of 240 becomes 204; the x is left
    // alone.
    const glm::vec2 at{position.x, forcePos ? position.y : position.y * 1.7f / aspect};
    const glm::vec2 wh{size.x, size.y * 1.7f / aspect};
    engine::Tweens& tweens = engine::Tweens::of(engine());
    // An earlier slide still running would fight the new one over the same position and size.
    tweens.kill(back);
    if (back->gameObject().activeSelf()) {
        tweens.anchorMove(*back, at, 0.4f)->setEase(engine::Ease::OutExpo).setUnscaled();
        tweens.sizeDelta(*back, wh, 0.4f)->setEase(engine::Ease::OutExpo).setUnscaled();
    } else {
        // A hidden frame has no meaningful place to slide from, so it appears at its target at
        // once and only fades in.
        back->gameObject().setActive(true);
        back->setAnchoredPosition(at);
        back->setSizeDelta(wh);
        if (auto* image = back->gameObject().getComponent<engine::UiImage>()) {
            // The image's present alpha is read before it is zeroed, because it is the value the
            // fade has to come back to.
            const float alpha = image->colour().a;
            glm::vec4 c = image->colour();
            c.a = 0;
            image->setColour(c);
            tweens.fade(*image, alpha, 0.4f)->setUnscaled();
        }
    }
}

void TutorialController::UpdateBack(engine::Transform* element, glm::vec2 size) {
    // A step whose element is missing keeps the frame where it was.
    if (!element) return;
    // The element and size are stored before the first attempt at placing, so LateUpdate can
    // finish the job if the layout is not ready.
    m_backElement = &element->gameObject();
    m_backElementSize = size;
    // A place far from any real one, so the first position LateUpdate can measure counts as a move
    // and places the frame.
    m_backPlaced = glm::vec2(1e9f);
    if (std::optional<glm::vec2> at = anchoredOver(*element)) {
        m_backPlaced = *at;
        UpdateBack(*at, size, true);
    }
}

// Runs each frame to keep three things in line with the game: the skip button, the quest menu
// invitation and the frame over a followed element.
void TutorialController::LateUpdate() {
    if (engine::GameObject* skip = SkipButton.get()) {
        const PanelOption* menu = PanelOption::Instance();
        const bool wanted = record().isEnable && !(menu && menu->IsOpen());
        if (skip->activeSelf() != wanted) skip->setActive(wanted);
    }
    // The invitation to the quest menu waits on the island: a full-screen window has it aside.
    if (m_invitation) {
        if (record().AppleQuestTutorialStep != TutorialManager::ApplePressQuestMenu) {
            m_invitation = false;
        } else if (engine::GameObject* text = TextBack.get()) {
            if (MApplication::fullMenu() && text->activeSelf()) {
                text->setActive(false);
                // Records that the box was hidden here, so the branch below does not bring back
                // one that was already hidden when the window opened.
                m_invitationAside = true;
            } else if (!MApplication::fullMenu() && m_invitationAside) {
                text->setActive(true);
                m_invitationAside = false;
            }
        }
    }
    // A frame over an element follows it once the layout has placed it (a page opened this
    // frame has no place yet) and while it moves.
    engine::GameObject* element = m_backElement.get();
    if (!element) return;
    std::optional<glm::vec2> at = anchoredOver(element->transform());
    // Moves of less than one unit are ignored. Each accepted move kills the running slide and
    // starts a new one of 0.4 seconds, which a still element must not cause every frame.
    if (!at || glm::length(*at - m_backPlaced) < 1) return;
    // This holds the target of the slide, not where the frame is now, so the next comparison sees
    // only the element's own movement.
    m_backPlaced = *at;
    UpdateBack(*at, m_backElementSize, true);
}

// The followed element is dropped as well as the frame hidden, since LateUpdate would otherwise
// switch the frame on again when the element moved.
void TutorialController::HideBack() {
    m_backElement.reset();
    if (engine::RectTransform* back = Back.get()) back->gameObject().setActive(false);
}

// Shows the text box and slides it to the given position, which is taken as it stands, without the
// aspect scaling the frame and hand get.
void TutorialController::UpdateTextPosition(glm::vec2 position, bool enableButton) {
    engine::GameObject* box = TextBack.get();
    if (!box) return;
    box->setActive(true);
    if (engine::GameObject* b = TextBackButton.get()) b->setActive(enableButton);
    if (auto* r = box->getComponent<engine::RectTransform>()) {
        engine::Tweens& tweens = engine::Tweens::of(engine());
        tweens.kill(r);
        tweens.anchorMove(*r, position, 0.4f)->setEase(engine::Ease::InOutExpo).setUnscaled();
    }
}

void TutorialController::HideText() {
    if (engine::GameObject* box = TextBack.get()) box->setActive(false);
}

// Scales y as UpdateBack does for a fixed place, so a hand and a frame given the same design
// position stay together. The offset is passed on unscaled.
void TutorialController::UpdateHand(glm::vec3 rotation, glm::vec2 position, glm::vec2 offset, bool startTween,
                                    bool changeSprite) {
    HandTween* hand = Hand.get();
    if (!hand) return;
    hand->gameObject().setActive(true);
    hand->SetRotation(rotation.x, rotation.y, rotation.z);
    const float aspect = m_panelSize.y > 0 ? m_panelSize.x / m_panelSize.y : 16.0f / 9.0f;
    hand->SetTweener({position.x, position.y * 1.7f / aspect}, offset, startTween, changeSprite, 0);
}

void TutorialController::HideHand() {
    if (HandTween* hand = Hand.get()) hand->gameObject().setActive(false);
}

// Effects ---------------------------------------------------------------------------------

void TutorialController::HighlightEffect(engine::Transform* element, float scale, float delay, float duration) {
    if (!element) return;
    engine::Tweens& tweens = engine::Tweens::of(engine());
    auto pulse = tweens.sequence();
    // The wait is part of the sequence, so it comes before every pulse and not just the first.
    // With a delay of 1 and a duration of 0.5, one round lasts 1 + 2 * 0.5 = 2 seconds.
    pulse->appendInterval(delay);
    pulse->append(tweens.scale(*element, scale, duration)->setLoops(2, engine::LoopType::Yoyo).setEase(engine::Ease::Linear).shared_from_this());
    pulse->setLoops(-1).setUnscaled();
    // The entry is what lets RemoveHighlightEffect stop this endless pulse and restore the
    // element.
    m_highlighted.push_back({&element->gameObject(), pulse});
}

// Skips an element that already has a running entry, whether it came from here or from
// HighlightEffect. An entry left by GlowEffect carries no sequence, so a glowing element can still
// be given a shake.
void TutorialController::ShakeEffect(engine::Transform* element) {
    if (!element) return;
    // A page refreshed again must not stack a second shake on an element that shakes.
    for (const Highlight& h : m_highlighted)
        if (h.element.get() == &element->gameObject() && h.sequence) return;
    engine::Tweens& tweens = engine::Tweens::of(engine());
    auto shake = tweens.sequence();
    // One round is a wait, a swell, a short hold, a twist and the way back: 0.5 + 0.25 + 0.1 + 0.7
    // + 0.25 = 1.8 seconds.
    shake->appendInterval(0.5f);
    shake->append(tweens.scale(*element, 1.2f, 0.25f)->setEase(engine::Ease::Linear).shared_from_this());
    shake->appendInterval(0.1f);
    shake->append(tweens.punchRotation(*element, {0, 0, 15}, 0.7f, 6, 1));
    shake->append(tweens.scale(*element, 1.0f, 0.25f));
    shake->setLoops(-1).setUnscaled();
    m_highlighted.push_back({&element->gameObject(), shake});
}

// Builds a new object with the element's rect and the source's picture. It returns null when the
// element has no parent or no RectTransform, so a result tells the caller that both exist.
engine::GameObject* TutorialController::makeCopy(engine::GameObject& source, engine::Transform& element,
                                                 const char* name) {
    // A copy under the element's parent, drawn behind it; the template itself stays where the
    // scene put it, so a screen that rebuilds its page cannot take it away.
    engine::Transform* parent = element.parent();
    auto* from = element.gameObject().getComponent<engine::RectTransform>();
    if (!parent || !from) return nullptr;
    engine::GameObject* copy = engine().createObject(std::string(name) + element.gameObject().name(), parent);
    auto* rect = copy->addComponent<engine::RectTransform>();
    rect->setAnchors(from->anchorMin(), from->anchorMax());
    rect->setPivot(from->pivot());
    rect->setAnchoredPosition(from->anchoredPosition());
    rect->setSizeDelta(from->sizeDelta());
    // Without this a layout group on the parent would give the copy a slot and push the real
    // elements aside.
    copy->addComponent<engine::LayoutElement>()->ignoreLayout = true;
    if (auto* image = source.getComponent<engine::UiImage>()) {
        auto* own = copy->addComponent<engine::UiImage>();
        own->setSprite(image->sprite());
        own->setColour(image->colour());
        // Touches must reach the element and its neighbours, not the decoration.
        own->setRaycastTarget(false);
    }
    // Taking the element's own index moves the element one place up, so it is drawn after the
    // copy.
    copy->transform().setSiblingIndex(element.siblingIndex());
    copy->setActive(true);
    return copy;
}

// Adds a tinted, enlarged copy behind the element and pulses the two together. The copy and its
// sequence go into the glow lists, while the element goes into the highlight list, so clearing a
// glow fully takes both remove methods.
void TutorialController::GlowEffect(engine::Transform* element, GlowTarget kind) {
    if (!element) return;
    engine::GameObject* templateObject = glowTemplate.get();
    if (!templateObject) {
        engine::Log::error("The tutorial has no glow object for {}", element->gameObject().name());
        return;
    }
    // An earlier effect may have left the element partly scaled, and the new pulse has to start
    // from its normal size.
    element->setLocalScale(glm::vec3(1));
    engine::GameObject* glow = makeCopy(*templateObject, *element, "Glow-");
    if (!glow) return;
    const GlowLook look = lookOf(kind);
    auto* rect = glow->getComponent<engine::RectTransform>();
    // Not checked for null, because makeCopy would have returned nothing if the element had no
    // RectTransform.
    const auto* from = element->gameObject().getComponent<engine::RectTransform>();
    // Before layout the rect is empty, and sizeDelta stands in for it; the two agree when the
    // anchors meet in one point.
    const glm::vec2 elementSize = from->rect().size != glm::vec2(0) ? from->rect().size : from->sizeDelta();
    // Grown about the element's centre by the kind's factor, plus its size step.
    const glm::vec2 grown = elementSize * look.anchorMax + look.size;
    // Only the growth is added, since sizeDelta is relative to the anchors and is not the full
    // size of a stretched element. An axe slot of 100 by 100 grows by 10 by 9.
    rect->setSizeDelta(from->sizeDelta() + (grown - elementSize));
    // With a centred pivot this is zero. With the pivot at (0, 0) that growth gives (5, 4.5),
    // which is subtracted so that the extra size spreads evenly on both sides.
    const glm::vec2 shift = (glm::vec2(0.5f) - from->pivot()) * (grown - elementSize);
    rect->setAnchoredPosition(from->anchoredPosition() - shift);
    auto* image = glow->getComponent<engine::UiImage>();
    if (image) {
        // Both tables are indexed by the number of the kind, so their order must follow
        // GlowTarget, and a new kind needs an entry in each.
        const engine::SpriteRef* sprites[] = {&SlotGlowSprite, &BigGlowSprite,   &SmallGlowSprite, &AxeGlowSprite,
                                              &AppleGlowSprite, &RopeGlowSprite, &MenuSlotGlowSprite};
        const glm::vec4 colours[] = {GlowFastSlotColor,  GlowTabColor,     GlowTabColor, GlowAxeSlotColor,
                                     GlowAppleSlotColor, GlowAxeSlotColor, GlowTabColor};
        // A kind with no sprite set keeps the picture copied from the template.
        if (*sprites[int(kind)]) image->setSprite(*sprites[int(kind)]);
        image->setColour(colours[int(kind)]);
    }
    m_glows.emplace_back(glow);
    // The entry has no sequence because the pulse is kept in m_glowSequences. It is there so that
    // RemoveHighlightEffect puts the element's scale back, which RemoveGlowEffect does not do.
    m_highlighted.push_back({&element->gameObject(), nullptr});

    engine::Tweens& tweens = engine::Tweens::of(engine());
    auto pulse = tweens.sequence();
    // The glow dims and returns in the first half second, then element and glow swell and shrink
    // together from 0.5 to 1.5 seconds, when the round starts again.
    pulse->insert(0.5f, tweens.scale(*element, 1.1f, 0.5f)->setLoops(2, engine::LoopType::Yoyo).setEase(engine::Ease::Linear).shared_from_this());
    if (image)
        pulse->insert(0, tweens.fade(*image, 0.5f, 0.25f)->setLoops(2, engine::LoopType::Yoyo).setEase(engine::Ease::Linear).shared_from_this());
    pulse->insert(0.5f, tweens.scale(glow->transform(), 1.1f, 0.5f)->setLoops(2, engine::LoopType::Yoyo).setEase(engine::Ease::Linear).shared_from_this());
    pulse->setLoops(-1).setUnscaled();
    m_glowSequences.push_back(pulse);
}

// Lays a strip inside the element and runs a light band across it. The gradientEffect object only
// lends its sprite and colour, so it can itself stay inactive.
void TutorialController::GradientEffect(engine::Transform* element, float delay, float duration, bool closeButton) {
    engine::GameObject* sweep = gradientEffect.get();
    if (!element || !sweep) return;
    engine::GameObject* copy = engine().createObject("Sweep-" + element->gameObject().name(), element);
    auto* rect = copy->addComponent<engine::RectTransform>();
    // The strip covers less than the whole element: 81% of the width and 65% of the height for a
    // close button, otherwise the full width and 85% of the height.
    rect->setAnchors({0, 0}, closeButton ? glm::vec2(0.81f, 0.65f) : glm::vec2(1, 0.85f));
    rect->setSizeDelta(closeButton ? glm::vec2(0, 5) : glm::vec2(0));
    copy->addComponent<engine::LayoutElement>()->ignoreLayout = true;
    // As the first child the sweep is drawn beneath the element's other children, such as its
    // label.
    copy->transform().setAsFirstSibling();
    // The light band crosses the element from left to right, again and again.
    engine::GameObject* band = engine().createObject("Band", &copy->transform());
    auto* bandRect = band->addComponent<engine::RectTransform>();
    bandRect->setAnchors({0, 0}, {0.25f, 1});
    bandRect->setSizeDelta({0, 0});
    if (auto* image = sweep->getComponent<engine::UiImage>()) {
        auto* own = band->addComponent<engine::UiImage>();
        own->setSprite(image->sprite());
        own->setColour(image->colour());
        own->setRaycastTarget(false);
    }
    // RemoveGlowEffect can destroy the sweep while this tween still runs, so both callbacks hold a
    // Ref and check it before touching the band.
    engine::Ref<engine::RectTransform> at(bandRect);
    auto run = engine::Tweens::of(engine()).value(
        [at] { return at.get() ? at->anchorMin().x : 0.0f; },
        [at](const float& x) {
            // Moving both anchors keeps the band a quarter of the strip wide. The value ends at
            // 0.75, where the right edge reaches 0.75 + 0.25 = 1.
            if (engine::RectTransform* r = at.get()) r->setAnchors({x, 0}, {x + 0.25f, 1});
        },
        0.75f, duration);
    run->setDelay(delay).setLoops(-1).setUnscaled().setTarget(bandRect);
    // Only the outer object is listed, as the band is its child and goes with it.
    m_glows.emplace_back(copy);
}

void TutorialController::RemoveHighlightEffect() {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    for (Highlight& h : m_highlighted) {
        // The sequence is stopped before the reset below, or its next update would write the scale
        // and rotation again.
        if (h.sequence) h.sequence->kill();
        if (engine::GameObject* o = h.element.get()) {
            tweens.kill(o);
            // Elements return to scale 1 and no rotation, not to a pose saved when the effect
            // began.
            o->transform().setLocalScale(glm::vec3(1));
            o->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        }
    }
    m_highlighted.clear();
}

// Sequences are killed before the glows are destroyed, since they scale and fade those very
// objects.
void TutorialController::RemoveGlowEffect() {
    for (auto& s : m_glowSequences)
        if (s) s->kill();
    m_glowSequences.clear();
    for (auto& g : m_glows)
        if (engine::GameObject* o = g.get()) engine().destroy(o);
    m_glows.clear();
}

// Locks -----------------------------------------------------------------------------------

void TutorialController::DisablePanel(engine::Transform* panel) {
    if (!panel) return;
    m_currentPanel = &panel->gameObject();
    for (engine::Selectable* s : panel->gameObject().getComponentsInChildren<engine::Selectable>(true)) {
        // The state is saved before the control is switched off. Locking a control twice stores
        // true and then false; ResetStepValues walks the list backwards, so the true is written
        // last and wins.
        m_locked.push_back({s, s->interactable()});
        s->setInteractable(false);
    }
}

// Frees one control inside a locked panel. Its entry stays in m_locked, so ResetStepValues still
// returns it to its state from before the lock.
void TutorialController::EnableControl(engine::Transform* control) {
    if (!control) return;
    for (engine::Selectable* s : control->gameObject().getComponentsInChildren<engine::Selectable>(true))
        s->setInteractable(true);
}

// Clears what the last step left behind and has to run before the next step sets up, or it would
// wipe the new effects. The frame, text box and hand are not touched, so a step that does not want
// them must hide them itself.
void TutorialController::ResetStepValues() {
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    OpenInventory = CloseInventory = false;
    if (engine::Slider* s = GoalSlider.get()) s->gameObject().setActive(false);
    if (engine::GameObject* g = gradientEffect.get()) g->setActive(false);
    if (TargetUI* t = targetUI.get()) t->Disable();
    RemoveHighlightEffect();
    RemoveGlowEffect();
    // Each locked control goes back to what it was, so one the screen had switched off stays off.
    for (auto it = m_locked.rbegin(); it != m_locked.rend(); ++it)
        if (engine::Selectable* s = it->control.get()) s->setInteractable(it->wasInteractable);
    m_locked.clear();
    m_currentPanel.reset();
    if (auto* craft = engine().findObjectOfType<PanelCraft>(true))
        if (PanelCraftIngredients* i = craft->craftIngredients.get()) i->StopCraftAnimation();
}

} // namespace Verdane::Interface::Game::Tutorial
