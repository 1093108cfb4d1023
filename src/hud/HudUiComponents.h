#pragma once

/// Makes the island HUD's components readable from layout files.
void RegisterHudUiComponents();
