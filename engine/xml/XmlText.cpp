/*
 * Converts between XML text and booleans, integers, floating-point numbers and date-times. The
 * parsers accept surrounding XML whitespace, must consume everything else, and write the result
 * only on success, so a caller's value survives a false return. Floating-point and signed integer
 * parsing first try a cheap path for common spellings and fall back to trimming and from_chars, so
 * failing the cheap path does not by itself refuse the text. The append functions add to the end
 * of the string and write forms that the parsers here read back.
 */
#include "engine/xml/XmlText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::xml {

namespace {

std::string_view trim(std::string_view s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && ws(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && ws(s.back()))
        s.remove_suffix(1);
    return s;
}

/// Digits, one point, one exponent: the only number shapes accepted (no "inf", hex or blanks).
bool decimalShape(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, digits = true;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." and "-" do
    // not.
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool exp = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, exp = true;
        if (!exp) return false;
    }
    return i == s.size();
}

/// Plain decimals short enough that digits and the power of ten are both exact in F: one
/// division then rounds correctly, the same value the general parser gives, without its cost.
/// Anything else (blanks, '+', exponents, long digit runs) goes the general way.
template <class F> bool parseShortDecimal(std::string_view s, F& out) {
    constexpr int maxDigits = std::numeric_limits<F>::digits10; // 6 or 15: below 2^24 / 2^53
    constexpr F powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative) ++i;
    std::uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    const std::size_t start = i;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            ++digits;
            // Adds 1 for each digit after the point: "12.50" gives mantissa 1250 and fraction 2,
            // and 1250 / 100 is 12.5.
            fraction += point;
        } else if (c == '.' && !point && i > start) {
            point = true;
        } else {
            return false;
        }
    }
    // The digit limit also discards any mantissa that wrapped during a long run, and the fraction
    // limit keeps the index inside powers, since a double may have up to 15 digits.
    if (digits == 0 || digits > maxDigits || fraction > 10 || (point && fraction == 0)) return false;
    F v = F(mantissa) / powers[fraction];
    // Negating the finished value rather than the mantissa keeps the sign of "-0".
    out = negative ? -v : v;
    return true;
}

template <class F> bool parseFloating(std::string_view text, F& out) {
    if (parseShortDecimal(text, out)) return true;
    std::string_view s = trim(text);
    if (s == "INF") return out = std::numeric_limits<F>::infinity(), true;
    if (s == "-INF") return out = -std::numeric_limits<F>::infinity(), true;
    if (s == "NaN") return out = std::numeric_limits<F>::quiet_NaN(), true;
    // Must come before from_chars, which would also take spellings such as "inf" and "nan".
    if (!decimalShape(s)) return false;
    // from_chars accepts a leading minus but no plus.
    if (s.front() == '+') s.remove_prefix(1);
    F v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (end != s.data() + s.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too small is zero, as the runtime's parser rounds it; too large for the type (beyond
        // what rounds to its largest value) is an overflow the runtime refuses. Infinity is
        // written as "INF", never as a number.
        const std::size_t e = s.find_first_of("eE");
        // from_chars reports too large and too small with the same code and leaves v unchanged, so
        // the exponent's sign decides: "1e-400" becomes zero, "1e400" is refused.
        const bool tiny = e != std::string_view::npos && s.substr(e + 1).starts_with('-');
        if (!tiny) return false;
        v = s.front() == '-' ? -F(0) : F(0);
    } else if (ec != std::errc()) {
        return false;
    }
    out = v;
    return true;
}

template <class F> void appendFloating(std::string& out, F v) {
    // NaN and the infinities are handled before to_chars, whose spellings for them differ from the
    // XML ones.
    if (std::isnan(v)) return out.append("NaN"), void();
    if (std::isinf(v)) return out.append(v > 0 ? "INF" : "-INF"), void();
    char buf[40];
    // Without a precision, to_chars writes the shortest text that reads back as the same value,
    // which fits easily in 40 characters.
    char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    for (char* p = buf; p != end; ++p)
        if (*p == 'e') *p = 'E';
    out.append(buf, end);
}

// Fills from the right and pads with zeros: 5 at width 2 gives "05". Digits beyond the width are
// dropped, and width must not exceed the 8 characters of the buffer.
void appendDigits(std::string& out, unsigned v, int width) {
    char buf[8];
    for (int i = width - 1; i >= 0; --i, v /= 10)
        buf[i] = char('0' + v % 10);
    out.append(buf, std::size_t(width));
}

// Reads exactly n digits at a fixed position, with no sign or blanks; a field running past the end
// of the text is refused before anything is read.
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

} // namespace

