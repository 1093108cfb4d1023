/*
 * Answers attack events with fading images. Each event reaches flash, which takes an idle image
 * from the list for the player or the pet, moves it by a random offset and starts it. From then on
 * the image times its own fade and deactivates itself at the end. Being inactive is what marks it
 * as free, so the active flag is the only record of which images are in use.
 */
#include "player/PanelPlayerAttacked.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

#include <glm/gtx/compatibility.hpp>

// The component is looked up on first use and kept; while none is found, each call looks again.
engine::UiImage* PanelPlayerAttackedImage::image() {
    if (!m_image) m_image = gameObject().getComponent<engine::UiImage>();
    return m_image;
}

engine::RectTransform* PanelPlayerAttackedImage::rect() {
    engine::UiImage* img = image();
    return img ? img->rectTransform() : nullptr;
}

void PanelPlayerAttackedImage::Show() {
    time = 0;
    showing = true;
    // Made transparent before activation, so the end of an earlier fade cannot show.
    if (engine::UiImage* img = image()) img->setColour(HIDE_COLOR);
    gameObject().setActive(true);
}

void PanelPlayerAttackedImage::Hide() {
    gameObject().setActive(false);
}

void PanelPlayerAttackedImage::Update() {
    engine::UiImage* img = image();
    if (showing) {
        if (img) img->setColour(glm::mix(HIDE_COLOR, SHOW_COLOR, std::min(time / TIME_SHOW, 1.f)));
        if (time > TIME_SHOW) {
            // The clock restarts for the fade out, which takes 1.5 seconds after the 0.5 of the
            // fade in.
            time = 0;
            showing = false;
        }
    } else {
        if (img) img->setColour(glm::mix(SHOW_COLOR, HIDE_COLOR, std::min(time / TIME_HIDE, 1.f)));
        if (time > TIME_HIDE) {
            Hide();
            return;
        }
    }
    // Time advances after drawing, so the first update after Show still draws a fully transparent
    // image.
    time += engine().time().deltaTime();
}

void PanelPlayerAttacked::Start() {
    // The patterns are hidden and never enter the lists, so they are not handed out as flashes.
    for (auto* pattern : {playerTemplate.get(), petTemplate.get()})
        if (pattern) pattern->gameObject().setActive(false);
    Events& bus = Events::instance();
    bus.AddListener<EventPlayerAttacked>(this, &PanelPlayerAttacked::onPlayerAttacked);
    bus.AddListener<EventPetAttacked>(this, &PanelPlayerAttacked::onPetAttacked);
    m_listening = true;
}

void PanelPlayerAttacked::OnDestroy() {
    // Without Start there are no listeners to remove.
    if (!m_listening) return;
    Events& bus = Events::instance();
    bus.RemoveListener<EventPlayerAttacked>(this, &PanelPlayerAttacked::onPlayerAttacked);
    bus.RemoveListener<EventPetAttacked>(this, &PanelPlayerAttacked::onPetAttacked);
}

void PanelPlayerAttacked::onPlayerAttacked(const EventPlayerAttacked&) {
    PlayerAttacked();
}
void PanelPlayerAttacked::onPetAttacked(const EventPetAttacked&) {
    PetAttacked();
}

void PanelPlayerAttacked::PlayerAttacked() {
    flash(GetPlayerTemplate());
}
void PanelPlayerAttacked::PetAttacked() {
    flash(GetPetTemplate());
}

namespace {

// Reuses the first inactive image, else copies the pattern under the same parent and adds the copy
// to the list. Three hits within two seconds need three images, which later hits reuse. The caller
// must call Show to mark the image as taken.
PanelPlayerAttackedImage* freeImage(PanelPlayerAttackedImage* pattern,
                                    std::vector<engine::Ref<PanelPlayerAttackedImage>>& list) {
    for (const auto& r : list)
        if (PanelPlayerAttackedImage* i = r.get(); i && !i->gameObject().activeSelf()) return i;
    if (!pattern) return nullptr;
    engine::GameObject* copy =
        engine::UiLayout::instantiate(pattern->gameObject(), pattern->transform().parent());
    PanelPlayerAttackedImage* image = copy ? copy->getComponent<PanelPlayerAttackedImage>() : nullptr;
    if (!image) return nullptr;
    list.emplace_back(image);
    return image;
}

} // namespace

PanelPlayerAttackedImage* PanelPlayerAttacked::GetPlayerTemplate() {
    return freeImage(playerTemplate.get(), listPlayerTemplate);
}

PanelPlayerAttackedImage* PanelPlayerAttacked::GetPetTemplate() {
    return freeImage(petTemplate.get(), listPetTemplate);
}

void PanelPlayerAttacked::flash(PanelPlayerAttackedImage* image) {
    if (!image) return;
    engine::Random& random = engine().random();
    // The shift is a half-range: 30 on x places the image between -30 and 30.
    const glm::vec2 shift = image->randomShift;
    if (engine::RectTransform* r = image->rect())
        r->setAnchoredPosition({random.range(-shift.x, shift.x), random.range(-shift.y, shift.y)});
    image->Show();
}
