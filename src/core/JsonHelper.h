#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

/// Reads a bare JSON array (such as a downloaded list) into a list of T. The text comes from
/// outside: a malformed document, one that is not a single array, or one whose elements are not
/// T gives no result instead of throwing. The text is read as the array itself rather than
/// pasted into a wrapping object, so a text that closes the wrapper early cannot bring in
/// members of its own.
class JsonHelper {
public:
    /// The array as the member "array" of an object: the shape of the list in stored records.
    template <class T> struct Wrapper { std::vector<T> array; };

    template <class T> static std::optional<std::vector<T>> getJsonArray(std::string_view json) {
        nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
        try {
            Wrapper<T> w{doc.get<std::vector<T>>()};
            return std::move(w.array);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
};
