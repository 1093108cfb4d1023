/*
 * Forwards the main menu's questions to the wallet, slot and promotion classes.
 */
#include "game/GameMenuServices.h"

#include "base/CurrentSlot.h"
#include "items/Balance.h"
#include "services/CrossPromoManager.h"

bool GameMenuServices::NoAds() {
    return Balance::noAds();
}

int GameMenuServices::CurrentSlot() {
    // Name lookup before :: ignores functions, so this means the class and not this method.
    return CurrentSlot::Get();
}

void GameMenuServices::ShowCrossPromo() {
    if (auto* window = Lumoret::CrossPromo::CrossPromoManager::Instance()) window->Show();
}
