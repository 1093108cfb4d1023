/*
 * Loads WAV clips by name from one folder and keeps each result in a map inside a function-local
 * static. A request checks the map first, then the name, then reads and decodes the file; failures
 * are stored as null clips, so they are neither retried nor logged again until the folder is set
 * anew.
 */
#include "core/SoundBank.h"

#include "engine/log/Log.h"

#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Bank {
#ifdef TESSARINE_SOUND_DIR
    std::filesystem::path dir = TESSARINE_SOUND_DIR;
#else
    std::filesystem::path dir;
#endif
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
};

Bank& bank() {
    static Bank b;
    return b;
}

bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    // Dots and slashes are refused, so a name cannot lead out of the folder. The cast matters
    // because isalnum is undefined for negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::shared_ptr<engine::AudioClip> read(const std::filesystem::path& path, std::string_view name) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated; the limit is 8388608 bytes.
    if (ec || size > SoundBank::kMaxFileBytes) {
        engine::Log::warning("Sound {} is missing or too large", name);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        engine::Log::warning("Sound {} could not be read", name);
        return nullptr;
    }
    std::string error;
    auto clip = engine::AudioClip::loadWav(bytes, std::string(name), &error);
    if (!clip) engine::Log::warning("Sound {} is not a usable clip: {}", name, error);
    return clip;
}

} // namespace

std::shared_ptr<engine::AudioClip> SoundBank::clip(std::string_view name) {
    Bank& b = bank();
    if (auto it = b.clips.find(name); it != b.clips.end()) return it->second;
    std::shared_ptr<engine::AudioClip> clip;
    if (plainName(name))
        clip = read(b.dir / (std::string(name) + ".wav"), name);
    else
        engine::Log::warning("Sound name {} is not a plain name", name);
    b.clips.emplace(std::string(name), clip);
    return clip;
}

const std::filesystem::path& SoundBank::directory() {
    return bank().dir;
}

void SoundBank::setDirectory(std::filesystem::path directory) {
    bank().dir = std::move(directory);
    // Cached clips came from the previous folder; callers still holding one keep it alive.
    bank().clips.clear();
}
