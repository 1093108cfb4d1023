#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::xml {

// Text forms of scalar values as the XML files hold them: invariant culture, XML Schema lexical
// forms. Every parser takes surrounding XML whitespace and rejects anything else it does not know.

bool parseBool(std::string_view text, bool& out);
bool parseInt(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out);
bool parseUInt(std::string_view text, std::uint64_t max, std::uint64_t& out);
/// Decimal or exponent form, "INF", "-INF" and "NaN".
bool parseFloat(std::string_view text, float& out);
bool parseDouble(std::string_view text, double& out);
/// "yyyy-MM-ddTHH:mm:ss", an optional fraction, then "Z" (UTC), an offset (converted to UTC) or
/// nothing (unspecified kind).
bool parseDateTime(std::string_view text, DateTime& out);

void appendBool(std::string& out, bool v);
void appendInt(std::string& out, std::int64_t v);
void appendUInt(std::string& out, std::uint64_t v);
/// The shortest text that reads back as the same value.
void appendFloat(std::string& out, float v);
void appendDouble(std::string& out, double v);
/// UTC dates end in "Z"; the fraction is written only when it is not zero, without trailing zeros.
void appendDateTime(std::string& out, const DateTime& v);

} // namespace engine::xml
