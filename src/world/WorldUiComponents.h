#pragma once

/// Registers the world's interface components (the map windows, the building screen) with the
/// layout reader, and installs the building registry behind the hub.
void RegisterWorldUiComponents();
