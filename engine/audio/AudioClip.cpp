/*
 * Turns the bytes of a WAVE file into interleaved 16-bit samples held by a clip. loadWav walks the
 * chunks once, noting the format fields and where the sample data lies, and judges the format only
 * after the walk, so the two chunks may come in either order. It then converts sample by sample
 * and passes the result to the constructor, which takes a fresh id and trims the samples to whole
 * frames. Each rejection goes through fail, which gives the reason if the caller asked for one and
 * returns null.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Clips may be decoded on worker threads.
std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Built byte by byte, so the result is little-endian on every host; the top byte is widened first
// because shifting it as an int could reach the sign bit.
std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

std::shared_ptr<AudioClip> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

} // namespace

// The clamps keep the divisions in frameCount and length away from zero. A trailing partial frame
// is cut: 5 stereo samples become 4.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : m_id(nextClipId()), m_name(std::move(name)), m_channels(std::clamp(channels, 1, 2)),
      m_frequency(std::max(frequency, 1)), m_samples(std::move(samples)) {
    m_samples.resize(m_samples.size() - m_samples.size() % std::size_t(m_channels));
}

std::shared_ptr<AudioClip> AudioClip::loadWav(std::span<const std::uint8_t> bytes, std::string name,
                                              std::string* error) {
    if (bytes.size() > kMaxBytes) return fail(error, "file too large");
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::span<const std::uint8_t> data;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::uint32_t size = u32(chunk + 4);
        // The loop condition guarantees at + 8 fits, so this subtraction cannot wrap, and
        // comparing this way avoids adding an unchecked size.
        if (size > bytes.size() - at - 8) return fail(error, "chunk runs past the end of the file");
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail(error, "format chunk too short");
            format = u16(body);
            channels = u16(body + 2);
            rate = u32(body + 4);
            bits = u16(body + 14);
            // Extensible: the real format is the first two bytes of the sub-format id.
            if (format == 0xFFFE) {
                if (size < 26) return fail(error, "extensible format chunk too short");
                format = u16(body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.subspan(at + 8, size);
            haveData = true;
        }
        // Chunks are padded to an even length: one of 5 bytes advances by 14.
        at += 8 + std::size_t(size) + (size & 1);
    }
    if (!haveFormat || !haveData) return fail(error, "missing format or data chunk");
    if (channels < 1 || channels > 2) return fail(error, "only mono and stereo are supported");
    if (rate < 1000 || rate > 384000) return fail(error, "sample rate out of range");
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return fail(error, "unsupported sample format");
    std::size_t width = std::size_t(bits / 8);
    std::size_t count = data.size() / width;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data.data() + i * width;
        std::int32_t v = 0;
        if (flt) {
            float f;
            std::memcpy(&f, p, 4);
            // NaN and infinities become silence, since lround has no usable result for them.
            f = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
            v = std::int32_t(std::lround(f * 32767.0f));
        } else if (bits == 8) {
            // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives
            // 32512.
            v = (std::int32_t(p[0]) - 128) << 8;
        } else if (bits == 16) {
            v = std::int16_t(u16(p));
        } else if (bits == 24) {
            // Placing the three bytes at the top puts their sign bit in bit 31, so the shift back
            // keeps the sign and drops the lowest byte.
            v = std::int32_t((std::uint32_t(p[0]) << 8) | (std::uint32_t(p[1]) << 16) |
                             (std::uint32_t(p[2]) << 24)) >>
                16;
        } else {
            v = std::int32_t(u32(p)) >> 16;
        }
        samples[i] = std::int16_t(v);
    }
    return std::make_shared<AudioClip>(std::move(name), channels, int(rate), std::move(samples));
}

} // namespace engine
