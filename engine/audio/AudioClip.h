#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Decoded sound: 16-bit samples, one or two channels interleaved.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    /// Reads a RIFF WAVE file: PCM of 8, 16, 24 or 32 bits, or 32-bit float, mono or stereo.
    /// The bytes are untrusted: anything malformed, truncated or out of bounds gives none and
    /// the reason in error.
    static std::shared_ptr<AudioClip> loadWav(std::span<const std::uint8_t> bytes, std::string name,
                                              std::string* error = nullptr);

    /// Process-unique, so a device can key its buffer by it.
    std::uint64_t id() const { return m_id; }
    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    const std::vector<std::int16_t>& samples() const { return m_samples; }
    std::size_t frameCount() const { return m_samples.size() / std::size_t(m_channels); }
    /// Seconds.
    float length() const { return float(frameCount()) / float(m_frequency); }

    static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

private:
    std::uint64_t m_id;
    std::string m_name;
    int m_channels;
    int m_frequency;
    std::vector<std::int16_t> m_samples;
};

} // namespace engine
