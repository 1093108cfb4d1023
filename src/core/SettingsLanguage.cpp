/*
 * Fills a scrolling list with one row per language of the localization package and handles the
 * choice of a row. Start clones the template, gives each copy its package name and native label,
 * and lights the current one. A press then goes through the row's SetLanguage, which switches the
 * package and writes the choice to the settings store; rows find each other through their common
 * parent.
 */
#include "core/SettingsLanguage.h"

#include "core/LocalizationPackage.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

#include <utility>

std::string_view SettingsLanguage::NativeName(std::string_view packageName) {
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"German", "Deutsch"},      {"English", "English"},     {"Portugal", "Português"},
        {"Portuguese", "Português"}, {"Czech", "Čeština"},       {"Russian", "Русский"},
        {"Thai", "ภาษาไทย"},         {"French", "Français"},     {"Chinese", "中文"},
        {"Japanese", "日本語"},      {"Polish", "Polski"},       {"Korean", "한국어"},
        {"Spanish", "Español"},     {"Turkish", "Türkçe"},      {"Arabic", "اللغة العربية"},
        {"Italian", "Italiano"}};
    for (const auto& [package, native] : kNames)
        if (package == packageName)
            return native;
    // An unknown name comes back as a view of the caller's own characters, so the result must not
    // outlive the argument.
    return packageName;
}

void SettingsLanguageDrawable::Highlight(bool selected) {
    if (!highlight)
        return;
    highlight->setSprite(selected ? selectedSprite : noSelectedSprite);
    highlight->setColour(selected ? selectedSpriteColor : noSelectedSpriteColor);
}

void SettingsLanguageDrawable::SetLanguage() {
    // The loop clears this row too, which is why it is lit again at the end, once the language is
    // known to exist.
    if (engine::Transform* parent = transform().parent())
        for (engine::Transform* sibling : parent->children())
            if (auto* row = sibling->gameObject().getComponent<SettingsLanguageDrawable>()) {
                // Every row takes the pressed row's "not selected" look.
                if (row->highlight) {
                    row->highlight->setSprite(noSelectedSprite);
                    row->highlight->setColour(noSelectedSpriteColor);
                }
            }
    LocalizationPackage& package = LocalizationPackage::instance();
    if (!package.HasLanguage(systemName))
        return;
    package.SetCurrentLanguage(systemName);
    engine::Log::info("Set Language {}", systemName);
    engine().settings().setString("CurrentLanguage", package.CurrentLanguage());
    Highlight(true);
}

void SettingsLanguage::Start() {
    if (!LanguageItem || !ScrollContent)
        return;
    LocalizationPackage& package = LocalizationPackage::instance();
    for (const std::string& language : package.GetAllLanguages()) {
        engine::GameObject* copy = engine::UiLayout::instantiate(*LanguageItem, &ScrollContent->transform());
        if (!copy)
            continue;
        // The copy is switched on explicitly, so a template that is already inactive still yields
        // active rows.
        copy->setActive(true);
        auto* row = copy->getComponentInChildren<SettingsLanguageDrawable>(true);
        if (!row) {
            engine::Log::error("Failed to get SettingsLanguageDrawable Item");
            continue;
        }
        row->Highlight(language == package.CurrentLanguage());
        row->systemName = language;
        engine::Log::info("Added {}", language);
        if (row->name)
            row->name->setText(std::string(NativeName(language)));
    }
    // Hidden after the loop: the template is only a pattern and stands for no language itself.
    LanguageItem->setActive(false);
}
