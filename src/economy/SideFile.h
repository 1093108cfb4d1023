#pragma once

#include "engine/files/BackedUpFile.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <filesystem>
#include <mutex>
#include <string>

/// The shop's small XML side files in the data folder's "data" folder: "<stem>.xml" with its
/// backup "<stem>Old.xml", written through "<stem>Temp.xml" as every side file is. A copy that
/// does not read back is kept aside, never overwritten.
namespace SideFile {

inline engine::BackupPaths paths(const std::filesystem::path& folder, const std::string& stem) {
    const auto dir = folder / "data";
    return {dir / (stem + ".xml"), dir / (stem + "Old.xml"), dir / (stem + "Temp.xml"),
            dir / (stem + "Unreadable.xml")};
}

/// The newest readable copy; a fresh record when neither reads.
template <class T>
T Load(const std::filesystem::path& folder, const std::string& stem, std::size_t maxBytes) {
    const auto check = [](std::string_view bytes) { return static_cast<bool>(engine::xml::read<T>(bytes)); };
    const auto got = engine::readWithBackup(paths(folder, stem), check, maxBytes);
    if (got.source == engine::BackedUpRead::Source::None) return T{};
    auto r = engine::xml::read<T>(got.bytes);
    return r ? std::move(r.value()) : T{};
}

/// Writes the record with a backup; false (logged) when it could not be written.
template <class T> bool Save(const std::filesystem::path& folder, const std::string& stem, const T& record) {
    static std::mutex rotation;
    const auto check = [](std::string_view bytes) { return static_cast<bool>(engine::xml::read<T>(bytes)); };
    std::error_code ec;
    std::filesystem::create_directories(folder / "data", ec);
    // A folder where a copy belongs would fail every save: it goes aside, the save lands.
    engine::keepAsideWhatIsNotAFile(paths(folder, stem));
    const auto r = engine::writeWithBackup(paths(folder, stem), engine::xml::write(record), check, rotation);
    if (!r.ok()) engine::Log::error("{} not written: {}", stem, r.error);
    return r.ok();
}

} // namespace SideFile
