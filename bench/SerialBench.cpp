// Encode and decode speed of the two codecs on slot-sized and table-sized records, beside the
// runtime serialisers of Mono on the same records (run as a child process that times its own
// loop) and beside a bare parse of the same document. The typed read of a 5,000-item item table
// (the shipped items repeated) is the figure the XML reader is held to: at least ten times faster
// than Mono's serialiser in the same run. After the run it prints how many times faster than Mono
// each codec is.

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "base/ItemCollection.h"
#include "tests/interop/LargeSample.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Sizes our record and is also passed to the peer as its argument, so both sides work at the same
// size; kTableSize does the same for the XML pair.
constexpr int kSlotSize = 5000;
constexpr int kTableSize = 2000;
constexpr int kItemCount = 5000;

// Built on the first call and then shared by reference, so encoding, decoding and the byte counts
// all refer to one record.
const probe::SlotProbe& slot() {
    static const probe::SlotProbe s = probe::largeSlot(kSlotSize);
    return s;
}
// Made by our own writer from slot(); it is the input of BinaryDecode and gives the byte count for
// the throughput of both directions.
const std::vector<std::uint8_t>& slotBytes() {
    static const std::vector<std::uint8_t> b = engine::nrbf::write(slot());
    return b;
}
const probe::XmlProbe& table() {
    static const probe::XmlProbe t = probe::largeXml(kTableSize);
    return t;
}
// Plays the part of slotBytes for XML: the input of both XML reads and the byte count for all
// three XML loops.
const std::string& tableText() {
    static const std::string t = engine::xml::write(table(), probe::kXmlProbeRoot);
    return t;
}

/// The shipped item table with its items repeated, under fresh ids, up to kItemCount.
const std::string& itemsTable() {
    // Runs once. A file that can't be read, or one without the two markers, gives an empty string,
    // which ItemsTableRead then reports as an error.
    static const std::string t = [] {
        std::ifstream in(std::string(TESSARINE_ASSET_DIR) + "/data/items.xml", std::ios::binary);
        const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The trailing space matters: without it the search would also match the root's opening
        // tag, "<item_templates".
        const std::string open = "<item_template ", end = "</item_templates>";
        const std::size_t first = shipped.find(open), last = shipped.rfind(end);
        if (first == std::string::npos || last == std::string::npos) return std::string();
        std::vector<std::string> items;
        // Cuts the text into slices that run from one opening tag to the next, so whitespace
        // between items stays with the item before it. With openings at 100 and 300 and the root's
        // end tag at 450, the slices are 100 to 299 and 300 to 449.
        for (std::size_t at = first; at < last;) {
            std::size_t next = shipped.find(open, at + 1);
            if (next == std::string::npos || next > last) next = last;
            items.push_back(shipped.substr(at, next - at));
            at = next;
        }
        std::string doc = shipped.substr(0, first);
        for (int i = 0; i < kItemCount; ++i) {
            std::string item = items[std::size_t(i) % items.size()];
            const std::size_t id = item.find("item_id=\"");
            const std::size_t idEnd = item.find('"', id + 9);
            // The 9 is the length of item_id=" so id + 9 is the first character of the old value.
            // With the attribute at 15 and its closing quote at 27, the 27 - 15 - 9 = 3 characters
            // from 24 are replaced. New ids run from 1 to kItemCount, so repeated items don't
            // share one.
            item.replace(id + 9, idEnd - id - 9, std::to_string(i + 1));
            doc += item;
        }
        doc += shipped.substr(last);
        return doc;
    }();
    return t;
}
// The peer is another process and takes a path, not a string. The temporary stream is closed at
// the end of its statement, so the file is complete before the path is returned.
std::string itemsTableFile() {
    const auto path = std::filesystem::temp_directory_path() / "tessarine-bench-items.xml";
    std::ofstream(path, std::ios::binary) << itemsTable();
    return path.string();
}

