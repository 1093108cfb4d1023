/*
 * Turns locale names found in environment variables into SystemLanguage values, and those values
 * into printable names. Detection hands one variable at a time to the locale parser and takes the
 * first that yields a known language. Both directions work from constant tables, so nothing is
 * kept between calls.
 */
#include "engine/app/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {

namespace {
// Indexed by the enum's numeric value, so the order must match SystemLanguage exactly, down to
// Unknown at 41 and Hungarian at 42. A name inserted or moved here alone shifts the names after
// it.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Icelandic", "Indonesian",
    "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian",
    "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian",
    "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown", "Hungarian"};

// ISO 639-1 codes of the locale names, to the engine's values.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},    {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},    {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},   {"et", SystemLanguage::Estonian},  {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},    {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},     {"he", SystemLanguage::Hebrew},    {"iw", SystemLanguage::Hebrew},
    {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},   {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},    {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},   {"th", SystemLanguage::Thai},      {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese}, {"hu", SystemLanguage::Hungarian},
};
} // namespace

std::string_view systemLanguageName(SystemLanguage language) {
    // A negative value becomes a huge unsigned number here, so the one upper bound check below
    // covers both ends.
    auto i = std::size_t(language);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

SystemLanguage systemLanguageFromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // Drops territory, encoding and modifier. The colon ends the first entry of a LANGUAGE
        // list, so "de:en" gives "de". "C" is lowered to "c", which matches no table row.
        if (c == '_' || c == '.' || c == '@' || c == '-' || c == ':')
            break;
        code.push_back(char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    if (code == "zh") {
        // Chinese needs the rest of the name to pick a script. The code is "zh", so two characters
        // are there and substr cannot throw. "zh_TW.UTF-8" leaves "_TW.UTF-8", which is
        // Traditional; "zh-Hans" leaves "-Hans", which is Simplified; a bare "zh" leaves nothing
        // and is plain Chinese.
        std::string_view rest = locale.substr(2);
        if (rest.starts_with("_TW") || rest.starts_with("_HK") || rest.starts_with("_MO") || rest.find("Hant") != std::string_view::npos)
            return SystemLanguage::ChineseTraditional;
        if (rest.starts_with("_CN") || rest.starts_with("_SG") || rest.find("Hans") != std::string_view::npos)
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    for (const auto& [c, language] : kCodes)
        if (c == code)
            return language;
    return SystemLanguage::Unknown;
}

SystemLanguage detectSystemLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) {
            SystemLanguage l = systemLanguageFromLocale(value);
            // A variable that is set but names no known language does not end the search: LC_ALL=C
            // with LANG=ru_RU.UTF-8 gives Russian.
            if (l != SystemLanguage::Unknown)
                return l;
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace engine
