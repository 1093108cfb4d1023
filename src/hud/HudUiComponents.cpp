/*
 * Teaches the UI layout loader to build the island HUD: for a component name it registers a
 * function that adds the component to the loaded object, reads its numbers and texts, and links
 * its attributes to other objects and to click or press handlers. RegisterHudUiComponents is the
 * way in and calls the grouped helpers above it, so it has to run before a layout that uses these
 * names is loaded. Handlers made here hold their owner through a Ref and check it when they fire.
 * Attribute names are the contract with the layout files, and some differ from the member or
 * method they lead to.
 */
#include "hud/HudUiComponents.h"

#include "hud/HudPress.h"
#include "hud/JoystickController.h"
#include "hud/NewsUiComponents.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelJoystick.h"
#include "hud/MapViews.h"
#include "hud/PanelMap.h"
#include "hud/PanelOption.h"
#include "hud/PanelUnderwater.h"
#include "hud/SceneController.h"
#include "hud/PanelSliderMenu.h"
#include "hud/SceneOption.h"
#include "hud/SlidersController.h"
#include "hud/UIIndicator.h"

#include "base/PlayerPets.h"
#include "flow/PanelController.h"
#include "flow/PanelSavePosition.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

#include <string>

using engine::UiLoadContext;
using namespace engine::links;

namespace {

// Routes presses and releases of the widget named by an attribute to methods of the owner. This
// complements linkButton, which delivers whole clicks, and the two can be used on one widget, as
// for btnAction and btnJump. Either handler may be null.
template <class Owner>
void linkPress(UiLoadContext& c, Owner* owner, const char* attribute,
               std::function<void(Owner&, glm::vec2)> down, std::function<void(Owner&)> up) {
    // A layout may leave the widget out; the component then simply gets no presses from it.
    if (!c.has(attribute)) return;
    // The widget can outlive the owner, so the handlers keep a Ref and look the owner up again at
    // the moment of the press, doing nothing when it is gone.
    engine::Ref<Owner> ref(owner);
    c.link(attribute, [ref, down, up](engine::GameObject& o) {
        // One HudPress per widget is reused, and it has room for one press and one release
        // handler. If two owners link the same widget, the later link replaces the handlers of the
        // earlier one.
        auto* press = o.getComponent<HudPress>();
        if (!press) press = o.addComponent<HudPress>();
        if (down)
            press->down = [ref, down](glm::vec2 p) {
                if (Owner* self = ref.get()) down(*self, p);
            };
        // A null handler leaves its slot untouched rather than clearing it, so a release handler
        // set by another link survives.
        if (up)
            press->up = [ref, up] {
                if (Owner* self = ref.get()) up(*self);
            };
    });
}

/// A list of objects named by their paths, separated by spaces.
template <class Owner>
void linkList(UiLoadContext& c, Owner* owner, const char* attribute,
              std::vector<engine::Ref<engine::GameObject>> Owner::*member) {
    // One attribute carries several paths here, so a pending link is built per path instead of
    // calling c.link, which takes an attribute. "a b" gives two links that append one object
    // apiece to the list; an empty text gives none, and the list stays as it was.
    for (const std::string& path : words(c.text(attribute))) {
        engine::Ref<Owner> ref(owner);
        UiLoadContext::PendingLink link{&c.object, path, [ref, member](engine::GameObject& o) {
                                            // Objects are appended as their links are resolved, so
                                            // the list may still be short or empty while the
                                            // layout is loading.
                                            if (Owner* self = ref.get()) (self->*member).emplace_back(&o);
                                        }};
        // Without a list of pending links in the context, the link is dropped and the member gets
        // no entry for that path.
        if (c.links) c.links->push_back(std::move(link));
    }
}

void registerInteraction() {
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
        linkButton(c, s, "closeButton", &SceneOption::CloseGameMenu);
    });
    engine::UiLayout::registerComponent("PanelInteraction", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelInteraction>();
        linkRef(c, p, "btnAction", &PanelInteraction::btnAction);
        linkRef(c, p, "imgAction", &PanelInteraction::imgAction);
        linkRef(c, p, "imgActionCD", &PanelInteraction::imgActionCD);
        // The action button is linked three ways: as a reference on the panel, as a click, and
        // below as press and release. DesktopControls calls the same three methods for its action
        // key, so a change to one of them reaches both kinds of input.
        linkButton(c, p, "btnAction", &PanelInteraction::BtnActionClick);
        linkPress<PanelInteraction>(
            c, p, "btnAction", [](PanelInteraction& s, glm::vec2) { s.BtnActionDown(); },
            [](PanelInteraction& s) { s.BtnActionUp(); });
        // The up and down buttons start different moves but share BtnMovePointerUp, which is not
        // told which of the two was let go.
        linkPress<PanelInteraction>(
            c, p, "btnUp", [](PanelInteraction& s, glm::vec2) { s.BtnMoveUpPointerDown(); },
            [](PanelInteraction& s) { s.BtnMovePointerUp(); });
        linkPress<PanelInteraction>(
            c, p, "btnDown", [](PanelInteraction& s, glm::vec2) { s.BtnMoveDownPointerDown(); },
            [](PanelInteraction& s) { s.BtnMovePointerUp(); });
        // The touch layer: a tap on the world targets or acts; on the pet's back it picks the
        // pet's target instead.
        linkPress<PanelInteraction>(
            c, p, "touchLayer",
            [](PanelInteraction& s, glm::vec2 at) {
                // Riding is checked at the tap, not at load, so mounting changes what a tap means
                // without linking anew. While riding, isShow is not consulted; on foot, a tap with
                // isShow false is ignored.
                if (PlayerPets::Current().isRiding())
                    PlayerPets::Current().RideTap(at);
                else if (s.isShow)
                    s.OnPointerDown(at);
            },
            nullptr);
        linkList(c, p, "swimmingActive", &PanelInteraction::SwimmingActive);
        // The attribute is spelled differently from the member. Layout files depend on the
        // attribute's spelling alone, so the member can be renamed without touching them.
        linkList(c, p, "groundActive", &PanelInteraction::GroundAvtive);
    });
}

