#pragma once

/// Makes the game-flow components (menu windows, message boxes, scene roots, the island's
/// interface loader, the settings screen and the menu backdrop) readable from layout files.
/// Safe to call more than once.
void RegisterFlowUiComponents();
