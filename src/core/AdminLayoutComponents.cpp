/*
 * Registers the builder that turns a "PanelAdmin" layout entry into a working panel: it adds the
 * component, then ties named attributes to the panel's fields and commands. Three helpers do the
 * tying: control stores a control and listens to its event, reference only stores, and button only
 * listens for clicks. Each one skips an absent attribute and leaves its work to a callback given
 * to link, which receives the linked object. Callbacks and listeners hold the panel through a Ref
 * and look it up on each run, so a panel that is gone is passed over.
 */
#include "core/AdminLayoutComponents.h"

#include "core/PanelAdmin.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLoadContext.h"

#include <type_traits>

namespace {

using engine::UiLoadContext;
using P = PanelAdmin;

// A control elsewhere in the layout: its reference is set and its event runs the command named
// after it.
template <class Control, class... Args>
void control(UiLoadContext& c, P* panel, const char* attribute, engine::Ref<Control> P::*field,
             engine::UiEvent<Args...> Control::*event, void (P::*command)(Args...)) {
    // Args is deduced from both the event and the command, so their parameters must match exactly:
    // a UiEvent<bool> takes only a command with one bool.
    if (!c.has(attribute)) return;
    // The lambdas copy this Ref instead of the raw pointer, because the listener runs long after
    // this function has returned, when the panel may no longer exist.
    engine::Ref<P> ref(panel);
    c.link(attribute, [ref, field, event, command](engine::GameObject& o) {
        P* self = ref.get();
        Control* ctl = o.getComponent<Control>();
        // An object without the expected control leaves the field as it was and gets no listener.
        if (!self || !ctl) return;
        // Filled before the listener is added, so a command started by the event finds its control
        // in place.
        self->*field = ctl;
        // A null command is allowed and gives a control that is stored but runs nothing.
        if (command)
            (ctl->*event).addPersistentListener([ref, command](Args... args) {
                if (P* s = ref.get()) (s->*command)(args...);
            });
    });
}

// Unlike control, this stores the lookup's result even when the component is not there, so the
// field can end up null and its users must check it.
template <class T>
void reference(UiLoadContext& c, P* panel, const char* attribute, engine::Ref<T> P::*field) {
    if (!c.has(attribute)) return;
    engine::Ref<P> ref(panel);
    c.link(attribute, [ref, field](engine::GameObject& o) {
        if (P* self = ref.get()) {
            // The field's type decides at compile time what is stored: a GameObject field takes
            // the linked object itself, any other type a component found on it.
            if constexpr (std::is_same_v<T, engine::GameObject>)
                self->*field = &o;
            else
                self->*field = o.getComponent<T>();
        }
    });
}

// Keeps no field for the button, so the panel cannot reach it later through this link; only
// commands without parameters fit.
void button(UiLoadContext& c, P* panel, const char* attribute, void (P::*command)()) {
    if (!c.has(attribute)) return;
    engine::Ref<P> ref(panel);
    c.link(attribute, [ref, command](engine::GameObject& o) {
        if (auto* b = o.getComponent<engine::Button>())
            b->onClick.addPersistentListener([ref, command] {
                // The panel is looked up again on every click, not once when the link is made.
                if (P* self = ref.get()) (self->*command)();
            });
    });
}

} // namespace

