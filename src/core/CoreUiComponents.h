#pragma once

/// Makes the core interface components (sounds, slot cells, grids, messages, tooltips and
/// animations) readable from layout files.
void RegisterCoreUiComponents();
