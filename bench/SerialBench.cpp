// Encode and decode speed of the two codecs on slot-sized and table-sized records, beside the
// runtime serialisers of Mono on the same records (run as a child process that times its own
// loop) and beside pugixml's bare parse of the same document. After the run it prints how many
// times faster than Mono each codec is.

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "tests/interop/LargeSample.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kSlotSize = 5000;
constexpr int kTableSize = 2000;

const probe::SlotProbe& slot() {
    static const probe::SlotProbe s = probe::largeSlot(kSlotSize);
    return s;
}
const std::vector<std::uint8_t>& slotBytes() {
    static const std::vector<std::uint8_t> b = engine::nrbf::write(slot());
    return b;
}
const probe::XmlProbe& table() {
    static const probe::XmlProbe t = probe::largeXml(kTableSize);
    return t;
}
const std::string& tableText() {
    static const std::string t = engine::xml::write(table(), probe::kXmlProbeRoot);
    return t;
}

void BinaryEncode(benchmark::State& state) {
    engine::nrbf::Writer writer;
    std::string out; // kept between streams, as the game's saves keep theirs
    for (auto _ : state) {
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
void XmlBareParse(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(
            doc.load_buffer(tableText().data(), tableText().size(),
                            pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(tableText().size()));
}

/// The peer program: TESSARINE_PEER_EXE, else the one built with this benchmark.
std::string peerProgram() {
    if (const char* env = std::getenv("TESSARINE_PEER_EXE")) return env;
#ifdef TESSARINE_BENCH_PEER
    std::error_code ec;
    if (std::filesystem::exists(TESSARINE_BENCH_PEER, ec)) return TESSARINE_BENCH_PEER;
#endif
    return {};
}

/// Runs one timed loop of the peer; its milliseconds per operation, keyed "encode_ms", "decode_ms".
std::map<std::string, double> peerTimes(const char* mode, int size) {
    static std::map<std::string, std::map<std::string, double>> cache;
    auto& times = cache[mode];
    if (!times.empty()) return times;
    const std::string peer = peerProgram();
    if (peer.empty()) return times;
    const std::string cmd = "mono " + peer + " " + mode + " " + std::to_string(size);
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return times;
    char line[512] = {};
    std::string out;
    while (std::fgets(line, sizeof line, p))
        out += line;
    pclose(p);
    std::istringstream words(out);
    std::string w;
    while (words >> w) {
        const auto eq = w.find('=');
        if (eq != std::string::npos) times[w.substr(0, eq)] = std::atof(w.c_str() + eq + 1);
    }
    return times;
}

void peer(benchmark::State& state, const char* mode, int size, const char* which) {
    const auto times = peerTimes(mode, size);
    const auto it = times.find(which);
    if (it == times.end()) {
        state.SkipWithError("the Mono peer did not run (mono is needed, and mcs when building)");
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(it->second / 1000.0);
}

void MonoBinaryEncode(benchmark::State& s) {
    peer(s, "bench-binary", kSlotSize, "encode_ms");
}
void MonoBinaryDecode(benchmark::State& s) {
    peer(s, "bench-binary", kSlotSize, "decode_ms");
}
void MonoXmlWrite(benchmark::State& s) {
    peer(s, "bench-xml", kTableSize, "encode_ms");
}
void MonoXmlRead(benchmark::State& s) {
    peer(s, "bench-xml", kTableSize, "decode_ms");
}

/// Keeps each run's time per iteration beside the normal console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        const std::pair<const char*, const char*> pairs[] = {{"BinaryEncode", "MonoBinaryEncode"},
                                                             {"BinaryDecode", "MonoBinaryDecode"},
                                                             {"XmlWrite", "MonoXmlWrite"},
                                                             {"XmlRead", "MonoXmlRead"}};
        std::printf("\nMono time / our time (above 1: we are faster)\n");
        for (const auto& [ours, mono] : pairs) {
            const auto o = find(ours), m = find(mono);
            if (o > 0 && m > 0)
                std::printf("  %-14s %6.2f\n", ours, m / o);
            else
                std::printf("  %-14s (not run)\n", ours);
        }
    }

private:
    // Names carry suffixes such as "/iterations:1/manual_time".
    double find(std::string_view name) const {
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
BENCHMARK(MonoBinaryEncode)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MonoBinaryDecode)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlBareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(MonoXmlWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MonoXmlRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
