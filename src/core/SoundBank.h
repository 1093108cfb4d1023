#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string_view>

/// The game's sound and music clips by name ("click1" reads click1.wav). The clips are made at
/// build time into the build tree; a shipped build points the bank at its own folder. Each name
/// is read once and kept, a missing or broken file as none (with one warning).
class SoundBank {
public:
    static std::shared_ptr<engine::AudioClip> clip(std::string_view name);
    static const std::filesystem::path& directory();
    /// Another folder (and a fresh cache).
    static void setDirectory(std::filesystem::path directory);
    /// Largest clip file read: the music loops are well under this.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(8) << 20;
};