void registerAdminLayoutComponents() {
    engine::UiLayout::registerComponent("PanelAdmin", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelAdmin>();
        using engine::Dropdown, engine::InputField, engine::Slider, engine::Toggle;
        // The attribute strings must match the layout's spelling: a misspelt one makes has()
        // false, and the field or command stays unlinked without any message from the helpers.
        reference(c, p, "Back", &P::Back);
        reference(c, p, "textPosition", &P::textPosition);
        control(c, p, "itemDropDown", &P::itemDropDown, &Dropdown::onValueChanged,
                &P::ItemDropDownOnValueChanged);
        reference(c, p, "itemInputField", &P::itemInputField);
        control(c, p, "ToggleSkillFireboll", &P::ToggleSkillFireboll, &Toggle::onValueChanged,
                &P::ToggleSkillFirebollOnValueChanged);
        control(c, p, "ToggleSkillHeal", &P::ToggleSkillHeal, &Toggle::onValueChanged,
                &P::ToggleSkillHealOnValueChanged);
        control(c, p, "ToggleSkillSpeed", &P::ToggleSkillSpeed, &Toggle::onValueChanged,
                &P::ToggleSkillSpeedOnValueChanged);
        control(c, p, "ToggleInfinityStat", &P::ToggleInfinityStat, &Toggle::onValueChanged,
                &P::ToggleInfinityStatOnValueChanged);
        control(c, p, "sliderHP", &P::sliderHP, &Slider::onValueChanged, &P::SliderHPOnValueChanged);
        control(c, p, "sliderFood", &P::sliderFood, &Slider::onValueChanged, &P::SliderFoodOnValueChanged);
        control(c, p, "sliderEnergy", &P::sliderEnergy, &Slider::onValueChanged,
                &P::SliderEnergyOnValueChanged);
        // These four input fields are stored only, so typing in them starts no command from here.
        reference(c, p, "goldInputField", &P::goldInputField);
        reference(c, p, "eggInputField", &P::eggInputField);
        reference(c, p, "bagSizeInputField", &P::bagSizeInputField);
        reference(c, p, "timeInputField", &P::timeInputField);
        control(c, p, "ToggleUseCustomWeather", &P::ToggleUseCustomWeather, &Toggle::onValueChanged,
                &P::ToggleUseCustomWeatherOnValueChanged);
        control(c, p, "ToggleRainNow", &P::ToggleRainNow, &Toggle::onValueChanged,
                &P::ToggleRainNowOnValueChanged);
        control(c, p, "weatherDropDown", &P::weatherDropDown, &Dropdown::onValueChanged,
                &P::WeatherDropDownOnValueChanged);
        control(c, p, "cloudDropDown", &P::cloudDropDown, &Dropdown::onValueChanged,
                &P::CloudDropDownOnValueChanged);
        // The command's name drops the "Use" of the attribute, as it does for ToggleUseFPS below,
        // so a search by attribute name will not find it.
        control(c, p, "ToggleUseConsole", &P::ToggleUseConsole, &Toggle::onValueChanged,
                &P::ToggleConsoleOnValueChanged);
        control(c, p, "ToggleUseFPS", &P::ToggleUseFPS, &Toggle::onValueChanged, &P::ToggleFPSOnValueChanged);
        control(c, p, "ToggleMemoryLoad", &P::ToggleMemoryLoad, &Toggle::onValueChanged,
                &P::ToggleMemoryLoadOnValueChanged);
        control(c, p, "ToggleNoAds", &P::ToggleNoAds, &Toggle::onValueChanged, &P::ToggleNoAdsOnValueChanged);
        control(c, p, "ToggleNoAdsAB", &P::ToggleNoAdsAB, &Toggle::onValueChanged,
                &P::ToggleNoAdsABOnValueChanged);
        // These two dropdowns are stored only; choosing an entry runs no command from here, unlike
        // the item, weather and cloud dropdowns.
        reference(c, p, "petDropDown", &P::petDropDown);
        reference(c, p, "positionDropDown", &P::positionDropDown);
        button(c, p, "BtnAddItem", &P::BtnAddItem);
        button(c, p, "BtnDropAll", &P::BtnDropAll);
        button(c, p, "BtnRemoveAll", &P::BtnRemoveAll);
        button(c, p, "ResetSkillCD", &P::ResetSkillCD);
        button(c, p, "BtnSetGold", &P::BtnSetGold);
        button(c, p, "BtnSetEgg", &P::BtnSetEgg);
        button(c, p, "BtnBagSize", &P::BtnBagSize);
        button(c, p, "BtnSetTime", &P::BtnSetTime);
        button(c, p, "BtnAddPet", &P::BtnAddPet);
        button(c, p, "BtnAddPosition", &P::BtnAddPosition);
        button(c, p, "BtnDeletePosition", &P::BtnDeletePosition);
        button(c, p, "BtnTeleportPosition", &P::BtnTeleportPosition);
        button(c, p, "GenerateTestPush", &P::GenerateTestPush);
        button(c, p, "GenerateTestEvent", &P::GenerateTestEvent);
        button(c, p, "UnlockAllBlueprints", &P::UnlockAllBlueprints);
        button(c, p, "Close", &P::Hide);
    });
}
