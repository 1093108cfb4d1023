/*
 * Keeps a list of options with a chosen index and builds the popup from ordinary interface
 * objects. Both value setters go through set(), which clamps the index, refreshes the caption and
 * notifies if asked. A tap toggles between show() and hide(); show() creates a blocker and then
 * the list, and the buttons on both call back into this object. m_list doubles as the open state,
 * so hide() resets the references as well as destroying the objects.
 */
#include "engine/ui/Dropdown.h"

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <fmt/format.h>

namespace engine {

// Returns the value to 0 without running onValueChanged.
void Dropdown::clearOptions() {
    m_options.clear();
    m_value = 0;
    refreshShownValue();
}

void Dropdown::addOptions(std::vector<Option> options) {
    for (auto& o : options)
        m_options.push_back(std::move(o));
    // The current index may only now have an option behind it, as when the list was empty before.
    refreshShownValue();
}

void Dropdown::setValue(int v) {
    set(v, true);
}
void Dropdown::setValueWithoutNotify(int v) {
    set(v, false);
}

// Clamping comes before the comparison: with three options, 7 becomes 2, and if 2 is already
// chosen nothing is refreshed and no listener runs.
void Dropdown::set(int v, bool notify) {
    v = m_options.empty() ? 0 : std::clamp(v, 0, int(m_options.size()) - 1);
    if (v == m_value) return;
    m_value = v;
    refreshShownValue();
    if (notify) onValueChanged.invoke(v);
}

void Dropdown::refreshShownValue() {
    // Null when the index has no option, as with an empty list; the caption then goes blank.
    const Option* o =
        (m_value >= 0 && m_value < int(m_options.size())) ? &m_options[std::size_t(m_value)] : nullptr;
    if (Text* t = m_captionText.get()) t->setText(o ? o->text : std::string());
    if (UiImage* i = m_captionImage.get()) {
        i->setSprite(o ? o->image : nullptr);
        // Switched off without a picture, so the caption does not draw an image with no sprite.
        i->setEnabled(o && o->image);
    }
}

void Dropdown::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    if (expanded())
        hide();
    else
        show();
}

void Dropdown::show() {
    // Drops a list that is already open, so calling this twice never leaves two behind.
    hide();
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    RectTransform* self = gameObject().getComponent<RectTransform>();
    if (!canvas || !self) return;
    // Outermost canvas, so the list draws over everything in this interface.
    for (Canvas* c = canvas; c;) {
        canvas = c;
        Transform* p = c->transform().parent();
        c = p ? p->gameObject().getComponentInParent<Canvas>() : nullptr;
    }
    RectTransform* root = canvas->gameObject().getComponent<RectTransform>();
    Engine& e = engine();

    GameObject* blocker = e.createObject("Blocker", &canvas->transform());
    auto* brt = blocker->addComponent<RectTransform>();
    brt->setAnchors({0, 0}, {1, 1});
    brt->setSizeDelta({0, 0});
    // Fully transparent but still a graphic over the whole canvas, so it can take the taps that
    // miss the list.
    blocker->addComponent<UiImage>()->setColour({0, 0, 0, 0});
    blocker->addComponent<Button>()->onClick.addListener([this] { hide(); });
    m_blocker = blocker;

    GameObject* list = e.createObject("Dropdown List", &canvas->transform());
    auto* lrt = list->addComponent<RectTransform>();
    const UiRect r = self->rect();
    // The control may sit under other scales and offsets than the root, so its bottom corners go
    // through screen space to get the list's position and width in the root's units.
    const glm::vec2 bottomLeft = root->screenToLocal(self->localToScreenPoint(r.min));
    const glm::vec2 bottomRight = root->screenToLocal(self->localToScreenPoint({r.max().x, r.min.y}));
    lrt->setPivot({0, 1});
    // The pivot is the top left corner, so the list hangs down from the control; five options at
    // height 40 make it 200 tall.
    lrt->setSizeDelta({bottomRight.x - bottomLeft.x, itemHeight * float(m_options.size())});
    lrt->setAnchoredPosition(bottomLeft);
    list->addComponent<UiImage>()->setColour({1, 1, 1, 1});
    m_list = list;

    for (std::size_t i = 0; i < m_options.size(); ++i) {
        GameObject* item = e.createObject(fmt::format("Item {}", i), &list->transform());
        auto* irt = item->addComponent<RectTransform>();
        irt->setAnchors({0, 1}, {1, 1});
        irt->setPivot({0.5f, 1});
        irt->setSizeDelta({0, itemHeight});
        // Rows are stacked from the top edge: at height 40, item 2 sits at -80.
        irt->setAnchoredPosition({0, -itemHeight * float(i)});
        auto* bg = item->addComponent<UiImage>();
        bg->setColour(int(i) == m_value ? glm::vec4(0.85f, 0.9f, 1, 1) : glm::vec4(1));
        const int index = int(i);
        item->addComponent<Button>()->onClick.addListener([this, index] {
            // The change listeners run here, while the list is still open.
            setValue(index);
            hide();
        });
        float textLeft = 10;
        if (m_options[i].image) {
            GameObject* icon = e.createObject("Item Image", &item->transform());
            auto* ir = icon->addComponent<RectTransform>();
            ir->setAnchors({0, 0}, {0, 1});
            ir->setPivot({0, 0.5f});
            // A square with 4 units of margin: at height 40 it is 32 wide, and the stretched
            // height loses 8 as well.
            ir->setSizeDelta({itemHeight - 8, -8});
            ir->setAnchoredPosition({4, 0});
            auto* img = icon->addComponent<UiImage>();
            img->setSprite(m_options[i].image);
            img->setPreserveAspect(true);
            img->setRaycastTarget(false);
            textLeft = itemHeight + 4;
        }
        GameObject* label = e.createObject("Item Label", &item->transform());
        auto* lr = label->addComponent<RectTransform>();
        lr->setAnchors({0, 0}, {1, 1});
        lr->setPivot({0, 0.5f});
        // The label stretches with the row, less its left inset and 10 on the right; with a
        // picture at height 40 that is 44 + 10.
        lr->setSizeDelta({-textLeft - 10, 0});
        lr->setAnchoredPosition({textLeft, 0});
        auto* t = label->addComponent<Text>();
        t->setText(m_options[i].text);
        t->setFontSize(itemFontSize);
        t->setColour({0.1f, 0.1f, 0.1f, 1});
        t->setAlignment(TextAnchor::MiddleLeft);
        t->setRaycastTarget(false);
    }
}

// Does nothing when the list is closed, so show() and OnDisable() call it without checking.
void Dropdown::hide() {
    if (GameObject* l = m_list.get()) engine().destroyImmediate(l);
    if (GameObject* b = m_blocker.get()) engine().destroyImmediate(b);
    m_list.reset();
    m_blocker.reset();
}

} // namespace engine
