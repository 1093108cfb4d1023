/*
 * Swaps the game menu for a full-screen window when a tab's page is enabled. OnEnable defers
 * open() by one frame, and open() picks the window by the string that the layout loader stored in
 * the component.
 */
#include "game/MenuWindowTab.h"

#include "economy/EconomyServices.h"
#include "economy/GachaWindows.h"
#include "economy/OfferWindow.h"
#include "hud/PanelOption.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLoadContext.h"

void MenuWindowTab::OnEnable() {
    // Not while the menu is still switching its pages: on the next frame.
    engine().routines().invokeAfterFrames(this, [this] { open(); }, 1);
}

void MenuWindowTab::open() {
    // The page may have been hidden during the frame of waiting.
    if (!gameObject().activeInHierarchy()) return;
    if (window == "Offers") {
        const EconomyServices* s = EconomyServices::Existing();
        PanelOfferBuy* offers = PanelOfferBuy::Instance();
        // Checked before the menu hides, so a refusal leaves the page on screen.
        if (!s || !offers || !s->offers.HasOffers() || !s->offers.HasNetworkTime()) return;
        if (PanelOption* menu = PanelOption::Instance()) menu->Hide();
        offers->Show("");
        return;
    }
    // Every value other than "Offers" ends up here.
    PanelRoulette* gacha = PanelRoulette::Instance();
    if (!gacha) return;
    if (PanelOption* menu = PanelOption::Instance()) menu->Hide();
    gacha->Show();
}

void RegisterMenuWindowTabs() {
    engine::UiLayout::registerComponent("MenuWindowTab", [](engine::UiLoadContext& c) {
        c.object.addComponent<MenuWindowTab>()->window = std::string(c.text("window"));
    });
}
