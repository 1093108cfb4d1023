/*
 * Shows a long list of offers through a small, fixed set of box views. The list keeps all entries
 * and the index of the first one in view; new entries or a scroll change one of these, and bind
 * then hands each box its entry. A box remembers what it last drew and touches only the parts that
 * differ. Taps travel the other way, from the box to the window by offer name.
 */
#include "economy/OfferScroll.h"

#include "economy/OfferWindow.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace {
constexpr glm::vec4 kSelected{0.94f, 0.75f, 0.31f, 1}, kUnselected{0.3f, 0.35f, 0.4f, 1};
} // namespace

void OfferBox::Set(const OfferModel& model, OfferScroll& scroll) {
    (void)scroll;
    Index = model.Index;
    Name = model.Name;
    if (model.ImagePath != m_imagePath) {
        m_imagePath = model.ImagePath;
        if (engine::UiImage* image = OfferImage.get()) {
            engine::SpriteRef sprite = engine::UiSystem::of(engine()).sprite("icon/offer/" + m_imagePath);
            // The null test must come before the move on the next line, which empties the local
            // sprite. A missing picture hides the image object.
            image->gameObject().setActive(sprite != nullptr);
            image->setSprite(std::move(sprite));
        }
    }
    if (engine::Text* label = Label.get(); label && label->text() != model.Caption) label->setText(model.Caption);
    // The remembered state starts at -1, which matches neither 0 nor 1, so the first entry bound
    // to a box always sets the contour; the new-offer mark below works alike.
    if (int(model.Selected) != m_selected) {
        m_selected = model.Selected;
        if (engine::UiImage* contour = ContourImage.get()) contour->setColour(model.Selected ? kSelected : kUnselected);
    }
    if (int(model.Looked) != m_looked) {
        m_looked = model.Looked;
        if (engine::GameObject* mark = NewIndicator.get()) mark->setActive(!model.Looked);
    }
}

void OfferBox::Click() {
    if (PanelOfferBuy* window = PanelOfferBuy::Instance(); window && !Name.empty())
        window->UpdateSelectedOffer(Name);
}

void OfferScroll::Start() {
    // The list asks the window for its entries once the window has run its first frames.
    invokeAfterFrames(
        [this] {
            if (PanelOfferBuy* window = PanelOfferBuy::Instance()) window->UpdateOfferScroll();
        },
        3);
}

void OfferScroll::UpdateOffers(std::vector<OfferModel> data) {
    m_data = std::move(data);
    bind();
}

void OfferScroll::ScrollTo(int num, float /*duration*/) {
    // May fall out of range here, since bind clamps it. With 10 entries and 4 boxes, num 5 gives
    // 4, num 0 gives -1 and becomes 0, and num 9 gives 8 and becomes 6.
    m_first = num - 1;
    bind();
}

void OfferScroll::bind() {
    // The box views are the list's children, found once they all exist.
    if (OfferBoxesList.empty())
        for (int i = 0; i < transform().childCount(); ++i)
            if (auto* box = transform().child(i)->gameObject().getComponent<OfferBox>()) OfferBoxesList.push_back(box);
    const int view = int(OfferBoxesList.size());
    // The inner max keeps the upper bound from going below zero when there are fewer entries than
    // boxes, as std::clamp needs ordered bounds. The clamp also pulls the view back after the list
    // has shrunk.
    m_first = std::clamp(m_first, 0, std::max(0, Count() - view));
    for (int i = 0; i < view; ++i) {
        OfferBox* box = OfferBoxesList[i].get();
        if (!box) continue;
        const int at = m_first + i;
        const bool shown = at < Count();
        if (box->gameObject().activeSelf() != shown) box->gameObject().setActive(shown);
        if (shown) box->Set(m_data[at], *this);
    }
}