void registerJoystick() {
    engine::UiLayout::registerComponent("JoystickController", [](UiLoadContext& c) {
        auto* j = c.object.addComponent<JoystickController>();
        linkRef(c, j, "goAim", &JoystickController::goAim);
        linkRef(c, j, "speedEnabled", &JoystickController::speedEnabled);
        linkList(c, j, "BtnMove", &JoystickController::BtnMove);
        // A tap on the jump button reaches the click handler as well as the press and release
        // handlers below, so JoystickController has to cope with all three for one tap.
        linkButton(c, j, "btnJump", &JoystickController::JumpButtonClick);
        linkPress<JoystickController>(
            c, j, "btnJump", [](JoystickController& s, glm::vec2) { s.JumpButtonDown(); },
            [](JoystickController& s) { s.JumpButtonUp(); });
        linkButton(c, j, "btnRun", &JoystickController::SpeedButtonSwith);
        linkButton(c, j, "btnView", &JoystickController::SwitchAnimator);
    });
    engine::UiLayout::registerComponent("PanelUnderwater", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelUnderwater>();
        // The member's current value is the fallback, so a layout without this attribute keeps the
        // default set in the class. The same pattern is used for sliderHight and mapLenght.
        p->UnderwaterDarkAlpha = c.number("UnderwaterDarkAlpha", p->UnderwaterDarkAlpha);
        linkRef(c, p, "DarkPanel", &PanelUnderwater::DarkPanel);
        linkRef(c, p, "UnderwaterEffect", &PanelUnderwater::UnderwaterEffect);
        linkRef(c, p, "OxygenHungryPanel", &PanelUnderwater::OxygenHungryPanel);
        linkRef(c, p, "OxygenSlider", &PanelUnderwater::OxygenSlider);
    });
    engine::UiLayout::registerComponent("PanelJoystick", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelJoystick>();
        linkRef(c, p, "basejoystick", &PanelJoystick::basejoystick);
        linkRef(c, p, "knob", &PanelJoystick::knob);
    });
}

