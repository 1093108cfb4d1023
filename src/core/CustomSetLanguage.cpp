/*
 * Sets the shared text package's language once, in Awake, by one of two paths: automatic choice
 * from the settings and the device, or the fixed StartLanguage. Either way the language in force
 * is logged at the end.
 */
#include "core/CustomSetLanguage.h"

#include "core/LocalizationPackage.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"

void CustomSetLanguage::Awake() {
    LocalizationPackage& package = LocalizationPackage::instance();
    std::string device(engine::systemLanguageName(engine().systemLanguage()));
    if (_autoSelectLanguage) {
        std::string stored = engine().settings().getString("CurrentLanguage");
        // A stored name that the package lacks is passed over just like an empty one.
        if (!stored.empty() && package.HasLanguage(stored))
            package.SetCurrentLanguage(stored);
        else if (package.HasLanguage(device))
            package.SetCurrentLanguage(device);
        else
            package.SetCurrentLanguage("English");
        // The check is on the result, so a stored "Ukrainian" is replaced too.
        const std::string& now = package.CurrentLanguage();
        if (now == "Ukrainian" || now == "Belarusian")
            package.SetCurrentLanguage("Russian");
        if (package.CurrentLanguage().empty())
            package.SetCurrentLanguage("English");
    } else {
        // With automatic choice off, an unknown name changes nothing but the log.
        std::string name(engine::systemLanguageName(StartLanguage));
        if (package.HasLanguage(name))
            package.SetCurrentLanguage(name);
        else
            engine::Log::error("No Language: {}", name);
    }
    engine::Log::info("Start Language {}", package.CurrentLanguage());
}
