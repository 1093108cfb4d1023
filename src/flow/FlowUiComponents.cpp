/*
 * Teaches the layout loader how to build the components of the menus and scenes. Each registered
 * function runs when a layout uses its name: it adds the component, reads plain attributes at once
 * and ties it to other objects named by path. Such ties are queued as callbacks that run later
 * with the object found, so they hold a Ref and check it rather than trust a raw pointer.
 * RegisterFlowUiComponents must run before a layout that uses these names is loaded.
 */
#include "flow/FlowUiComponents.h"

#include "flow/HideOnPlay.h"
#include "flow/MainMenuDemo.h"
#include "flow/MainMenuWindowsManager.h"
#include "flow/MessageBox.h"
#include "flow/OutsideServicesComponents.h"
#include "flow/PanelController.h"
#include "flow/PanelLoad.h"
#include "flow/PanelLoadSlot.h"
#include "flow/PanelMenu.h"
#include "flow/PanelNewGame.h"
#include "flow/PanelNewGameSlot.h"
#include "flow/PanelSavePosition.h"
#include "flow/PanelSettings.h"
#include "flow/SceneLoadManager.h"
#include "flow/SceneLoading.h"
#include "flow/SceneMenu.h"
#include "flow/SceneNews.h"
#include "services/PanelRateUs.h"
#include "flow/SceneOther.h"
#include "flow/UiButton.h"

#include "core/SoundBank.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

#include <sstream>
#include <string>
#include <vector>

using engine::UiLoadContext;
using namespace engine::links;

namespace {

// A sound is optional: without the attribute the result is null and nothing is said, while a name
// the sound bank does not know gives null and a warning. Either way the component is still built.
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
        // Without a link queue the panel paths could not be resolved, so the list is left empty.
        if (!c.links) return;
        for (engine::xml::XmlElement n : c.node.children("Panel")) {
            // The callbacks keep a position, not a pointer, because later push_back calls can move
            // the entries in memory. The third Panel element gets index 2, and its links write to
            // PanelsList[2].
            const std::size_t index = m->PanelsList.size();
            MainMenuUiPanel p;
            p.IgnoreHidding = n.attribute("ignoreHidding").asBool(false);
            p.isMainPanel = n.attribute("main").asBool(false);
            // The entry goes in before its objects are known, which fixes the order of the list to
            // that of the elements. Its Panel is filled in when the link below runs.
            m->PanelsList.push_back(p);
            c.links->push_back(
                {&c.object, n.attribute("path").asString(), [ref, index](engine::GameObject& o) {
                     if (MainMenuWindowsManager* self = ref.get()) self->PanelsList[index].Panel = &o;
                 }});
            // Each path becomes a link of its own, so "A B" adds two objects to the same panel's
            // AdditionPanels.
            for (const std::string& path : words(n.attribute("additions").asString()))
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
}

// Registers the components that stand for whole scenes, together with the rating window and a few
// small helpers used beside them.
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
        linkObject(c, s, "panelOtherApps", &SceneOther::panelOtherApps);
        linkObject(c, s, "dailyRewardManager", &SceneOther::dailyRewardManager);
    });
    engine::UiLayout::registerComponent("PanelRateUs", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelRateUs>();
        // The RateButton attribute is read twice, here for the reference and below for the click,
        // so one path in the layout serves both.
        linkRef(c, p, "RateButton", &PanelRateUs::RateButton);
        linkRef(c, p, "StarsDescription", &PanelRateUs::StarsDescription);
        linkObject(c, p, "ThanksPanel", &PanelRateUs::ThanksPanel);
        linkButton(c, p, "RateButton", &PanelRateUs::RateButtonClick);
        linkButton(c, p, "Close", &PanelRateUs::HidePanel);
        // Star i's button (attribute "star" + i) picks i, 0 for one star; its "On" child is the lit star.
        static const char* const kStars[] = {"star0", "star1", "star2", "star3", "star4"};
        for (std::size_t i = 0; i < 5; ++i) {
            // A star the layout does not name is skipped, and its entry in stars keeps its initial
            // value.
            if (!c.has(kStars[i])) continue;
            engine::Ref<PanelRateUs> ref(p);
            // The index is captured by value, so each star keeps its own: the star2 button lights
            // stars[2] and reports 2, the third star.
            c.link(kStars[i], [ref, i](engine::GameObject& o) {
                PanelRateUs* self = ref.get();
                if (!self) return;
                // A star without an "On" child has no lit picture to switch, but its click is
                // still connected below.
                if (engine::Transform* on = o.transform().find("On")) self->stars[i] = &on->gameObject();
                if (auto* b = o.getComponent<engine::Button>())
                    b->onClick.addPersistentListener([ref, i] {
                        // The click can come long after loading, so it checks the panel again
                        // through its own copy of the Ref.
                        if (PanelRateUs* r = ref.get()) r->StarButtonClick(int(i));
                    });
            });
        }
    });
    engine::UiLayout::registerComponent("SceneNews", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneNews>();
        linkObject(c, s, "newsButtonIndicator", &SceneNews::newsButtonIndicator);
    });
    engine::UiLayout::registerComponent("PanelController", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelController>();
        // One attribute gives both the object, for the controller to hold, and its click.
        linkObject(c, p, "adminButton", &PanelController::adminButton);
        linkButton(c, p, "adminButton", &PanelController::AdminClick);
    });
    engine::UiLayout::registerComponent("HideOnPlay",
                                        [](UiLoadContext& c) { c.object.addComponent<HideOnPlay>(); });
    engine::UiLayout::registerComponent("SceneLoading", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneLoading>();
        // The value set in the class serves as the default, so a layout that leaves SPEED out
        // keeps it.
        s->SPEED = c.number("SPEED", s->SPEED);
        linkObject(c, s, "loader", &SceneLoading::loader);
    });
    engine::UiLayout::registerComponent("SceneLoadManager", [](UiLoadContext& c) {
        // The attribute holds several scene names in one string, which is split into the list.
        c.object.addComponent<SceneLoadManager>()->scenelist = words(c.text("scenelist"));
    });
}

