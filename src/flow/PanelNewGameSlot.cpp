#include "flow/PanelNewGameSlot.h"

#include "flow/PanelNewGame.h"

void PanelNewGameSlot::HideSlot() {
    PanelMenuSlot::HideSlot();
    SetBtn(true);
}

void PanelNewGameSlot::ClickSlot() {
    // The caption shows the current file only; a game kept only in the backup still asks first.
    if (PanelNewGame* w = panelNewGame.get()) w->NewGame(id, !PanelNewGame::IsSlotUsed(id));
}
