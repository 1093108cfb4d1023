/*
 * Maps the choice to one stored string: anything but "none" reads as on, as does having no engine,
 * when writes are dropped.
 */
#include "services/AdsSettings.h"

#include "engine/app/Engine.h"
#include "engine/settings/SettingsStore.h"

namespace {
constexpr const char* kKey = "AdsProvider";
}

bool AdsSettings::HouseAds() {
    engine::Engine* e = engine::Engine::current();
    return !e || e->settings().getString(kKey, "house") != "none";
}

void AdsSettings::HouseAds(bool on) {
    if (engine::Engine* e = engine::Engine::current()) e->settings().setString(kKey, on ? "house" : "none");
}