bool parseBool(std::string_view text, bool& out) {
    const std::string_view s = trim(text);
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

bool parseInt(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out) {
    // The usual value: a few digits, perhaps after a minus sign, with nothing to trim.
    if (!text.empty() && text.size() <= 18) {
        // At most 18 characters means a value below 10^18, so the sum cannot overflow 64 bits.
        const std::size_t sign = text[0] == '-';
        std::int64_t v = 0;
        std::size_t i = sign;
        for (; i < text.size(); ++i) {
            // In unsigned arithmetic, characters below '0' wrap to large numbers, so one
            // comparison catches non-digits on both sides.
            const unsigned d = unsigned(static_cast<unsigned char>(text[i])) - '0';
            if (d > 9) break;
            v = v * 10 + std::int64_t(d);
        }
        // Text that stopped the loop early, such as " 7" or "+7", goes on to the general path; i >
        // sign keeps a lone "-" from counting as zero.
        if (i == text.size() && i > sign) {
            if (sign) v = -v;
            if (v < min || v > max) return false;
            out = v;
            return true;
        }
    }
    std::string_view s = trim(text);
    // One sign at most: "+-1" is not a number.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty() || s.front() == '+') return false;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Three refusals in one: a value beyond 64 bits, trailing characters such as the "x" in "12x",
    // and a value outside the caller's range.
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool parseUInt(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Any minus sign is refused, so "-0" fails too, as does a second plus.
    if (s.empty() || s.front() == '+' || s.front() == '-') return false;
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v > max) return false;
    out = v;
    return true;
}

bool parseFloat(std::string_view text, float& out) {
    return parseFloating(text, out);
}
bool parseDouble(std::string_view text, double& out) {
    return parseFloating(text, out);
}

// Reads "yyyy-mm-ddThh:mm:ss" at fixed positions, then an optional fraction and an optional zone.
// Without a zone the kind stays Unspecified; "Z" or an offset makes it Utc.
bool parseDateTime(std::string_view text, DateTime& out) {
    const std::string_view s = trim(text);
    int year, month, day, hour, minute, second;
    // The length test precedes the separator checks, so no index from s[4] to s[16] can fall
    // outside the text.
    if (!digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-' ||
        !digits(s, 8, 2, day) || s[10] != 'T' || !digits(s, 11, 2, hour) || s[13] != ':' ||
        !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second))
        return false;
    DateTime d;
    if (!DateTime::fromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified, d))
        return false;
    std::size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::int64_t fraction = 0;
        int scale = 0;
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Keeps seven digits and skips the rest, cutting off rather than rounding. The loop
            // below pads shorter fractions: ".5" becomes 5000000 ticks.
            if (scale < 7) fraction = fraction * 10 + (s[i] - '0'), ++scale;
            ++i;
        }
        if (i == start) return false;
        while (scale < 7)
            fraction *= 10, ++scale;
        d.ticks += fraction;
    }
    if (i < s.size()) {
        if (s[i] == 'Z' && i + 1 == s.size()) {
            d.kind = DateTimeKind::Utc;
        } else if ((s[i] == '+' || s[i] == '-') && i + 6 == s.size() && s[i + 3] == ':') {
            int oh, om;
            if (!digits(s, i + 1, 2, oh) || !digits(s, i + 4, 2, om) || oh > 14 || om > 59) return false;
            const std::int64_t offset = (std::int64_t(oh) * 3600 + om * 60) * DateTime::kTicksPerSecond;
            // The written time is local, so a positive offset is subtracted: 12:00:00+02:00 is
            // stored as 10:00:00 UTC.
            d.ticks += s[i] == '+' ? -offset : offset;
            // Near either end of the range the offset can push a valid local time out of it.
            if (d.ticks < 0 || d.ticks > DateTime::kMaxTicks) return false;
            d.kind = DateTimeKind::Utc;
        } else {
            return false;
        }
    }
    out = d;
    return true;
}

void appendBool(std::string& out, bool v) {
    out.append(v ? "true" : "false");
}

void appendInt(std::string& out, std::int64_t v) {
    // The longest 64-bit integer takes 20 characters, sign included, so to_chars cannot run out of
    // room.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void appendUInt(std::string& out, std::uint64_t v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void appendFloat(std::string& out, float v) {
    appendFloating(out, v);
}
void appendDouble(std::string& out, double v) {
    appendFloating(out, v);
}

void appendDateTime(std::string& out, const DateTime& v) {
    int year;
    unsigned month, day;
    // Ticks are reduced to whole days and the Unix epoch's own day number is subtracted, so
    // 1970-01-01 goes in as day 0.
    civilFromDays(v.ticks / DateTime::kTicksPerDay - DateTime::kUnixEpochTicks / DateTime::kTicksPerDay, year,
                  month, day);
    appendDigits(out, unsigned(year), 4);
    out += '-';
    appendDigits(out, month, 2);
    out += '-';
    appendDigits(out, day, 2);
    out += 'T';
    appendDigits(out, unsigned(v.hour()), 2);
    out += ':';
    appendDigits(out, unsigned(v.minute()), 2);
    out += ':';
    appendDigits(out, unsigned(v.second()), 2);
    std::int64_t fraction = v.ticks % DateTime::kTicksPerSecond;
    // A zero fraction must skip this block: the loop that strips trailing zeros would never end on
    // it.
    if (fraction) {
        int width = 7;
        // Each stripped zero narrows the width, and padding to that width restores the leading
        // zeros: 50000 ticks become 5 at width 3, written ".005".
        while (fraction % 10 == 0)
            fraction /= 10, --width;
        out += '.';
        appendDigits(out, unsigned(fraction), width);
    }
    // Only Utc gets a suffix; a value of another kind is written without a zone and reads back as
    // Unspecified.
    if (v.kind == DateTimeKind::Utc) out.push_back('Z');
}

} // namespace engine::xml
