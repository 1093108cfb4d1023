#include "flow/FlowUiComponents.h"

#include "flow/HideOnPlay.h"
#include "flow/MainMenuDemo.h"
#include "flow/MainMenuWindowsManager.h"
#include "flow/MessageBox.h"
#include "flow/PanelController.h"
#include "flow/PanelSettings.h"
#include "flow/SceneLoadManager.h"
#include "flow/SceneLoading.h"
#include "flow/SceneMenu.h"
#include "flow/SceneNews.h"
#include "flow/SceneOption.h"
#include "flow/SceneOther.h"
#include "flow/UiButton.h"

#include "core/LocalizationStaticText.h"
#include "core/SoundBank.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLoadContext.h"

#include <sstream>
#include <string>
#include <vector>

using engine::UiLoadContext;

namespace {

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Points a reference field at the component of that kind on the object the attribute names.
template <class Owner, class T>
void linkRef(UiLoadContext& c, Owner* owner, const char* attribute, engine::Ref<T> Owner::*field) {
    if (!c.has(attribute)) return;
    engine::Ref<Owner> ref(owner);
    c.link(attribute, [ref, field](engine::GameObject& o) {
        if (Owner* self = ref.get()) self->*field = o.getComponent<T>();
    });
}

template <class Owner>
void linkObject(UiLoadContext& c, Owner* owner, const char* attribute,
                engine::Ref<engine::GameObject> Owner::*field) {
    if (!c.has(attribute)) return;
    engine::Ref<Owner> ref(owner);
    c.link(attribute, [ref, field](engine::GameObject& o) {
        if (Owner* self = ref.get()) self->*field = &o;
    });
}

// A control elsewhere in the layout: its reference is set and its event runs the handler
// named after it.
template <class Owner, class Control, class... Args>
void linkControl(UiLoadContext& c, Owner* owner, const char* attribute, engine::Ref<Control> Owner::*field,
                 engine::UiEvent<Args...> Control::*event, void (Owner::*handler)(Args...)) {
    if (!c.has(attribute)) return;
    engine::Ref<Owner> ref(owner);
    c.link(attribute, [ref, field, event, handler](engine::GameObject& o) {
        Owner* self = ref.get();
        Control* control = o.getComponent<Control>();
        if (!self || !control) return;
        self->*field = control;
        (control->*event).addPersistentListener([ref, handler](Args... args) {
            if (Owner* s = ref.get()) (s->*handler)(args...);
        });
    });
}

// A button elsewhere in the layout that runs an operation of the component.
template <class Owner>
void linkButton(UiLoadContext& c, Owner* owner, const char* attribute, void (Owner::*op)()) {
    if (!c.has(attribute)) return;
    engine::Ref<Owner> ref(owner);
    c.link(attribute, [ref, op](engine::GameObject& o) {
        if (auto* b = o.getComponent<engine::Button>())
            b->onClick.addPersistentListener([ref, op] {
                if (Owner* self = ref.get()) (self->*op)();
            });
    });
}

std::shared_ptr<engine::AudioClip> clip(UiLoadContext& c, const char* attribute) {
    if (!c.has(attribute)) return nullptr;
    auto found = SoundBank::clip(std::string(c.text(attribute)));
    if (!found) c.warn("no sound named " + std::string(c.text(attribute)));
    return found;
}

void registerMenuWindows() {
    // <Panel path="MainMenu" main="true" ignoreHidding="false" additions="A B"/>, in scene order.
    engine::UiLayout::registerComponent("MainMenuWindowsManager", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<MainMenuWindowsManager>();
        engine::Ref<MainMenuWindowsManager> ref(m);
        if (!c.links) return;
        for (pugi::xml_node n : c.node.children("Panel")) {
            const std::size_t index = m->PanelsList.size();
            MainMenuUiPanel p;
            p.IgnoreHidding = n.attribute("ignoreHidding").as_bool(false);
            p.isMainPanel = n.attribute("main").as_bool(false);
            m->PanelsList.push_back(p);
            c.links->push_back(
                {&c.object, n.attribute("path").as_string(), [ref, index](engine::GameObject& o) {
                     if (MainMenuWindowsManager* self = ref.get()) self->PanelsList[index].Panel = &o;
                 }});
            for (const std::string& path : words(n.attribute("additions").as_string()))
                c.links->push_back({&c.object, path, [ref, index](engine::GameObject& o) {
                                        if (MainMenuWindowsManager* self = ref.get())
                                            self->PanelsList[index].AdditionPanels.emplace_back(&o);
                                    }});
        }
    });
    engine::UiLayout::registerComponent("UiButton", [](UiLoadContext& c) {
        auto* b = c.object.addComponent<UiButton>();
        b->OnClickAudio = clip(c, "OnClickAudio");
        b->OnPointedAudio = clip(c, "OnPointedAudio");
    });
    engine::UiLayout::registerComponent("MessageBox", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<MessageBox>();
        linkRef(c, m, "MokButton", &MessageBox::MokButton);
        linkRef(c, m, "McancelButton", &MessageBox::McancelButton);
        linkRef(c, m, "McaptionText", &MessageBox::McaptionText);
        linkRef(c, m, "MmessageText", &MessageBox::MmessageText);
        linkRef(c, m, "McanvasGroup", &MessageBox::McanvasGroup);
        linkRef(c, m, "IokButton", &MessageBox::IokButton);
        linkRef(c, m, "IcloseButton", &MessageBox::IcloseButton);
        linkRef(c, m, "IcaptionText", &MessageBox::IcaptionText);
        linkRef(c, m, "ImessageText", &MessageBox::ImessageText);
        linkRef(c, m, "MIcanvasGroup", &MessageBox::MIcanvasGroup);
        linkButton(c, m, "closeInfo", &MessageBox::CloseInfo);
    });
    engine::UiLayout::registerComponent("LocalizationStaticText", [](UiLoadContext& c) {
        auto* t = c.object.addComponent<LocalizationStaticText>();
        t->key = std::string(c.text("key"));
    });
}

