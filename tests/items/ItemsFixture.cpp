/*
 * Reads the localisation table from the assets folder and collects the keys whose second and third
 * columns are both filled; a failed read counts as empty text.
 */
#include "ItemsFixture.h"

#include "core/CSVReader.h"

#include "engine/files/DataFolder.h"

std::set<std::string> shippedTextKeys(const engine::testing::Harness& h) {
    auto& e = const_cast<engine::testing::Harness&>(h).engine();
    const std::string text =
        engine::readFile(e.assets().root() / "data/system/Localization.csv").value_or("");
    const CsvGrid grid = CSVReader::SplitCsvGrid(text);
    std::set<std::string> filled;
    for (int row = 0; row < grid.rows(); ++row) {
        const std::string *key = grid.cell(0, row), *en = grid.cell(1, row), *ru = grid.cell(2, row);
        // A cell can be null, so each pointer is tested before its text.
        if (key && en && ru && !en->empty() && !ru->empty()) filled.insert(*key);
    }
    return filled;
}
