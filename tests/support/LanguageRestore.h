#pragma once

#include "core/Localization.h"

/// Puts the process-wide language back when a test ends, with no table loaded, as a fresh run
/// starts: a test that chooses a language leaves neither it nor its table to the tests after it.
class LanguageRestore {
public:
    LanguageRestore() : m_lang(Localization::instance().Lang) {}
    ~LanguageRestore() {
        Localization::instance().Lang = m_lang;
        Localization::instance().Unload();
    }
    LanguageRestore(const LanguageRestore&) = delete;
    LanguageRestore& operator=(const LanguageRestore&) = delete;

private:
    Localization::LocalizationLanguage m_lang;
};
