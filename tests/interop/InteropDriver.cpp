// The C++ side of the peer check: writes the samples with our codecs, reads files written by the
// other side and prints the canonical dumps. Same command line as the peer program.

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "interop/BinaryDump.h"
#include "interop/SaveSample.h"
#include "interop/SlotSample.h"
#include "interop/XmlDump.h"
#include "interop/XmlSample.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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

int run(std::string_view mode, int argc, char** argv) {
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
