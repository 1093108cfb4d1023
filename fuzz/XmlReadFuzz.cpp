// Feeds arbitrary text to the XML binding. Whatever it accepts must write back and read again to
// the same record.

#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "interop/XmlDump.h"
#include "interop/XmlRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto first = engine::xml::read<probe::XmlProbe>(text, probe::kXmlProbeRoot);
    if (!first) return 0;
    const std::string again = engine::xml::write(first.value(), probe::kXmlProbeRoot);
    auto second = engine::xml::read<probe::XmlProbe>(again, probe::kXmlProbeRoot);
    if (!second || probe::XmlDump::of(first.value()) != probe::XmlDump::of(second.value())) std::abort();
    return 0;
}
