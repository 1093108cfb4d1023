#include "economy/SceneOffer.h"

#include "economy/NewShopWindow.h"
#include "economy/OfferWindow.h"

void SceneOffer::ForwardToNewShop() {
    NewShopWindow* shop = NewShopWindow::Instance();
    if (!shop) return;
    // The packs take the screen: the offer window steps aside rather than staying open under them.
    if (PanelOfferBuy* offers = PanelOfferBuy::Instance()) offers->Hide();
    shop->OpenAt(NewShopTabEnum::FEATURED);
}
