/*
 * Looks up text by key from a CSV asset, loaded on the first request and held in one static map
 * until Clear. The language is read only at that load, so after a change of language Clear must
 * run before new text appears.
 */
#include "creatures/DinoBase.h"

#include "core/CSVReader.h"
#include "core/Localization.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

std::optional<std::map<std::string, std::string, std::less<>>>& DinoBase::texts() {
    // An empty optional means not loaded yet, unlike a loaded map without entries.
    static std::optional<std::map<std::string, std::string, std::less<>>> held;
    return held;
}

std::map<std::string, std::string, std::less<>> DinoBase::Parse(std::string_view csv,
                                                                std::string_view language) {
    std::map<std::string, std::string, std::less<>> out;
    const CsvGrid grid = CSVReader::SplitCsvGrid(csv);
    // Column 1 stands in when no header cell matches the language.
    int column = 1;
    for (int c = 1; c < grid.columns(); ++c)
        if (const std::string* h = grid.cell(c, 0); h && *h == language) {
            column = c;
            break;
        }
    for (int row = 1; row < grid.rows(); ++row) {
        const std::string* key = grid.cell(0, row);
        if (!key || key->empty() || key->front() == '$') continue;
        std::string text;
        // Falls back from the language's cell to column 1 and then to the key itself.
        if (const std::string* t = grid.cell(column, row); t && !t->empty())
            text = *t;
        else if (const std::string* first = grid.cell(1, row); first && !first->empty())
            text = *first;
        else
            text = *key;
        // The first row of a key wins; later ones are logged and skipped.
        if (out.count(*key)) {
            engine::Log::error("Dictionary ContainsKey {} {}", *key, text);
            continue;
        }
        out.emplace(*key, std::move(text));
    }
    return out;
}

std::string DinoBase::GetText(std::string_view key) {
    auto& held = texts();
    if (!held) {
        engine::Engine* e = engine::Engine::current();
        auto csv = e ? e->assets().text(kAsset) : nullptr;
        // A missing engine or asset still counts as loaded: the map is empty, and GetText returns
        // the keys themselves until Clear.
        held = Parse(csv ? std::string_view(*csv) : std::string_view(),
                     Localization::MemberName(Localization::instance().Lang));
    }
    if (auto it = held->find(key); it != held->end()) return it->second;
    return std::string(key);
}

void DinoBase::Clear() {
    texts().reset();
}
