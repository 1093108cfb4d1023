/*
 * Opens the note only while the stored setting is false, and on closing writes the toggle's state,
 * on or off, to that setting before hiding the panel.
 */
#include "player/PanelAfterResurrect.h"

#include "core/PlayerPrefsX.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Toggle.h"

#include <string>

void PanelAfterResurrect::Show() {
    if (PlayerPrefsX::GetBool(std::string(kNotShowKey), false)) return;
    if (engine::GameObject* p = panel.get()) p->setActive(true);
}

void PanelAfterResurrect::Hide() {
    if (engine::Toggle* t = toggleNotShow.get()) PlayerPrefsX::SetBool(std::string(kNotShowKey), t->isOn());
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}