void registerSettings() {
    engine::UiLayout::registerComponent("PanelSettings", [](UiLoadContext& c) {
        using P = PanelSettings;
        auto* p = c.object.addComponent<P>();
        // Each linkControl call names four things that belong together: the layout attribute, the
        // field that keeps the control, the control's change event and the method that handles it.
        // A new setting needs all four.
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
        // These are plain clicks with no control to remember, so only the method is tied to the
        // attribute.
        linkButton(c, p, "MoveToBed", &P::MoveToBed);
        linkButton(c, p, "SaveAndExit", &P::SaveAndExit);
        linkButton(c, p, "FollowVK", &P::FollowVK);
        linkButton(c, p, "FollowFB", &P::FollowFB);
        linkButton(c, p, "Feedback", &P::Feedback);
    });
}

// Reads the slot number and the texts every slot widget has.
template <class Slot> Slot* readSlot(UiLoadContext& c) {
    // Slot must derive from PanelMenuSlot. The function adds the concrete type, so one routine
    // serves the load and the new-game widgets alike.
    auto* s = c.object.addComponent<Slot>();
    // The number defaults to 0, so widgets for other slots must state theirs in the layout.
    s->id = c.integer("id", 0);
    // The fields below are members of the base class. Passing a base pointer makes the owner's
    // type agree with theirs when the link templates work out their arguments.
    PanelMenuSlot* base = s;
    linkObject(c, base, "panelLine", &PanelMenuSlot::panelLine);
    linkRef(c, base, "textSaveTime", &PanelMenuSlot::textSaveTime);
    linkRef(c, base, "textNotEnable", &PanelMenuSlot::textNotEnable);
    linkObject(c, base, "SlotTextContainer", &PanelMenuSlot::SlotTextContainer);
    // The widget's own button, read before it in the layout, taps the slot.
    engine::Ref<PanelMenuSlot> ref(s);
    // Looked up at once and not queued, so the button has to be on the object already. Without one
    // the widget is still built but does not react to taps through this path.
    if (auto* b = c.object.getComponent<engine::Button>())
        b->onClick.addPersistentListener([ref] {
            if (PanelMenuSlot* self = ref.get()) self->ClickSlot();
        });
    // Returned as the concrete type so that the caller can link the fields only that type has.
    return s;
}

