/*
 * Turns a CSV table into a key-to-text dictionary for one language and answers look-ups from it.
 * GetText builds the dictionary on first use and again once the current language differs from the
 * one recorded at loading, so callers need no set-up call. Dictionary and language are file-level
 * state shared by every caller.
 */
#include "services/NewsLocalization.h"

#include "core/CSVReader.h"
#include "core/Localization.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

#include <optional>
#include <unordered_map>

namespace {

// No value means not loaded yet. A loaded but empty map is a different state: after a failed read
// it stays, and look-ups return their keys without reading again until Clear or a language switch.
std::optional<std::unordered_map<std::string, std::string>> g_texts;
// The language the texts were read in: a switch of language reads them again.
Localization::LocalizationLanguage g_language{};

} // namespace

void NewsLocalization::Load(std::string_view csv) {
    g_texts.emplace();
    g_language = Localization::instance().Lang;
    const CsvGrid grid = CSVReader::SplitCsvGrid(csv);
    const std::string_view language = Localization::MemberName(Localization::instance().Lang);
    // Column 0 holds the keys, so column 1 serves when no header names the language.
    int column = 1;
    for (int c = 1; c < grid.columns(); ++c)
        if (const std::string* h = grid.cell(c, 0); h && *h == language) {
            column = c;
            break;
        }
    for (int row = 1; row < grid.rows(); ++row) {
        const std::string* key = grid.cell(0, row);
        // Section lines begin with "$"; a line without a key names nothing.
        if (!key || key->empty() || key->front() == '$') continue;
        const std::string* text = grid.cell(column, row);
        // With the row "#a,Hi," and the language in column 2, the empty cell falls back to "Hi".
        if (!text || text->empty()) text = grid.cell(1, row);
        const std::string value = text && !text->empty() ? *text : *key;
        // The first row with a key wins; a later duplicate is only logged.
        if (!g_texts->emplace(*key, value).second)
            engine::Log::error("Dictionary ContainsKey {} {}", *key, value);
    }
}

std::string NewsLocalization::GetText(std::string_view key) {
    if (!g_texts || g_language != Localization::instance().Lang) {
        engine::Engine* e = engine::Engine::current();
        auto text = e ? e->assets().text("data/system/News") : nullptr;
        Load(text ? std::string_view(*text) : std::string_view());
    }
    auto it = g_texts->find(std::string(key));
    return it != g_texts->end() ? it->second : std::string(key);
}

void NewsLocalization::Clear() {
    g_texts.reset();
}
