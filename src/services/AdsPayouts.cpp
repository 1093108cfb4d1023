/*
 * Turns a placement name into its reward by looking it up in a fixed table.
 */
#include "services/AdsPayouts.h"

void AdsPayouts::Pay(std::string_view placement) {
    if (placement.empty()) return;
    const std::pair<std::string_view, std::function<void()>*> fixed[] = {
        {"Add_HP", &addHp},       {"Add_Food", &addFood},
        {"Add_Dino_HP", &addDinoHp}, {"Resurrect", &resurrect},
        {"ParachuteRewardVideo", &adsChest},
    };
    for (const auto& [name, pay] : fixed)
        if (placement == name) {
            // A fixed name ends the search even when its payout is unset, so it never falls
            // through to offer.
            if (*pay) (*pay)();
            return;
        }
    if (offer) offer(std::string(placement));
}
