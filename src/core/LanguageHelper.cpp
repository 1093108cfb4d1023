/*
 * Maps the engine's language value to an upper-case two-letter code through one switch, and finds
 * the device's language for callers that have none. Localization::SetLanguage uses the result when
 * it is given an empty code, then picks a text table column from it.
 */
#include "core/LanguageHelper.h"

#include "engine/app/Engine.h"

using engine::SystemLanguage;

// Keep the codes in upper case: Localization compares "BY" and "UK" exactly before its case-blind
// search, so a lower-case "uk" would end in English rather than Russian.
std::string LanguageHelper::Get2LetterISOCode(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Afrikaans: return "AF";
    case SystemLanguage::Arabic: return "AR";
    case SystemLanguage::Basque: return "EU";
    // Localization::SetLanguage looks for exactly this code to give Belarusian players the Russian
    // texts, so the two places must change together.
    case SystemLanguage::Belarusian: return "BY";
    case SystemLanguage::Bulgarian: return "BG";
    case SystemLanguage::Catalan: return "CA";
    case SystemLanguage::Chinese: return "ZH";
    case SystemLanguage::Czech: return "CS";
    case SystemLanguage::Danish: return "DA";
    case SystemLanguage::Dutch: return "NL";
    case SystemLanguage::English: return "EN";
    case SystemLanguage::Estonian: return "ET";
    case SystemLanguage::Faroese: return "FO";
    case SystemLanguage::Finnish: return "FI";
    case SystemLanguage::French: return "FR";
    case SystemLanguage::German: return "DE";
    case SystemLanguage::Greek: return "EL";
    // This is the older ISO 639 code for Hebrew, now "he"; Indonesian's "IN" below is likewise the
    // older form of "id".
    case SystemLanguage::Hebrew: return "IW";
    case SystemLanguage::Hungarian: return "HU";
    case SystemLanguage::Icelandic: return "IS";
    case SystemLanguage::Indonesian: return "IN";
    case SystemLanguage::Italian: return "IT";
    case SystemLanguage::Japanese: return "JA";
    case SystemLanguage::Korean: return "KO";
    case SystemLanguage::Latvian: return "LV";
    case SystemLanguage::Lithuanian: return "LT";
    case SystemLanguage::Norwegian: return "NO";
    case SystemLanguage::Polish: return "PL";
    case SystemLanguage::Portuguese: return "PT";
    case SystemLanguage::Romanian: return "RO";
    case SystemLanguage::Russian: return "RU";
    case SystemLanguage::SerboCroatian: return "SH";
    case SystemLanguage::Slovak: return "SK";
    case SystemLanguage::Slovenian: return "SL";
    case SystemLanguage::Spanish: return "ES";
    case SystemLanguage::Swedish: return "SV";
    case SystemLanguage::Thai: return "TH";
    case SystemLanguage::Turkish: return "TR";
    case SystemLanguage::Ukrainian: return "UK";
    case SystemLanguage::Vietnamese: return "VI";
    default: return "EN"; // both written forms of Chinese, Unknown, and values past the table
    }
}

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage() {
    engine::Engine* e = engine::Engine::current();
    // A running engine's answer comes first; direct detection serves calls made while no engine
    // exists.
    return Get2LetterISOCode(e ? e->systemLanguage() : engine::detectSystemLanguage());
}