void registerSliders() {
    engine::UiLayout::registerComponent("SlidersController", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SlidersController>();
        s->sliderHight = c.number("sliderHight", s->sliderHight);
        linkRef(c, s, "HPBar", &SlidersController::HPBar);
        linkRef(c, s, "HPBarUnder", &SlidersController::HPBarUnder);
        linkRef(c, s, "FoodBar", &SlidersController::FoodBar);
        linkRef(c, s, "petHPBar", &SlidersController::petHPBar);
        linkRef(c, s, "HPAddButton", &SlidersController::HPAddButton);
        linkRef(c, s, "FoodAddButton", &SlidersController::FoodAddButton);
        linkRef(c, s, "petHPAddButton", &SlidersController::petHPAddButton);
        linkRef(c, s, "petHPPad", &SlidersController::petHPPad);
        linkRef(c, s, "panelAddStat", &SlidersController::panelAddStat);
        linkRef(c, s, "panelBtnAboveSlider", &SlidersController::panelBtnAboveSlider);
        linkRef(c, s, "buttonAds", &SlidersController::buttonAds);
        linkRef(c, s, "buttonBuy", &SlidersController::buttonBuy);
        linkRef(c, s, "priceLabel", &SlidersController::priceLabel);
        linkRef(c, s, "labelWatch", &SlidersController::labelWatch);
        // HPAddButton, FoodAddButton and petHPAddButton were already linked as references above;
        // here the same attributes get their clicks. Renaming one in a layout therefore loses both
        // the reference and the click.
        linkButton(c, s, "HPAddButton", &SlidersController::AddHPButton);
        linkButton(c, s, "FoodAddButton", &SlidersController::AddFoodButton);
        linkButton(c, s, "petHPAddButton", &SlidersController::AddPetHPButton);
        // A copy of the bars outside the HUD hands what it cannot do to the HUD's copy.
        linkButton(c, s, "HPAddButtonForwarder", &SlidersController::AddHPButtonForwarder);
        linkButton(c, s, "FoodAddButtonForwarder", &SlidersController::AddFoodButtonForwarder);
        linkButton(c, s, "petHPAddButtonForwarder", &SlidersController::AddPetHPButtonForwarder);
        // The three answers to the refill offer. Names do not line up here: the ads button is the
        // Yes, the close button is the No, and buying has a method of its own.
        linkButton(c, s, "buttonAds", &SlidersController::BtnAddStatYes);
        linkButton(c, s, "buttonBuy", &SlidersController::BtnBuyRefill);
        linkButton(c, s, "closeButton", &SlidersController::BtnAddStatNo);
    });
    engine::UiLayout::registerComponent("TargetHP", [](UiLoadContext& c) {
        auto* t = c.object.addComponent<TargetHP>();
        linkRef(c, t, "sliderHP", &TargetHP::sliderHP);
        linkRef(c, t, "textName", &TargetHP::textName);
        linkRef(c, t, "barImage", &TargetHP::barImage);
        linkRef(c, t, "panel", &TargetHP::panel);
    });
}

// The position in this list is the tab's index in PanelOption's toggle, label and panel arrays:
// "Craft" is 2 and "Map" is 5. Changing the order moves widgets to other indices. registerMenu
// reads entries 0 to kTabs - 1, so there must be at least kTabs names.
constexpr const char* kTabNames[] = {"Player",   "Bag", "Craft",   "Task", "Shop",  "Map",
                                     "Settings", "Pet", "Catalog", "Eggs", "Offers"};

