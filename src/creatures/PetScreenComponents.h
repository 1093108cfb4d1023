#pragma once

/// The layout components of the pet screen (the list, its rows, the detail pane with its cost
/// line, colour cells and countdown, the facts window) and of the pet's HUD controls.
void RegisterPetScreenComponents();