void registerSceneRoots() {
    engine::UiLayout::registerComponent("SceneMenu", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneMenu>();
        linkObject(c, s, "panelMenu", &SceneMenu::panelMenu);
        linkObject(c, s, "Context", &SceneMenu::Context);
        linkObject(c, s, "bannerUnderlay", &SceneMenu::bannerUnderlay);
    });
    engine::UiLayout::registerComponent("SceneOther", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneOther>();
        linkRef(c, s, "panelWaitLoading", &SceneOther::panelWaitLoading);
        linkRef(c, s, "panelBigSystemMsg", &SceneOther::panelBigSystemMsg);
        linkObject(c, s, "blocker", &SceneOther::blocker);
        linkObject(c, s, "panelRateUs", &SceneOther::panelRateUs);
        linkObject(c, s, "panelShare", &SceneOther::panelShare);
        linkObject(c, s, "dailyRewardManager", &SceneOther::dailyRewardManager);
        linkObject(c, s, "panelAdmin", &SceneOther::panelAdmin);
    });
    engine::UiLayout::registerComponent("SceneOption", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneOption>();
        linkObject(c, s, "panelOption", &SceneOption::panelOption);
        linkRef(c, s, "panelSettings", &SceneOption::panelSettings);
        linkObject(c, s, "panelInventory", &SceneOption::panelInventory);
        linkObject(c, s, "panelCraft", &SceneOption::panelCraft);
        linkObject(c, s, "panelShop", &SceneOption::panelShop);
        linkObject(c, s, "panelPet", &SceneOption::panelPet);
        linkObject(c, s, "newShop", &SceneOption::newShop);
        linkObject(c, s, "newAdsChest", &SceneOption::newAdsChest);
    });
    engine::UiLayout::registerComponent("SceneNews", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneNews>();
        linkObject(c, s, "newsButtonIndicator", &SceneNews::newsButtonIndicator);
    });
    engine::UiLayout::registerComponent("PanelController",
                                        [](UiLoadContext& c) { c.object.addComponent<PanelController>(); });
    engine::UiLayout::registerComponent("HideOnPlay",
                                        [](UiLoadContext& c) { c.object.addComponent<HideOnPlay>(); });
    engine::UiLayout::registerComponent("SceneLoading", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneLoading>();
        s->SPEED = c.number("SPEED", s->SPEED);
        linkObject(c, s, "loader", &SceneLoading::loader);
    });
    engine::UiLayout::registerComponent("SceneLoadManager", [](UiLoadContext& c) {
        c.object.addComponent<SceneLoadManager>()->scenelist = words(c.text("scenelist"));
    });
}

