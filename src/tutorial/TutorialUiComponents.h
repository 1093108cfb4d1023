#pragma once

/// Makes the tutorial's components known to the interface layouts.
void RegisterTutorialUiComponents();
