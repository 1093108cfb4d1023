/*
 * Packs booleans, 64-bit integers and arrays into the settings store's ints and strings. An array
 * passes through encode, which writes a type byte and words, and then Base64; reading goes back
 * through decodeArray, which checks length and type before it touches an element. The array
 * methods supply the ArrayType, the words per element and the converter, and these must agree
 * between writer and reader. Without a running engine, writes do nothing and reads give the
 * default or an empty list.
 */
#include "core/PlayerPrefsX.h"

#include "core/Base64.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"

#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

namespace {

using ArrayType = PlayerPrefsX::ArrayType;

const char* typeName(ArrayType t) {
    switch (t) {
    case ArrayType::Float:
        return "Float";
    case ArrayType::Int32:
        return "Int32";
    case ArrayType::Bool:
        return "Bool";
    case ArrayType::String:
        return "String";
    case ArrayType::Vector2:
        return "Vector2";
    case ArrayType::Vector3:
        return "Vector3";
    case ArrayType::Quaternion:
        return "Quaternion";
    case ArrayType::Color:
        return "Color";
    }
    return "";
}

// Words are little-endian whatever the host's byte order.
void putWord(std::vector<std::uint8_t>& out, std::uint32_t w) {
    // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(w >> (8 * i)));
}

// Needs four bytes from `at` on and does not check for them; decodeArray's length test guarantees
// that. Each byte is widened before its shift so that the top one cannot run into the sign bit of
// an int.
std::uint32_t getWord(const std::vector<std::uint8_t>& in, std::size_t at) {
    return std::uint32_t(in[at]) | (std::uint32_t(in[at + 1]) << 8) | (std::uint32_t(in[at + 2]) << 16) |
           (std::uint32_t(in[at + 3]) << 24);
}

// Takes the bits and not the numeric value: 1.0f becomes 0x3F800000, and wordFloat restores it
// exactly.
std::uint32_t floatWord(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
float wordFloat(std::uint32_t w) {
    return std::bit_cast<float>(w);
}

/// The shared writer: type byte, then each element's words.
template <class T, class Convert>
std::vector<std::uint8_t> encode(const std::vector<T>& values, ArrayType type, std::size_t words,
                                 Convert&& convert) {
    std::vector<std::uint8_t> bytes;
    // Two vectors of three words each take 1 + 4 * 3 * 2 = 25 bytes.
    bytes.reserve(1 + 4 * words * values.size());
    bytes.push_back(static_cast<std::uint8_t>(type));
    for (const T& v : values)
        convert(v, bytes);
    return bytes;
}

bool SetValue(engine::SettingsStore* store, const std::string& key, const std::vector<std::uint8_t>& bytes) {
    return store && store->setString(key, Base64::encode(bytes));
}

/// The shared decoder of a stored array: none, with the reason, when the text is not an array of
/// this type.
template <class T, class Convert>
std::optional<std::vector<T>> decodeArray(std::string_view stored, ArrayType type, std::size_t words,
                                          Convert&& convert, std::string& why) {
    const auto bytes = Base64::decode(stored);
    // The empty test must come before the subtraction, as size() - 1 would wrap on an empty
    // vector. A lone type byte passes and is an array of no elements. For vectors, 25 bytes leave
    // 24, a multiple of 12, while 24 bytes leave 23 and are refused.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % (4 * words) != 0) {
        why = "is corrupt";
        return std::nullopt;
    }
    // Tested after the length, so the reason depends on both: read as vectors, two stored ints (8
    // bytes) are reported as corrupt, but three (12 bytes) as the wrong type.
    if ((*bytes)[0] != static_cast<std::uint8_t>(type)) {
        why = std::string("is not a ") + typeName(type) + " array";
        return std::nullopt;
    }
    const std::size_t count = (bytes->size() - 1) / (4 * words);
    std::vector<T> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(convert(*bytes, 1 + i * 4 * words));
    return list;
}

int intAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<int>(getWord(b, at));
}
glm::vec3 vector3At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return glm::vec3(wordFloat(getWord(b, at)), wordFloat(getWord(b, at + 4)), wordFloat(getWord(b, at + 8)));
}

/// The shared reader: false (logged) when the stored text is not an array of this type.
template <class T, class Convert>
bool GetValue(engine::SettingsStore* store, const std::string& key, std::vector<T>& list, ArrayType type,
              std::size_t words, Convert&& convert) {
    // An absent store or key is not an error: the list stays as the caller passed it.
    if (!store || !store->hasKey(key)) return true;
    std::string why;
    auto decoded = decodeArray<T>(store->getString(key), type, words, convert, why);
    if (!decoded) {
        // The reason text also selects the log message, so this string must stay equal to the one
        // decodeArray sets.
        if (why == "is corrupt")
            engine::Log::error("Corrupt preference file for {}", key);
        else
            engine::Log::error("{} {}", key, why);
        return false;
    }
    // Replaced only once the whole array has decoded; a failure leaves the caller's list
    // untouched.
    list = std::move(*decoded);
    return true;
}

} // namespace

