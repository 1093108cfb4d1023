#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::nrbf {

/// Upper bounds the reader enforces on a stream from outside; every count, length, id and depth is
/// checked against these before anything is allocated for it.
struct Limits {
    std::uint32_t maxArrayLength = 1u << 20; ///< elements of one array (null runs included)
    std::uint32_t maxTotalValues = 1u << 23; ///< member values and array elements of the whole stream
    std::uint32_t maxObjects = 1u << 21;     ///< object records of the whole stream
    std::uint32_t maxMembers = 4096;         ///< members of one class record
    std::uint32_t maxStringBytes = 1u << 24; ///< bytes of one string
    std::uint32_t maxDepth = 64;             ///< nesting of inline records and of bound records
    std::uint32_t maxBoundObjects =
        1u << 22; ///< records and elements built while binding (shared references count each time)
    /// Memory the binder may build, as bytes per byte of input plus a floor. A stream can refer
    /// to one large object from many places and each place builds its own copy, so without this
    /// a small file could ask for any amount of memory.
    std::uint32_t maxBuiltBytesPerInputByte = 16;
    std::uint32_t builtBytesFloor = 1u << 20;
    /// Values the parsed graph may hold, per byte of input plus a floor: a run of nulls takes five
    /// bytes of the stream whatever its length.
    std::uint32_t maxValuesPerInputByte = 2;
    std::uint32_t valuesFloor = 1u << 16;
};

/// What every stream of the game shares: the library that its own types are written under.
struct Settings {
    /// The short name of the game's code library; streams carry it in display form
    /// ("Name, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").
    std::string library = "Tessarine";
    Limits limits;
};

/// Why a stream could not be read: what was wrong, where in the record graph and at which byte.
struct ReadError {
    std::string what;
    std::string path;       ///< member path from the root, e.g. "SaveLoad.PlayerItems[2].itemCount"
    std::size_t offset = 0; ///< byte offset in the stream, for syntax errors
    std::string describe() const;
};

/// A decoded record or the reason there is none.
template <class T> class ReadResult {
public:
    ReadResult(T value) : m_value(std::move(value)) {}
    ReadResult(ReadError error) : m_error(std::move(error)) {}
    explicit operator bool() const { return m_value.has_value(); }
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const ReadError& error() const { return m_error; }

private:
    std::optional<T> m_value;
    ReadError m_error;
};

/// The display form of a library name of the game.
std::string libraryDisplayName(std::string_view library);

/// Whether a library record's display name names that library, as the runtime's reader binds it:
/// the simple name matches ignoring ASCII case, and every further part is a well-formed Version,
/// Culture, PublicKeyToken or ProcessorArchitecture, whose values do not take part.
bool namesLibrary(std::string_view displayName, std::string_view library);

/// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates or code points above
/// U+10FFFF, the stream strings the runtime itself accepts.
bool isUtf8(std::string_view bytes);

} // namespace engine::nrbf
