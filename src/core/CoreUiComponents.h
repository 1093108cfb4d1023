#pragma once

/// Makes the core interface components (sounds, slot cells, grids, messages, tooltips and
/// animations) readable from layout files. Safe to call more than once; the app calls it before
/// any layout loads.
void RegisterCoreUiComponents();
