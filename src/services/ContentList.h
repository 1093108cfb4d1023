#pragma once

#include "services/MarketSettings.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

/// Reading the content server's lists: a JSON object with one array per market name. What comes
/// from the list is checked before it names a file or a link.
namespace content_list {

/// The array of a market; an empty one when the member is missing; none when the text is not a
/// JSON object or the member is not an array.
std::optional<nlohmann::json> MarketArray(std::string_view text, MarketName market);
/// A member of an element as text, at most maxLength bytes; none when missing or not text.
std::optional<std::string> Member(const nlohmann::json& element, const char* name, std::size_t maxLength = 256);
/// A name that may form a file's address on the server: an id of letters, digits, ".", "_" or "-".
bool IsSafeFileName(std::string_view name);
/// The store link of an entry: the market's prefix and the entry's "AppURl"; none unless the
/// link policy allows the result.
std::optional<std::string> StoreLink(MarketName market, const std::string& appUrl);

} // namespace content_list
