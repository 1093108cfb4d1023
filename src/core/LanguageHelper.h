#pragma once

#include "engine/app/SystemLanguage.h"

#include <string>

/// Names the device's language by its two-letter code.
class LanguageHelper {
public:
    /// The device language's code ("RU", "PL", ...); "EN" for English, for either written form of
    /// Chinese and for anything the table does not know.
    static std::string Get2LetterISOCodeFromSystemLanguage();
    static std::string Get2LetterISOCode(engine::SystemLanguage language);
};