void registerSettings() {
    engine::UiLayout::registerComponent("PanelSettings", [](UiLoadContext& c) {
        using P = PanelSettings;
        auto* p = c.object.addComponent<P>();
        linkControl(c, p, "sliderSound", &P::sliderSound, &engine::Slider::onValueChanged, &P::SliderSound);
        linkControl(c, p, "sliderMusic", &P::sliderMusic, &engine::Slider::onValueChanged, &P::SliderMusic);
        linkControl(c, p, "sliderSensitivity", &P::sliderSensitivity, &engine::Slider::onValueChanged,
                    &P::SliderSensitivity);
        linkControl(c, p, "sliderAutoDistance", &P::sliderAutoDistance, &engine::Slider::onValueChanged,
                    &P::SliderAutoDistance);
        linkControl(c, p, "dropdownQuality", &P::dropdownQuality, &engine::Dropdown::onValueChanged,
                    &P::DropdownQuality);
        linkControl(c, p, "toggleFog", &P::toggleFog, &engine::Toggle::onValueChanged, &P::ToggleFog);
        linkControl(c, p, "toggleAutoTarget", &P::toggleAutoTarget, &engine::Toggle::onValueChanged,
                    &P::ToggleAutoTarget);
        linkControl(c, p, "toggleAutoDistance", &P::toggleAutoDistance, &engine::Toggle::onValueChanged,
                    &P::ToggleAutoDistance);
        linkControl(c, p, "toggleFirstView", &P::toggleFirstView, &engine::Toggle::onValueChanged,
                    &P::ToggleFirstView);
        linkControl(c, p, "toggleCloud", &P::toggleCloud, &engine::Toggle::onValueChanged, &P::ToggleCloud);
        linkObject(c, p, "panelCloud", &P::panelCloud);
        linkRef(c, p, "teleportPrice", &P::teleportPrice);
        linkButton(c, p, "MoveToBed", &P::MoveToBed);
        linkButton(c, p, "SaveAndExit", &P::SaveAndExit);
        linkButton(c, p, "FollowVK", &P::FollowVK);
        linkButton(c, p, "FollowFB", &P::FollowFB);
        linkButton(c, p, "Feedback", &P::Feedback);
    });
}

void registerBackdrop() {
    engine::UiLayout::registerComponent("MainMenuDemo", [](UiLoadContext& c) {
        auto* d = c.object.addComponent<MainMenuDemo>();
        d->nessyTime = c.number("nessyTime", d->nessyTime);
        d->nessyHeight = c.number("nessyHeight", d->nessyHeight);
        d->nessyDelay = c.number("nessyDelay", d->nessyDelay);
        d->windTime = c.number("windTime", d->windTime);
        d->debugLoadUI = c.flag("debugLoadUI", d->debugLoadUI);
        linkObject(c, d, "nessy", &MainMenuDemo::nessy);
        engine::Ref<MainMenuDemo> ref(d);
        if (!c.links) return;
        for (const std::string& path : words(c.text("trees")))
            c.links->push_back({&c.object, path, [ref](engine::GameObject& o) {
                                    if (MainMenuDemo* self = ref.get()) self->trees.emplace_back(&o);
                                }});
    });
}

} // namespace

void RegisterFlowUiComponents() {
    registerMenuWindows();
    registerSceneRoots();
    registerSettings();
    registerBackdrop();
}