void ItemsTableRead(benchmark::State& state) {
    for (auto _ : state) {
        auto r = engine::xml::read<ItemCollection>(itemsTable(), ItemCollection::xmlType);
        // The count is checked as well as the result, so a table that came out short isn't
        // accepted as a fast read.
        if (!r || r->Items.size() != std::size_t(kItemCount))
            state.SkipWithError(r ? "wrong item count" : r.error().describe().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(itemsTable().size()));
}
// Parses the same text as ItemsTableRead but fills no ItemCollection, which gives a floor to judge
// the typed read against.
void ItemsTableBareParse(benchmark::State& state) {
    for (auto _ : state) {
        engine::xml::XmlDocument doc;
        std::string error;
        benchmark::DoNotOptimize(doc.parse(itemsTable(), error));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(itemsTable().size()));
}

void BinaryEncode(benchmark::State& state) {
    engine::nrbf::Writer writer;
    std::string out; // kept between streams, as the game's saves keep theirs
    for (auto _ : state) {
        // Writer and buffer live outside the loop, so later passes can reuse memory that the first
        // one had to allocate.
        writer.write(slot(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(slotBytes().size()));
}
void BinaryDecode(benchmark::State& state) {
    for (auto _ : state) {
        auto r = engine::nrbf::read<probe::SlotProbe>(slotBytes());
        if (!r) state.SkipWithError(r.error().describe().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(slotBytes().size()));
}
void XmlWrite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::xml::write(table(), probe::kXmlProbeRoot));
    state.SetBytesProcessed(state.iterations() * std::int64_t(tableText().size()));
}
void XmlRead(benchmark::State& state) {
    for (auto _ : state) {
        auto r = engine::xml::read<probe::XmlProbe>(tableText(), probe::kXmlProbeRoot);
        if (!r) state.SkipWithError(r.error().describe().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(tableText().size()));
}
// The counterpart of ItemsTableBareParse for the probe table: the same text as XmlRead, with no
// XmlProbe filled.
void XmlBareParse(benchmark::State& state) {
    for (auto _ : state) {
        engine::xml::XmlDocument doc;
        std::string error;
        benchmark::DoNotOptimize(doc.parse(tableText(), error));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(tableText().size()));
}

/// The peer program: TESSARINE_PEER_EXE, else the one built with this benchmark when it is there.
std::string peerProgram() {
    // The environment variable wins and its path isn't checked here; a wrong one shows up later as
    // a peer that gives no times.
    if (const char* env = std::getenv("TESSARINE_PEER_EXE")) return env;
    // With an error code, exists returns false on a failure instead of throwing, which then counts
    // as no peer.
    std::error_code ec;
    if (std::filesystem::exists(TESSARINE_BENCH_PEER, ec)) return TESSARINE_BENCH_PEER;
    return {};
}

void sayHowToGetThePeer() {
    if (!peerProgram().empty()) return;
    std::printf("No Mono peer at %s, so no Mono ratios. To get it:\n"
                "  apt-get install --no-install-recommends mono-mcs mono-runtime \\\n"
                "      libmono-system-runtime-serialization4.0-cil libmono-system-xml4.0-cil\n"
                "  cmake --build <build dir> --target SerialBench   (builds the peer; no new configure)\n"
                "or point TESSARINE_PEER_EXE at a Peer.exe.\n\n",
                TESSARINE_BENCH_PEER);
}

/// Runs one timed loop of the peer; its milliseconds per operation, keyed "encode_ms", "decode_ms".
std::map<std::string, double> peerTimes(const char* mode, const std::string& argument) {
    // Keyed by mode alone, so a mode must be used with one argument throughout. MonoBinaryEncode
    // and MonoBinaryDecode thus share one run of the peer. A run that gave no times leaves its
    // entry empty and is tried again on the next call.
    static std::map<std::string, std::map<std::string, double>> cache;
    auto& times = cache[mode];
    if (!times.empty()) return times;
    const std::string peer = peerProgram();
    if (peer.empty()) return times;
    const std::string cmd = "mono " + peer + " " + mode + " " + argument;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return times;
    char line[512] = {};
    std::string out;
    while (std::fgets(line, sizeof line, p))
        out += line;
    // Waits for the child to end; its whole output has been read by then.
    pclose(p);
    std::istringstream words(out);
    std::string w;
    while (words >> w) {
        const auto eq = w.find('=');
        // Words without an equals sign are passed over. For encode_ms=12.5 the sign is at 9, so
        // the key is the first 9 characters and the number is read from position 10.
        if (eq != std::string::npos) times[w.substr(0, eq)] = std::atof(w.c_str() + eq + 1);
    }
    return times;
}

// Reports a time measured inside the peer as if it were this benchmark's own, so its callers must
// be registered with UseManualTime.
void peer(benchmark::State& state, const char* mode, const std::string& argument, const char* which) {
    const auto times = peerTimes(mode, argument);
    const auto it = times.find(which);
    if (it == times.end()) {
        state.SkipWithError("the Mono peer did not run (mono is needed, and mcs when building)");
        // After SkipWithError the library gives this loop no iterations; it is there only so that
        // the benchmark still enters its loop.
        for (auto _ : state) {
        }
        return;
    }
    // The peer gives milliseconds and SetIterationTime takes seconds: 12.5 becomes 0.0125.
    for (auto _ : state)
        state.SetIterationTime(it->second / 1000.0);
}

void MonoBinaryEncode(benchmark::State& s) {
    peer(s, "bench-binary", std::to_string(kSlotSize), "encode_ms");
}
void MonoBinaryDecode(benchmark::State& s) {
    peer(s, "bench-binary", std::to_string(kSlotSize), "decode_ms");
}
void MonoXmlWrite(benchmark::State& s) {
    peer(s, "bench-xml", std::to_string(kTableSize), "encode_ms");
}
void MonoItemsTableRead(benchmark::State& s) {
    peer(s, "bench-items", itemsTableFile(), "decode_ms");
}
/// The same read in processor time, to set beside the CPU column of ItemsTableRead on a busy machine.
void MonoItemsTableReadCpu(benchmark::State& s) {
    // Comes from the same peer run as MonoItemsTableRead, under another key. Being fed in as
    // manual time, it appears in the Time column although it is processor time, and printRatios
    // leaves it out.
    peer(s, "bench-items", itemsTableFile(), "decode_cpu_ms");
}
void MonoXmlRead(benchmark::State& s) {
    peer(s, "bench-xml", std::to_string(kTableSize), "decode_ms");
}

/// Keeps each run's time per iteration beside the normal console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Failed runs and aggregates such as means are not kept, so a skipped peer later counts as not
    // run. The stored time is in the benchmark's own unit; the ratios hold because all are
    // registered in milliseconds.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        // These names must match the registered functions; a renamed benchmark would be listed as
        // not run.
        const std::pair<const char*, const char*> pairs[] = {{"BinaryEncode", "MonoBinaryEncode"},
                                                             {"BinaryDecode", "MonoBinaryDecode"},
                                                             {"XmlWrite", "MonoXmlWrite"},
                                                             {"XmlRead", "MonoXmlRead"},
                                                             {"ItemsTableRead", "MonoItemsTableRead"}};
        std::printf("\nMono time / our time (above 1: we are faster)\n");
        for (const auto& [ours, mono] : pairs) {
            const auto o = find(ours), m = find(mono);
            // A zero from find means no time was kept, and this test also keeps it out of the
            // division. With Mono at 30 ms and ours at 2.5 ms the line shows 12.00.
            if (o > 0 && m > 0)
                std::printf("  %-14s %6.2f\n", ours, m / o);
            else
                std::printf("  %-14s (not run)\n", ours);
        }
    }

private:
    // Names carry suffixes such as "/iterations:1/manual_time".
    double find(std::string_view name) const {
        // A longer name counts only if a slash follows the part asked for: MonoItemsTableRead
        // matches "MonoItemsTableRead/iterations:1/manual_time" but not MonoItemsTableReadCpu,
        // where the next character is C.
        for (const auto& [full, t] : times)
            if (full == name || (full.size() > name.size() && full.compare(0, name.size(), name) == 0 &&
                                 full[name.size()] == '/'))
                return t;
        return 0;
    }
    std::map<std::string, double> times;
};

} // namespace

BENCHMARK(BinaryEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryDecode)->Unit(benchmark::kMillisecond);
// One iteration is enough for the Mono entries, since the peer has already timed its own loop and
// a repeat would only feed in the same cached figure.
BENCHMARK(MonoBinaryEncode)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MonoBinaryDecode)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlBareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(MonoXmlWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MonoXmlRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemsTableRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemsTableBareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(MonoItemsTableRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MonoItemsTableReadCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv first, so that whatever remains can be refused as
    // unknown.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    sayHowToGetThePeer();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run, as the reporter gathers its times while the benchmarks report.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