void registerMenu() {
    engine::UiLayout::registerComponent("PanelOption", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<PanelOption>();
        // The tabs' toggles, labels and panels by tab name: "toggleBag", "textBag", "panelBag".
        for (int i = 0; i < PanelOption::kTabs; ++i) {
            const std::string name = kTabNames[i];
            engine::Ref<PanelOption> ref(m);
            // Builds the attribute from a prefix and the tab's name, so "panel" at index 5 becomes
            // "panelMap". It captures the loop's locals by reference, which is fine because it is
            // called within the same pass of the loop.
            auto link = [&](const std::string& attribute, auto apply) {
                const std::string key = attribute + name;
                // Tabs are optional piece by piece: a missing attribute leaves that one array
                // entry as it was.
                if (!c.has(key.c_str())) return;
                // This callback may run after the loop has ended, so it takes copies of ref and
                // apply, and apply in turn holds its own copy of the index.
                c.link(key.c_str(), [ref, apply](engine::GameObject& o) {
                    if (PanelOption* self = ref.get()) apply(*self, o);
                });
            };
            // The toggle is stored as the component found on the object, while label and panel are
            // stored as the objects themselves. An object without a Toggle leaves the entry empty.
            link("toggle", [i](PanelOption& s, engine::GameObject& o) {
                s.toggleGroup[i] = o.getComponent<engine::Toggle>();
            });
            link("text", [i](PanelOption& s, engine::GameObject& o) { s.toggleTextGroup[i] = &o; });
            link("panel", [i](PanelOption& s, engine::GameObject& o) { s.panelGroup[i] = &o; });
        }
        linkRef(c, m, "CloseButton", &PanelOption::CloseButton);
        linkButton(c, m, "CloseButton", &PanelOption::Hide);
        linkButton(c, m, "Leaderboards", &PanelOption::BtnShowLeaderboardUI);
        linkButton(c, m, "Achievements", &PanelOption::BtnShowAchivmentUI);
    });
    engine::UiLayout::registerComponent("GameProgress", [](UiLoadContext& c) {
        auto* g = c.object.addComponent<GameProgress>();
        linkButton(c, g, "closeButton", &GameProgress::Close);
    });
}

// Links what the island map and the global map have in common. Both are passed as their MapWindow
// base, so an attribute added here becomes available to both layouts.
void linkMapWindow(UiLoadContext& c, MapWindow* w) {
    linkRef(c, w, "MapPlayer", &MapWindow::MapPlayer);
    linkRef(c, w, "Grave", &MapWindow::Grave);
    linkRef(c, w, "Bed", &MapWindow::Bed);
    linkObject(c, w, "Fireplace", &MapWindow::Fireplace);
    linkRef(c, w, "Content", &MapWindow::Content);
    // Stores the slider in Zoom and also subscribes ZoomValueChange to its value, so a moved
    // slider reaches the window without being polled.
    linkControl(c, w, "Zoom", &MapWindow::Zoom, &engine::Slider::onValueChanged, &MapWindow::ZoomValueChange);
    linkButton(c, w, "closeButton", &MapWindow::Close);
    w->mapLenght = c.number("mapLenght", w->mapLenght);
}

} // namespace

