#pragma once

/// Makes the outside services' windows (the other-apps list, the share window, the menu's
/// banner, the consent text's hyperlinks) readable from layout files, and joins the share
/// window to the island's screenshot and the game's pause.
void RegisterOutsideServicesComponents();
