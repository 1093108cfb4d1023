#pragma once

#include "flow/PanelMenuSlot.h"

class PanelNewGame;

/// A slot of the new-game window: any slot can be chosen, a used one after a confirmation.
class PanelNewGameSlot : public PanelMenuSlot {
public:
    engine::Ref<PanelNewGame> panelNewGame;

    void HideSlot() override;
    void ClickSlot() override;
};
