#pragma once

/// Registers the player's interface components with the layout reader.
void RegisterPlayerUiComponents();
