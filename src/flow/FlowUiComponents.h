#pragma once

/// Makes the game-flow components (menu windows, message boxes, scene roots, the island's
/// interface loader, the settings screen, the bed dialog and the menu backdrop) readable from
/// layout files.
void RegisterFlowUiComponents();
/// The main menu's promotion window and promotion button.
void RegisterCrossPromoUiComponents();
