#include "flow/GameDataCheck.h"

#include "base/ItemCollection.h"
#include "items/RecipeCollection.h"

#include "core/CSVReader.h"
#include "core/DefaultCollection.h"
#include "core/TestCollection.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <filesystem>

namespace {

template <class T> bool readsAs(std::string_view text) {
    return T::LoadFromText(text).has_value();
}

// A text table needs its header (key and at least one language) and one line of texts; the
// reader gives every table a last column and row that are absent.
bool textTable(std::string_view text) {
    const CsvGrid grid = CSVReader::SplitCsvGrid(text);
    return grid.columns() - 1 >= 2 && grid.rows() - 1 >= 2 && grid.cell(1, 0) && !grid.cell(1, 0)->empty();
}

bool layout(std::string_view text) {
    return engine::UiLayout::check(text).empty();
}

} // namespace

const std::vector<GameDataCheck::Required>& GameDataCheck::RequiredData() {
    static const std::vector<Required> kRequired = {
        {"data/items", readsAs<ItemCollection>},
        {"data/recipes", readsAs<RecipeCollection>},
        {"data/default_value", readsAs<DefaultCollection>},
        {"data/test", readsAs<TestCollection>},
        {"data/system/Localization", textTable},
        {"data/system/Quest", textTable},
        {"ui/UI_Menu", layout},
        {"ui/Island_menu", layout},
    };
    return kRequired;
}

std::vector<std::string> GameDataCheck::ShippedLayouts(const engine::Assets& assets) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(assets.root() / "ui", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".xml") paths.push_back("ui/" + it->path().stem().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<std::string> GameDataCheck::FirstProblem(engine::Assets& assets) {
    std::vector<Required> all = RequiredData();
    // Every other layout the game ships must load too: one that does not would leave a screen
    // without its interface the first time it opens, long after the start.
    for (std::string& path : ShippedLayouts(assets))
        if (std::none_of(all.begin(), all.end(), [&](const Required& r) { return r.path == path; }))
            all.push_back({std::move(path), layout});
    for (const Required& r : all) {
        auto text = assets.text(r.path);
        if (!text) {
            engine::Log::error("game data is missing: {} (looked in {})", r.path, assets.root().string());
            return "Game data is missing: " + r.path;
        }
        if (!r.reads(*text)) {
            engine::Log::error("game data is damaged: {} does not read", r.path);
            return "Game data is damaged: " + r.path;
        }
    }
    return std::nullopt;
}
