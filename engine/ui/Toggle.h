#pragma once

#include "engine/objects/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

/// An on/off control. Every change of the state, by a tap or by code, runs the change listeners
/// (setIsOnWithoutNotify is the exception); its check graphic shows while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return m_group.get(); }
    void setGroup(ToggleGroup* group);
    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(Graphic* g);

    void onPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
};

} // namespace engine