// A window's list of slot widgets, by path.
template <class Owner> void linkSlots(UiLoadContext& c, Owner* owner) {
    // Owner needs a slots list that takes PanelMenuSlot pointers. Without a link queue the list is
    // left as it is.
    if (!c.links) return;
    engine::Ref<Owner> ref(owner);
    // Paths are queued in the order written. Each callback looks for the base type, so load and
    // new-game widgets are both found.
    for (const std::string& path : words(c.text("slots")))
        c.links->push_back({&c.object, path, [ref](engine::GameObject& o) {
                                if (Owner* self = ref.get())
                                    self->slots.emplace_back(o.getComponent<PanelMenuSlot>());
                            }});
}

// Registers the main menu and its two slot windows. The windows tie themselves to the menu's
// buttons through their openButton attributes, so the menu does not call them from here.
void registerMainMenu() {
    engine::UiLayout::registerComponent("PanelMenu", [](UiLoadContext& c) {
        using P = PanelMenu;
        auto* p = c.object.addComponent<P>();
        p->forcedShowButtons = c.flag("forcedShowButtons", false);
        linkObject(c, p, "NormalType", &P::NormalType);
        linkObject(c, p, "NormalLogo", &P::NormalLogo);
        linkRef(c, p, "panelNewGame", &P::panelNewGame);
        linkRef(c, p, "panelLoad", &P::panelLoad);
        linkRef(c, p, "btnNormalContinue", &P::btnNormalContinue);
        linkRef(c, p, "textNormalContinue", &P::textNormalContinue);
        linkRef(c, p, "btnNormalLoad", &P::btnNormalLoad);
        linkRef(c, p, "btnNewGame", &P::btnNewGame);
        linkObject(c, p, "yellowPanel", &P::yellowPanel);
        // The achievements and leaderboard attributes are used for a reference here and again for
        // the click below; each pair must keep the same name.
        linkRef(c, p, "btnAchievements", &P::btnAchievements);
        linkRef(c, p, "btnLeaderboards", &P::btnLeaderboards);
        linkButton(c, p, "btnAchievements", &P::BtnShowAchivmentUI);
        linkButton(c, p, "btnLeaderboards", &P::BtnShowLeaderboardUI);
        linkObject(c, p, "splashScreen", &P::splashScreen);
        linkButton(c, p, "Continue", &P::Continue);
        linkButton(c, p, "OtherGames", &P::OtherGames);
        linkButton(c, p, "FeedbackButtonClick", &P::FeedbackButtonClick);
    });
    engine::UiLayout::registerComponent("PanelLoad", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelLoad>();
        linkSlots(c, p);
        // The menu's Load button opens the window.
        linkButton(c, p, "openButton", &PanelLoad::Show);
        linkButton(c, p, "closeButton", &PanelLoad::Hide);
    });
    engine::UiLayout::registerComponent("PanelLoadSlot", [](UiLoadContext& c) {
        // The common part, including the tap on the widget, comes from readSlot; the lines after
        // it add what only a load slot has.
        auto* s = readSlot<PanelLoadSlot>(c);
        linkRef(c, s, "panelMenu", &PanelLoadSlot::panelMenu);
        linkObject(c, s, "btnCloudLoad", &PanelLoadSlot::btnCloudLoad);
        linkObject(c, s, "isLast", &PanelLoadSlot::isLast);
        // The cloud button has its own action, separate from the tap on the slot that readSlot
        // connects.
        linkButton(c, s, "btnCloudLoad", &PanelLoadSlot::LoadFromCloud);
    });
    engine::UiLayout::registerComponent("PanelNewGameSlot", [](UiLoadContext& c) {
        // Adds only the way back to the new-game window to what readSlot has already set up.
        auto* s = readSlot<PanelNewGameSlot>(c);
        linkRef(c, s, "panelNewGame", &PanelNewGameSlot::panelNewGame);
    });
    engine::UiLayout::registerComponent("PanelNewGame", [](UiLoadContext& c) {
        using P = PanelNewGame;
        auto* p = c.object.addComponent<P>();
        // Fills the window's list of slots first; the rest ties the window to the menu and to its
        // inner windows.
        linkSlots(c, p);
        linkRef(c, p, "panelMenu", &P::panelMenu);
        linkObject(c, p, "panelCloudSave", &P::panelCloudSave);
        linkObject(c, p, "panelAccept", &P::panelAccept);
        linkObject(c, p, "TutorialWindow", &P::TutorialWindow);
        linkObject(c, p, "DiffWindow", &P::DiffWindow);
        // The controls of the menu and of the inner windows.
        linkButton(c, p, "openButton", &P::OnNewGameClick);
        linkButton(c, p, "closeButton", &P::Close);
        linkButton(c, p, "acceptButton", &P::AcceptOverwrite);
        linkButton(c, p, "declineButton", &P::DeclineOverwrite);
        linkButton(c, p, "cloudButton", &P::CloudSaveShow);
        linkButton(c, p, "difficultyButton", &P::DiffWindowShow);
        // Either answer closes the cloud window before the next one opens.
        linkButton(c, p, "useCloudButton", &P::CloudSaveHide);
        // One button gets two handlers, which run in the order they are linked, so the pair must
        // not be swapped.
        linkButton(c, p, "useCloudButton", &P::UseCloudYes);
        linkButton(c, p, "noCloudButton", &P::CloudSaveHide);
        linkButton(c, p, "noCloudButton", &P::UseCloudNo);
        linkButton(c, p, "easyButton", &P::SetDifficultEasy);
        linkButton(c, p, "hardButton", &P::SetDifficultHard);
        // The difficulty window and the tutorial window share this handler, so a change to
        // SetDifficultClose affects both close buttons.
        linkButton(c, p, "difficultCloseButton", &P::SetDifficultClose);
        linkButton(c, p, "yesTutorialButton", &P::YesTutorial);
        linkButton(c, p, "noTutorialButton", &P::NoTutorial);
        linkButton(c, p, "tutorialCloseButton", &P::SetDifficultClose);
    });
}

