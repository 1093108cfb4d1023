/*
 * Keeps the on/off state of toggles and makes the toggles of a group exclude one another. A
 * toggle's own changes pass through set(), which updates the graphic, has the group turn the
 * others off and then runs the toggle's listeners. Toggles join their group when enabled and leave
 * it when disabled or destroyed, so a disabled toggle takes no part in the exclusion.
 */
#include "engine/ui/Toggle.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    set(on, true);
}
void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    if (on == m_isOn) return;
    // In a group that must keep one on, the toggle that is on stays on.
    if (!on && m_group && !m_group->allowSwitchOff && isActiveAndEnabled() &&
        m_group->activeToggle() == this && notify)
        return;
    // Stored before any callback, so listeners read the new state. With A on, tapping B runs A's
    // listeners with false first, then B's with true.
    m_isOn = on;
    showGraphic();
    if (on && m_group) m_group->notifyOn(this);
    if (notify) onValueChanged.invoke(on);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (m_group) m_group->remove(this);
    m_group = group;
    if (group && isActiveAndEnabled()) {
        group->add(this);
        if (m_isOn) group->notifyOn(this);
    }
}

void Toggle::setGraphic(Graphic* g) {
    m_graphic = g;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = m_graphic.get()) g->setEnabled(m_isOn);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    if (m_group) m_group->add(this);
    showGraphic();
}
void Toggle::OnDisable() {
    if (m_group) m_group->remove(this);
}
void Toggle::OnDestroy() {
    if (m_group) m_group->remove(this);
}

bool ToggleGroup::anyTogglesOn() const {
    return activeToggle() != nullptr;
}

Toggle* ToggleGroup::activeToggle() const {
    for (const auto& t : m_toggles)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Lifts the keep-one-on rule for the loop, since set() would otherwise refuse to turn off the
    // active toggle.
    allowSwitchOff = true;
    for (std::size_t i = 0; i < m_toggles.size(); ++i)
        if (Toggle* t = m_toggles[i].get()) t->setIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::add(Toggle* t) {
    for (const auto& r : m_toggles)
        if (r.get() == t) return;
    m_toggles.push_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    std::erase_if(m_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::notifyOn(Toggle* on) {
    for (std::size_t i = 0; i < m_toggles.size(); ++i) {
        Toggle* t = m_toggles[i].get();
        if (t && t != on && t->isOn()) {
            // Written directly because set() could refuse: this toggle may still be the first one
            // on in the list.
            t->m_isOn = false;
            t->showGraphic();
            t->onValueChanged.invoke(false);
        }
    }
}

} // namespace engine
