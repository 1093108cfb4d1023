#pragma once

/// Registers the world's interface components (the map windows) with the layout reader.
void RegisterWorldUiComponents();
