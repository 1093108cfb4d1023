/*
 * Once the tab is enabled, swaps the game menu for the journal one frame later, and leaves the
 * menu alone if there is no quest button instance.
 */
#include "hud/QuestMenuTab.h"

#include "hud/MenuQuestContainer.h"
#include "hud/PanelOption.h"

#include "engine/app/Engine.h"
#include "engine/routines/RoutineScheduler.h"

void QuestMenuTab::OnEnable() {
    // After the menu's own tab switch has finished.
    engine().routines().invokeAfterFrames(
        this,
        [] {
            MenuQuestContainer* button = MenuQuestContainer::Instance();
            if (!button) return;
            if (PanelOption* menu = PanelOption::Instance(); menu && menu->IsOpen()) menu->HideForce();
            button->OpenWindow();
        },
        1);
}
