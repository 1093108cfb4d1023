#pragma once

#include <string_view>

namespace engine {

/// The language the device is set to, as the engine names it.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Icelandic, Indonesian, Italian, Japanese,
    Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
    Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional,
    Unknown, Hungarian,
};

/// "Russian", "ChineseSimplified", ... ; "Unknown" for a value outside the list.
std::string_view systemLanguageName(SystemLanguage language);

/// The language of a POSIX locale name such as "ru_RU.UTF-8", "pt_BR" or "zh_TW"; Unknown when
/// the name says nothing ("C", "POSIX", empty).
SystemLanguage systemLanguageFromLocale(std::string_view locale);

/// The device's language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order).
SystemLanguage detectSystemLanguage();

} // namespace engine