// Run this once at startup, before the HUD's layouts are loaded. The map, scene and slide-menu
// components are registered directly, the rest through the helpers.
void RegisterHudUiComponents() {
    engine::UiLayout::registerComponent("PanelMap", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<PanelMap>();
        linkMapWindow(c, m);
        linkRef(c, m, "mapPanel", &PanelMap::mapPanel);
        // Makes this component the shared island map. The global map registered next has no such
        // step, so it does not take this place.
        PanelMap::SetInstance(m);
    });
    engine::UiLayout::registerComponent("PanelGlobalMap", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<PanelGlobalMap>();
        linkMapWindow(c, m);
        linkRef(c, m, "mainMapPanel", &PanelGlobalMap::mainMapPanel);
        linkRef(c, m, "otherMapPanel", &PanelGlobalMap::otherMapPanel);
    });
    engine::UiLayout::registerComponent("MapViews", [](UiLoadContext& c) {
        auto* v = c.object.addComponent<MapViews>();
        linkObject(c, v, "islandView", &MapViews::islandView);
        linkObject(c, v, "worldView", &MapViews::worldView);
        linkRef(c, v, "islandTab", &MapViews::islandTab);
        linkRef(c, v, "worldTab", &MapViews::worldTab);
        // The tabs serve twice: as references on MapViews and as the buttons that call ShowIsland
        // and ShowWorld.
        linkButton(c, v, "islandTab", &MapViews::ShowIsland);
        linkButton(c, v, "worldTab", &MapViews::ShowWorld);
    });
    // A button that opens and closes the island map.
    engine::UiLayout::registerComponent("MapButton", [](UiLoadContext& c) {
        // Adds no component of its own but extends a Button already on the object, so the Button
        // has to be created before this runs; otherwise no listener is attached. The listener
        // captures nothing and calls a static method, so it needs no Ref.
        if (auto* b = c.object.getComponent<engine::Button>())
            b->onClick.addPersistentListener([] { MapWindow::Toggle(); });
    });
    engine::UiLayout::registerComponent("SceneController", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneController>();
        linkRef(c, s, "panelController", &SceneController::panelController);
        linkRef(c, s, "panelSavePosition", &SceneController::panelSavePosition);
        linkRef(c, s, "panelInteraction", &SceneController::panelInteraction);
        linkRef(c, s, "PanelSliders", &SceneController::PanelSliders);
        linkRef(c, s, "uiMarkerRoot", &SceneController::uiMarkerRoot);
        linkRef(c, s, "adsChestIcon", &SceneController::adsChestIcon);
        linkRef(c, s, "bloodScreenTexture", &SceneController::bloodScreenTexture);
        linkRef(c, s, "btnShop", &SceneController::btnShop);
        linkRef(c, s, "btnRoulette", &SceneController::btnRoulette);
        linkRef(c, s, "btnAdsChest", &SceneController::btnAdsChest);
        linkRef(c, s, "btnNews", &SceneController::btnNews);
        linkRef(c, s, "NewsButtonIndicator", &SceneController::NewsButtonIndicator);
        linkRef(c, s, "UnderwaterPanel", &SceneController::UnderwaterPanel);
        // The menu, bag, craft, pet and share buttons are linked for their clicks alone. The shop,
        // roulette, chest and news buttons were also stored as references above, so the controller
        // can reach those widgets later.
        linkButton(c, s, "menuButton", &SceneController::OpenGameMenu);
        linkButton(c, s, "bagButton", &SceneController::OpenInventory);
        linkButton(c, s, "craftButton", &SceneController::OpenCraft);
        linkButton(c, s, "petButton", &SceneController::OpenPet);
        linkButton(c, s, "btnShop", &SceneController::OpenNewShop);
        linkButton(c, s, "btnRoulette", &SceneController::OpenRouletteEgg);
        linkButton(c, s, "btnAdsChest", &SceneController::OpenNewAdsChest);
        linkButton(c, s, "btnNews", &SceneController::ShowNewsPanel);
        linkButton(c, s, "btnShare", &SceneController::TakeScreenShot);
    });
    engine::UiLayout::registerComponent("PanelSliderMenu", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<PanelSliderMenu>();
        linkRef(c, m, "imgBtn", &PanelSliderMenu::imgBtn);
        linkObject(c, m, "Items", &PanelSliderMenu::Items);
        linkObject(c, m, "Button", &PanelSliderMenu::Button);
        // The fallback is the member itself, so the text is copied into a new string before it is
        // assigned. An absent attribute thus keeps the sprite name set in the class.
        m->spriteOpen = std::string(c.text("spriteOpen", m->spriteOpen));
        m->spriteClose = std::string(c.text("spriteClose", m->spriteClose));
        linkButton(c, m, "Button", &PanelSliderMenu::BtnClick);
        linkButton(c, m, "Map", &PanelSliderMenu::OpenMap);
        linkButton(c, m, "Shop", &PanelSliderMenu::OpenShop);
        linkButton(c, m, "Character", &PanelSliderMenu::OpenCharacter);
        linkButton(c, m, "Pet", &PanelSliderMenu::OpenPet);
        linkButton(c, m, "Craft", &PanelSliderMenu::OpenCraft);
        linkButton(c, m, "Inventory", &PanelSliderMenu::OpenInventory);
        linkButton(c, m, "Settings", &PanelSliderMenu::OpenSettings);
    });
    engine::UiLayout::registerComponent("UIIndicator", [](UiLoadContext& c) {
        auto* u = c.object.addComponent<UIIndicator>();
        // Falls back to 0, not to the member's initial value as the other numbers here do, so a
        // default set in UIIndicator would be overwritten.
        u->offsetY = c.number("offsetY", 0);
        linkRef(c, u, "timerText", &UIIndicator::timerText);
    });
    // These four helpers register different names and do not depend on one another, so their order
    // is free.
    registerInteraction();
    registerJoystick();
    registerSliders();
    registerMenu();
    RegisterNewsUiComponents();
}
