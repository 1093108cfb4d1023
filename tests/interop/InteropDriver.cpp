// The C++ side of the peer check: writes the samples with our codecs, reads files written by the
// other side and prints the canonical dumps. Same command line as the peer program.

#include "engine/log/Log.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "interop/BinaryDump.h"
#include "interop/QuestSample.h"
#include "interop/SaveSample.h"
#include "interop/SlotSample.h"
#include "interop/XmlDump.h"
#include "interop/XmlSample.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool save(const char* path, std::string_view bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

std::string load(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Members of the game's quest records that the peer's records, written from the file formats
// alone, do not have: the log's record numbers, bought-off actions, the first record of a repeated
// run, and the item definition a goods record carries along.
const std::vector<std::string_view> kOurOwnMembers = {"n", "next_record", "skipped", "from_record", "itemInfo"};

/// One quest file: "write-" writes the sample as the game writes it, "sample-" dumps the sample,
/// "dump-" reads a file as the game reads it (bounded, then repaired) and dumps what it read.
template <class T, class Read>
int questFile(std::string_view verb, std::string_view root, const T& sample, Read read, int argc, char** argv) {
    if (verb == "write") return save(argv[2], engine::xml::write(sample, root)) ? 0 : 1;
    if (verb == "sample") return save(argv[2], probe::XmlDump::of(sample, kOurOwnMembers)) ? 0 : 1;
    if (verb == "dump" && argc > 3) {
        std::string error;
        std::optional<T> back = read(load(argv[2]), error);
        if (!back) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return save(argv[3], probe::XmlDump::of(*back, kOurOwnMembers)) ? 0 : 1;
    }
    return 2;
}

/// Reads a side file the way its owner does: within its size bound, then repaired to three slots.
template <class T> auto sideFile(std::string_view root, std::size_t maxBytes) {
    return [root, maxBytes](const std::string& text, std::string& error) -> std::optional<T> {
        auto r = engine::xml::read<T>(text, root, "peer", maxBytes);
        if (!r) {
            error = r.error().describe();
            return std::nullopt;
        }
        T out = std::move(r.value());
        out.Normalize();
        return out;
    };
}

int runQuestFile(std::string_view mode, int argc, char** argv) {
    using namespace Verdane::Incendent;
    // A goods record looks its item up in the item table, which this program does not load.
    engine::Log::setStderr(false);
    const auto dash = mode.find('-');
    const std::string_view verb = mode.substr(0, dash), file = mode.substr(dash + 1);
    if (file == "quest-table")
        return questFile(verb, IncendentConfigCollection::xmlType, probe::sampleQuestTable(),
                         [](const std::string& text, std::string& error) {
                             auto t = IncendentConfigCollection::LoadFromText(text, "peer");
                             if (!t) error = "the quest table did not read";
                             return t;
                         },
                         argc, argv);
    if (file == "quest-state")
        return questFile(verb, CurrentIncendentsCollection::xmlType, probe::sampleQuestState(),
                         sideFile<CurrentIncendentsCollection>(CurrentIncendentsCollection::xmlType,
                                                               CurrentIncendentsCollection::kMaxFileBytes),
                         argc, argv);
    if (file == "quest-timers")
        return questFile(verb, Verdane::Timer::TimerCollection::xmlType, probe::sampleQuestTimers(),
                         sideFile<Verdane::Timer::TimerCollection>(Verdane::Timer::TimerCollection::xmlType,
                                                                   Verdane::Timer::TimerCollection::kMaxFileBytes),
                         argc, argv);
    if (file == "quest-log")
        return questFile(verb, AtomicActionsLog::xmlType, probe::sampleQuestLog(),
                         sideFile<AtomicActionsLog>(AtomicActionsLog::xmlType, AtomicActionsLog::kMaxFileBytes),
                         argc, argv);
    return 2;
}

int run(std::string_view mode, int argc, char** argv) {
    if (mode.find("-quest-") != std::string_view::npos) return runQuestFile(mode, argc, argv);
    if (mode == "write-binary") {
        const auto bytes = engine::nrbf::write(probe::sampleSlot());
        return save(argv[2], std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ? 0
                                                                                                          : 1;
    }
    if (mode == "sample-binary") return save(argv[2], probe::BinaryDump::of(probe::sampleSlot())) ? 0 : 1;
    if (mode == "dump-binary" && argc > 3) {
        const std::string bytes = load(argv[2]);
        auto r = engine::nrbf::read<probe::SlotProbe>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (!r) {
            std::fprintf(stderr, "%s\n", r.error().describe().c_str());
            return 1;
        }
        return save(argv[3], probe::BinaryDump::of(r.value())) ? 0 : 1;
    }
    if (mode == "write-save") {
        const auto bytes = engine::nrbf::write(probe::sampleSave());
        return save(argv[2], std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ? 0 : 1;
    }
    if (mode == "sample-save") return save(argv[2], probe::BinaryDump::of(probe::sampleSave())) ? 0 : 1;
    if (mode == "dump-save" && argc > 3) {
        const std::string bytes = load(argv[2]);
        auto r = engine::nrbf::read<SaveLoad>(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (!r) {
            std::fprintf(stderr, "%s\n", r.error().describe().c_str());
            return 1;
        }
        return save(argv[3], probe::BinaryDump::of(r.value())) ? 0 : 1;
    }
    if (mode == "write-xml")
        return save(argv[2], engine::xml::write(probe::sampleXml(), probe::kXmlProbeRoot)) ? 0 : 1;
    if (mode == "sample-xml") return save(argv[2], probe::XmlDump::of(probe::sampleXml())) ? 0 : 1;
    if (mode == "dump-xml" && argc > 3) {
        auto r = engine::xml::read<probe::XmlProbe>(load(argv[2]), probe::kXmlProbeRoot, argv[2]);
        if (!r) {
            std::fprintf(stderr, "%s\n", r.error().describe().c_str());
            return 1;
        }
        return save(argv[3], probe::XmlDump::of(r.value())) ? 0 : 1;
    }
    std::fprintf(stderr, "unknown mode %.*s\n", int(mode.size()), mode.data());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MODE FILE [OUT]\n", argv[0]);
        return 2;
    }
    return run(argv[1], argc, argv);
}
