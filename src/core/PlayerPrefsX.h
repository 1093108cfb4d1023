#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}

/// Stored-settings encodings on top of the engine's int / float / string store: booleans,
/// 64-bit integers and arrays. These encodings are a stored format that later versions read.
/// Nothing here flushes; the store makes each write durable itself. Main thread only.
class PlayerPrefsX {
public:
    /// The first byte of every encoded array.
    enum class ArrayType : std::uint8_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7,
    };

    /// 1 or 0 under the key; false when the store refuses the write.
    static bool SetBool(const std::string& key, bool value);
    /// Whether the int under the key is 1; the default when the key is missing.
    static bool GetBool(const std::string& key, bool defaultValue = false);

    /// key + "_lowBits" (bits 0..31), then key + "_highBits" (bits 32..63), each as a signed int.
    static void SetLong(const std::string& key, std::int64_t value);
    /// Each half missing takes the default's half.
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static std::int64_t GetLong(const std::string& key) { return GetLong(key, 0); }

    /// Base64 of type byte 1 and one little-endian word per element.
    static bool SetIntArray(const std::string& key, const std::vector<int>& intArray);
    /// Base64 of type byte 5 and three little-endian IEEE words (x, y, z) per element.
    static bool SetVector3Array(const std::string& key, const std::vector<glm::vec3>& vector3Array);
    /// The stored array, or defaultSize copies of defaultValue when the key is missing. A stored
    /// value that is not a well-formed int array is logged and reads as empty.
    static std::vector<int> GetIntArray(const std::string& key, int defaultValue = 0, int defaultSize = 0);
    /// The stored array; empty when the key is missing or the stored value is not a well-formed
    /// vector array (logged).
    static std::vector<glm::vec3> GetVector3Array(const std::string& key);

    /// The bytes before base64 (for the codec's tests and tools).
    static std::vector<std::uint8_t> EncodeIntArray(const std::vector<int>& values);
    static std::vector<std::uint8_t> EncodeVector3Array(const std::vector<glm::vec3>& values);
    /// A stored array text read back; none when it is not a well-formed array of that type.
    static std::optional<std::vector<int>> DecodeIntArray(std::string_view stored);
    static std::optional<std::vector<glm::vec3>> DecodeVector3Array(std::string_view stored);

private:
    static engine::SettingsStore* store();
};
