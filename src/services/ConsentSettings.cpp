#include "services/ConsentSettings.h"

#include "engine/app/Engine.h"
#include "engine/settings/SettingsStore.h"

bool Pelk::GDPR::Settings::ConsentIsSelect() {
    engine::Engine* e = engine::Engine::current();
    return e && e->settings().getInt("GDPR_SETTINGS_FIRST", 0) == 1;
}
