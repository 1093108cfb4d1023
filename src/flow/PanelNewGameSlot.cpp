#include "flow/PanelNewGameSlot.h"

#include "flow/PanelNewGame.h"

void PanelNewGameSlot::HideSlot() {
    PanelMenuSlot::HideSlot();
    SetBtn(true);
}

void PanelNewGameSlot::ClickSlot() {
    if (PanelNewGame* w = panelNewGame.get()) w->NewGame(id, !data.has_value());
}
