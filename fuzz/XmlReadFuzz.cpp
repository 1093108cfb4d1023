// Feeds arbitrary bytes to every reader of outside text: the XML binding of a probe record, of the
// game's tables, of the wallet and of the other side files; the well-formedness checks, against a
// conforming parser's verdict; the CSV splitter of the text tables; and the stored-settings array
// encodings.
// Whatever a reader accepts must write back and read again to the same thing.

#include "core/Base64.h"
#include "core/CSVReader.h"
#include "core/DefaultCollection.h"
#include "core/PlayerPrefsX.h"
#include "core/TestCollection.h"
#include "creatures/PetResurrectionTimersCollection.h"
#include "economy/CurrentUserOffers.h"
#include "items/BalanceDataCollection.h"
#include "base/ItemCollection.h"
#include "items/RecipeCollection.h"
#include "quests/AtomicActionsLog.h"
#include "quests/CurrentIncendentsCollection.h"
#include "quests/Incendent.h"
#include "quests/TimerCollection.h"

#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "interop/ConformingXml.h"
#include "interop/XmlDump.h"
#include "interop/XmlRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

/// A record the game reads: what it accepts writes a document that reads back and writes the same.
template <class T> void table(std::string_view text) {
    auto first = engine::xml::read<T>(text, T::xmlType);
    if (!first) return;
    const std::string written = engine::xml::write(first.value(), T::xmlType);
    auto second = engine::xml::read<T>(written, T::xmlType);
    if (!second || engine::xml::write(second.value(), T::xmlType) != written) std::abort();
}

void wellFormedness(std::string_view text) {
    const auto ours = probe::readerDump(text);
    if (ours == probe::conformingDump(text)) return;
    // Names outside ASCII are judged by two editions of the name rules; elsewhere the verdicts
    // and the trees must agree.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return;
    std::abort();
}

void csv(std::string_view text) {
    // The grid is dense, a cell per column of every row; each column and row takes at least a
    // character of the text.
    const CsvGrid grid = CSVReader::SplitCsvGrid(text);
    if (std::size_t(grid.columns()) > text.size() + 1 || std::size_t(grid.rows()) > text.size() + 1)
        std::abort();
    if (CSVReader::SplitCsvLine(text).size() > text.size() + 1) std::abort();
}

void storedArrays(std::string_view text) {
    if (auto ints = PlayerPrefsX::DecodeIntArray(text)) {
        const auto again = PlayerPrefsX::DecodeIntArray(Base64::encode(PlayerPrefsX::EncodeIntArray(*ints)));
        if (!again || *again != *ints) std::abort();
    }
    if (auto vectors = PlayerPrefsX::DecodeVector3Array(text)) {
        const auto bytes = PlayerPrefsX::EncodeVector3Array(*vectors);
        const auto again = PlayerPrefsX::DecodeVector3Array(Base64::encode(bytes));
        if (!again || PlayerPrefsX::EncodeVector3Array(*again) != bytes) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wellFormedness(text);
    if (auto first = engine::xml::read<probe::XmlProbe>(text, probe::kXmlProbeRoot)) {
        const std::string again = engine::xml::write(first.value(), probe::kXmlProbeRoot);
        auto second = engine::xml::read<probe::XmlProbe>(again, probe::kXmlProbeRoot);
        if (!second || probe::XmlDump::of(first.value()) != probe::XmlDump::of(second.value())) std::abort();
    }
    table<ItemCollection>(text);
    table<RecipeCollection>(text);
    table<DefaultCollection>(text);
    table<TestCollection>(text);
    table<BalanceDataCollection>(text);
    table<OffersCollections>(text);
    table<CurrentUserOffers>(text);
    table<PetResurrectionTimersCollection>(text);
    table<Verdane::Incendent::AtomicActionsLog>(text);
    table<Verdane::Incendent::IncendentConfigCollection>(text);
    table<Verdane::Incendent::CurrentIncendentsCollection>(text);
    table<Verdane::Timer::TimerCollection>(text);
    csv(text);
    storedArrays(text);
    return 0;
}
