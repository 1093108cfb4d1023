// Feeds arbitrary bytes to the slot file reader, as a slot file or a cloud copy could hold them.
// Whatever it accepts must write back and read again to the same record.

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "base/SaveLoad.h"
#include "interop/BinaryDump.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto first = engine::nrbf::read<SaveLoad>(std::span(data, size));
    if (!first) return 0;
    const auto bytes = engine::nrbf::write(first.value());
    auto second = engine::nrbf::read<SaveLoad>(bytes);
    if (!second || probe::BinaryDump::of(first.value()) != probe::BinaryDump::of(second.value()))
        std::abort();
    return 0;
}