// Needs no fields from the layout: the dialog's two buttons call its methods directly.
void registerBedDialog() {
    engine::UiLayout::registerComponent("PanelSavePosition", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelSavePosition>();
        linkButton(c, p, "saveButton", &PanelSavePosition::SaveClick);
        linkButton(c, p, "closeButton", &PanelSavePosition::CloseClick);
    });
}

void registerBackdrop() {
    engine::UiLayout::registerComponent("MainMenuDemo", [](UiLoadContext& c) {
        auto* d = c.object.addComponent<MainMenuDemo>();
        // Each setting passes its current value as the default, so the numbers set in the class
        // hold unless the layout overrides them.
        d->nessyTime = c.number("nessyTime", d->nessyTime);
        d->nessyHeight = c.number("nessyHeight", d->nessyHeight);
        d->nessyDelay = c.number("nessyDelay", d->nessyDelay);
        d->windTime = c.number("windTime", d->windTime);
        d->debugLoadUI = c.flag("debugLoadUI", d->debugLoadUI);
        linkObject(c, d, "nessy", &MainMenuDemo::nessy);
        engine::Ref<MainMenuDemo> ref(d);
        // Only the tree list needs the queue directly, so everything else has to be read before
        // this return.
        if (!c.links) return;
        for (const std::string& path : words(c.text("trees")))
            c.links->push_back({&c.object, path, [ref](engine::GameObject& o) {
                                    // Trees are added one by one as their links run; if the
                                    // backdrop is gone by then, the object is ignored.
                                    if (MainMenuDemo* self = ref.get()) self->trees.emplace_back(&o);
                                }});
    });
}

} // namespace

// The helpers above are private to this source, so a new one takes effect only when it is called
// from here. The last two calls bring in components registered elsewhere, which makes this the
// single call a program needs for all of these.
void RegisterFlowUiComponents() {
    registerMenuWindows();
    registerSceneRoots();
    registerSettings();
    registerMainMenu();
    registerBedDialog();
    registerBackdrop();
    RegisterCrossPromoUiComponents();
    RegisterOutsideServicesComponents();
}
