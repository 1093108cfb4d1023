/*
 * Sells the player a bag cell: the panel shows the current price, enables the buy button only when
 * there is gold enough, and after a purchase stays open with a refreshed price.
 */
#include "hud/PanelInventortBuyCell.h"

#include "core/ClickSound.h"
#include "items/Balance.h"
#include "items/ItemScreenActions.h"
#include "hud/PanelInventory.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"

#include <string>

void PanelInventortBuyCell::Show() {
    if (btnAddCoin) btnAddCoin->setActive(true);
    gameObject().setActive(true);
    UpdateData();
}

void PanelInventortBuyCell::UpdateData() {
    const int price = MyPlayer::instance().bag.cost();
    if (engine::Button* b = buyBtn.get()) b->setInteractable(Balance::golds() >= float(price));
    if (engine::Text* t = textCost.get()) t->setText(std::to_string(price));
}

void PanelInventortBuyCell::Hide() {
    gameObject().setActive(false);
}

void PanelInventortBuyCell::CloseButton() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
    Hide();
}

void PanelInventortBuyCell::BtnBuy() {
    if (!MyPlayer::instance().bag.BuyBag()) return;
    // A negative page redraws the current one, so the added cell appears without moving the player
    // to another page.
    if (PanelInventory* inv = panelInventory.get()) inv->ShowPage(-1);
    PlayerSounds::Current().BuyItem();
    UpdateData();
}

void PanelInventortBuyCell::AddCoin() {
    ItemScreenActions::Current().OpenCoinShop();
    Hide();
}