engine::SettingsStore* PlayerPrefsX::store() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->settings() : nullptr;
}

bool PlayerPrefsX::SetBool(const std::string& key, bool value) {
    engine::SettingsStore* s = store();
    return s && s->setInt(key, value ? 1 : 0);
}

bool PlayerPrefsX::GetBool(const std::string& key, bool defaultValue) {
    engine::SettingsStore* s = store();
    // Only a stored 1 reads as true, so 2 gives false. The default goes in as 1 or 0 so that the
    // same comparison also serves a missing key.
    return s ? s->getInt(key, defaultValue ? 1 : 0) == 1 : defaultValue;
}

void PlayerPrefsX::SetLong(const std::string& key, std::int64_t value) {
    engine::SettingsStore* s = store();
    if (!s) return;
    // Splitting the unsigned form keeps the bit pattern: -2 is stored as low half -2 (0xFFFFFFFE)
    // and high half -1 (0xFFFFFFFF).
    const auto bits = static_cast<std::uint64_t>(value);
    s->setInt(key + "_lowBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    s->setInt(key + "_highBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::int64_t PlayerPrefsX::GetLong(const std::string& key, std::int64_t defaultValue) {
    const auto bits = static_cast<std::uint64_t>(defaultValue);
    auto lowDefault = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    auto highDefault = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
    engine::SettingsStore* s = store();
    const std::int32_t low = s ? s->getInt(key + "_lowBits", lowDefault) : lowDefault;
    const std::int32_t high = s ? s->getInt(key + "_highBits", highDefault) : highDefault;
    // Both halves pass through uint32_t so that a negative low half does not spread its sign over
    // the high one: high 0 and low -1 give 4294967295, not -1.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                                     static_cast<std::uint32_t>(low));
}

std::vector<std::uint8_t> PlayerPrefsX::EncodeIntArray(const std::vector<int>& values) {
    return encode(values, ArrayType::Int32, 1,
                  [](int v, std::vector<std::uint8_t>& out) { putWord(out, static_cast<std::uint32_t>(v)); });
}

std::vector<std::uint8_t> PlayerPrefsX::EncodeVector3Array(const std::vector<glm::vec3>& values) {
    return encode(values, ArrayType::Vector3, 3, [](const glm::vec3& v, std::vector<std::uint8_t>& out) {
        putWord(out, floatWord(v.x));
        putWord(out, floatWord(v.y));
        putWord(out, floatWord(v.z));
    });
}

bool PlayerPrefsX::SetIntArray(const std::string& key, const std::vector<int>& intArray) {
    return SetValue(store(), key, EncodeIntArray(intArray));
}

bool PlayerPrefsX::SetVector3Array(const std::string& key, const std::vector<glm::vec3>& vector3Array) {
    return SetValue(store(), key, EncodeVector3Array(vector3Array));
}

std::vector<int> PlayerPrefsX::GetIntArray(const std::string& key, int defaultValue, int defaultSize) {
    engine::SettingsStore* s = store();
    std::vector<int> list;
    // The fill is for an absent key only; a stored empty array stays empty. A negative defaultSize
    // counts as 0, since the cast to size_t would make it huge.
    if (!s || !s->hasKey(key))
        return std::vector<int>(std::size_t(defaultSize > 0 ? defaultSize : 0), defaultValue);
    GetValue(s, key, list, ArrayType::Int32, 1, intAt);
    return list;
}

std::vector<glm::vec3> PlayerPrefsX::GetVector3Array(const std::string& key) {
    std::vector<glm::vec3> list;
    GetValue(store(), key, list, ArrayType::Vector3, 3, vector3At);
    return list;
}

// The reason is dropped here, so unlike GetIntArray this logs nothing and the caller sees only an
// empty optional.
std::optional<std::vector<int>> PlayerPrefsX::DecodeIntArray(std::string_view stored) {
    std::string why;
    return decodeArray<int>(stored, ArrayType::Int32, 1, intAt, why);
}

std::optional<std::vector<glm::vec3>> PlayerPrefsX::DecodeVector3Array(std::string_view stored) {
    std::string why;
    return decodeArray<glm::vec3>(stored, ArrayType::Vector3, 3, vector3At, why);
}
