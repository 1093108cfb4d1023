/*
 * Runs the tooltip as a small state machine: Show fills, sizes and places it, then starts a
 * routine that fades it in, holds it and hands over to the fade-out. Click and Close cut to the
 * fade-out, and OnDisable returns it to Hidden. The two routine handles are stopped before a new
 * routine is started from outside, so two fades do not fight over the same alpha.
 */
#include "core/Tooltip.h"

#include "core/LocalizationPackage.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

// Counts characters, not bytes, so Cyrillic texts size like Latin ones.
int characters(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them counts each character
    // once.
    return int(std::count_if(s.begin(), s.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

void Tooltip::Initialize() {
    canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    if (engine::Text* l = lable.get()) csf = l->gameObject().getComponent<engine::ContentSizeFitter>();
    gameObject().setActive(false);
}

void Tooltip::Show(int timedelay, const std::string& settext, engine::Transform* target, Align align,
                   bool localized) {
    text = settext;
    delay = float(timedelay);
    const std::string shown =
        localized ? LocalizationPackage::instance().GetTermTranslation(settext) : settext;
    if (engine::Text* l = lable.get()) l->setText(shown);

    const int length = characters(shown);
    const float w = length > kLongText ? maxWidth : maxHeight;
    // The label is 40 units narrower than the panel, which leaves a margin around the text.
    if (engine::Text* l = lable.get())
        if (auto* r = engine::RectTransform::of(l->gameObject()))
            r->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w - 40);
    auto* self = engine::RectTransform::of(gameObject());
    if (self) {
        self->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
        // The pivot lies just outside the panel, so the panel opens clear of the target point:
        // with (-0.05, -0.05) that point is below and left of it, and the tooltip extends up and
        // to the right.
        switch (align) {
        case Align::top_right:
            self->setPivot({-0.05f, -0.05f});
            break;
        case Align::top_left:
            self->setPivot({1.05f, -0.05f});
            break;
        case Align::bottom_left:
            self->setPivot({1.05f, 1.05f});
            break;
        case Align::bottom_right:
            self->setPivot({-0.05f, 1.05f});
            break;
        }
    }
    if (target) transform().setPosition(target->position());

    // A fade-out still running would otherwise deactivate the new tooltip when it ends.
    stopAnimations();
    // The off-and-on switch would make OnDisable reset the state, so the flag makes it return
    // early.
    m_rebuilding = true;
    gameObject().setActive(true);
    gameObject().setActive(false);
    gameObject().setActive(true);
    m_rebuilding = false;
    // Ten characters add up to one second: a delay of 3 with 50 characters holds for 5 seconds,
    // with 20 characters for 3.
    m_hold = std::max(delay, float(length) / 10.0f);
    m_state = State::Showing;
    m_show = startRoutine(showAnimation());
}

void Tooltip::Click() {
    if (!gameObject().activeInHierarchy()) return;
    stopAnimations();
    startHide();
}

void Tooltip::Close() {
    Click();
}

void Tooltip::OnDisable() {
    if (m_rebuilding) return;
    m_state = State::Hidden;
    // Hidden with its screen: stay hidden when the screen comes back.
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void Tooltip::stopAnimations() {
    stopRoutine(m_show);
    stopRoutine(m_hide);
    m_show = {};
    m_hide = {};
}

void Tooltip::startHide() {
    m_state = State::Hiding;
    m_hide = startRoutine(hideAnimation());
}

engine::Routine Tooltip::showAnimation() {
    if (engine::CanvasGroup* g = canvasGroup.get()) g->setAlpha(0);
    co_await engine::endOfFrame();
    // The size fitter is switched off for a frame and on again while alpha is still 0, so the
    // refit is not seen.
    if (engine::ContentSizeFitter* f = csf.get()) f->setEnabled(false);
    co_await engine::endOfFrame();
    if (engine::ContentSizeFitter* f = csf.get()) f->setEnabled(true);
    while (engine::CanvasGroup* g = canvasGroup.get()) {
        if (g->alpha() >= 1) break;
        // At 5 per second a full fade takes about 0.2 seconds.
        g->setAlpha(g->alpha() + kFadePerSecond * engine().time().unscaledDeltaTime());
        co_await engine::nextFrame();
    }
    m_state = State::Held;
    co_await engine::waitSeconds(m_hold);
    // This routine is about to end by itself, so its handle is dropped before the fade-out starts.
    m_show = {};
    startHide();
}

engine::Routine Tooltip::hideAnimation() {
    // Starts from the current alpha, so a click during the fade-in does not jump to full opacity
    // first.
    while (engine::CanvasGroup* g = canvasGroup.get()) {
        if (g->alpha() <= 0) break;
        g->setAlpha(g->alpha() - kFadePerSecond * engine().time().unscaledDeltaTime());
        co_await engine::nextFrame();
    }
    // Handle and state are settled before the object is deactivated, since that leads into
    // OnDisable.
    m_hide = {};
    m_state = State::Hidden;
    gameObject().setActive(false);
}
