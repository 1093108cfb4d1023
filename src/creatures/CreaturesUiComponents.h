#pragma once

/// The creatures' layout components: the riding panel of the HUD.
void RegisterCreaturesUiComponents();
