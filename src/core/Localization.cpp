/*
 * Loads two CSV tables into one key-to-text dictionary for the chosen language and answers lookups
 * from it. SetLanguage drives everything: it settles the code, picks the column name, refills the
 * dictionary, optionally stores the code and then tells listeners. GetText reads that dictionary
 * through the shared instance and gives keys back unchanged until a language has been set.
 */
#include "core/Localization.h"

#include "core/CSVReader.h"
#include "core/Events.h"
#include "core/ExtensionMethods.h"
#include "core/LanguageHelper.h"
#include "core/MyDebug.h"
#include "core/MyGameManager.h"
#include "core/SystemEvents.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

#include <array>
#include <cctype>

namespace {
// The order must match LocalizationLanguage, since an enum value is used as an index here and an
// index is cast back to the enum.
constexpr std::array<std::string_view, 10> kMembers = {"RU", "EN", "FR", "DE", "IT",
                                                       "ES", "PT", "JA", "KO", "ZH"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

Localization& Localization::instance() {
    static Localization service;
    return service;
}

std::string_view Localization::MemberName(LocalizationLanguage language) {
    auto i = std::size_t(language);
    return i < kMembers.size() ? kMembers[i] : "EN";
}

void Localization::SetLanguage(std::string code, bool save) {
    if (code.empty()) code = LanguageHelper::Get2LetterISOCodeFromSystemLanguage();
    if (code == "BY" || code == "UK") code = "RU";
    // English stands for codes without a member: "PL" leaves Lang at EN.
    Lang = LocalizationLanguage::EN;
    for (std::size_t i = 0; i < kMembers.size(); ++i)
        if (equalsIgnoringCase(code, kMembers[i])) Lang = LocalizationLanguage(i);

    if (!_dictionary) _dictionary.emplace();
    _dictionary->clear();
    // Load order matters: the first entry for a key stays, so this table wins over the quest
    // table.
    LoadTable(PATH_TO_LOCALIZATION);
    LoadTable(PATH_TO_QUESTS);

    // The code itself is stored, not the language it led to: "PL" is saved as "PL" though English
    // is shown, while "UK" has already become "RU".
    if (save) MyGameManager::language(code);
    // Raised last, because listeners such as LocalizationStaticText call GetText at once and must
    // find the new texts.
    Events::instance().Raise(EventSetLang{});
}

void Localization::LoadTable(std::string_view path) {
    engine::Engine* e = engine::Engine::current();
    auto text = e ? e->assets().text(path) : nullptr;
    if (!text) {
        engine::Log::error("Localization error: table {} is missing", path);
        return;
    }
    CsvGrid grid = CSVReader::SplitCsvGrid(*text);
    const int width = grid.columns() - 1; // the last column is always absent
    const int lines = grid.rows() - 1;
    const std::string_view member = MemberName(Lang);
    // Column 0 holds the keys. If no header equals the member name, the first text column is used.
    int column = 1;
    for (int c = 1; c < width; ++c) {
        const std::string* header = grid.cell(c, 0);
        if (header && *header == member) {
            column = c;
            break;
        }
    }
    for (int r = 1; r < lines; ++r) {
        const std::string* key = grid.cell(0, r);
        if (!key || key->empty()) {
            // Blank lines too; only the empty line after the final line feed is no line of the
            // table, and reporting it would put an error in every load of a well-formed table.
            const bool afterFinalLineFeed = r == lines - 1 && !key && text->ends_with('\n');
            if (!afterFinalLineFeed) engine::Log::error("Localization error: line {} has no key", r);
            continue;
        }
        // A key that begins with "$" marks a row to leave out.
        if (key->front() == '$') continue;
        std::optional<std::string> value;
        if (const std::string* cell = grid.cell(column, r)) {
            value = *cell;
            if (value->empty()) {
                // An empty cell takes the first text column's value, and if that is empty too, the
                // key itself, so the gap is visible on screen.
                const std::string* fallback = grid.cell(1, r);
                if (fallback && !fallback->empty())
                    value = *fallback;
                else if (fallback)
                    value = *key;
                else
                    value.reset(); // an absent fallback stays absent
            }
        }
        auto [it, added] = _dictionary->try_emplace(*key, value);
        if (!added) MyDebug::Log("Dictionary ContainsKey " + *key + " " + value.value_or(""));
    }
}

std::string Localization::GetText(std::string_view key) {
    Localization& l = instance();
    if (!l._dictionary) return std::string(key);
    if (auto it = l._dictionary->find(std::string(key)); it != l._dictionary->end())
        return it->second.value_or("");
    // The exact key is tried first, so an entry whose name would be changed by the stripping can
    // still be found.
    std::string stripped = ExtensionMethods::ClearCloneName(key);
    if (auto it = l._dictionary->find(stripped); it != l._dictionary->end()) return it->second.value_or("");
    return std::string(key);
}

void Localization::Unload() {
    _dictionary.reset();
}

void Localization::PrintDict() const {
    if (!_dictionary) return;
    for (const auto& [key, text] : *_dictionary)
        engine::Log::info("{}  {}", key, text.value_or(""));
}
