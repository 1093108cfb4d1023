#include "engine/xml/XmlDocument.h"

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine::xml {

namespace {

constexpr std::size_t kBlockBytes = std::size_t(1) << 16;
// A large table's copy, nodes and attributes take about three times its size. Fresh memory
// costs a page fault on first touch for every 4 KiB page, about as much as the parse itself;
// in one region of 2 MiB pages, where the system allows them, a fault covers 512 pages.
constexpr std::size_t kLargePage = std::size_t(2) << 20;
constexpr std::size_t kLargeInput = std::size_t(1) << 20;
constexpr std::size_t kBytesPerInputByte = 3;
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

struct Malformed {
    std::size_t at;
    std::string why;
    bool refused = false; ///< well-formed, but a form the game does not read
};

// Character classes of the ASCII range, looked up once per byte on the hot paths.
enum : unsigned char { kNameStart = 1, kName = 2, kSpace = 4, kPlainText = 8, kPlainValue = 16 };
struct AsciiClasses {
    unsigned char c[128] = {};
    constexpr AsciiClasses() {
        for (int i = 0; i < 128; ++i) {
            const bool letter = (i >= 'a' && i <= 'z') || (i >= 'A' && i <= 'Z');
            if (letter || i == '_' || i == ':') c[i] |= kNameStart | kName;
            if ((i >= '0' && i <= '9') || i == '-' || i == '.') c[i] |= kName;
            if (i == ' ' || i == '\t' || i == '\n' || i == '\r') c[i] |= kSpace;
            // Bytes copied through as they are: printable ASCII and tab/line feed, less the
            // characters that start markup or need a second look.
            const bool printable = i >= 0x20 || i == '\t' || i == '\n';
            if (printable && i != '<' && i != '&' && i != ']' && i != '\r') c[i] |= kPlainText;
            if (i >= 0x20 && i != '<' && i != '&' && i != '"' && i != '\'') c[i] |= kPlainValue;
        }
    }
};
constexpr AsciiClasses kAscii;

// The parse works on a copy of the text that ends in a NUL and kScanPadding more bytes, so that a
// scan may load 16 bytes at any position up to the end, and every scan stops at the end at the
// latest (a NUL is no plain byte and no name byte).
constexpr std::size_t kScanPadding = 16;

#if defined(__SSE2__)
inline __m128i load16(const char* q) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
}
inline unsigned firstBit(int mask) {
    return unsigned(__builtin_ctz(unsigned(mask)));
}
/// Bytes of x that are 'lo'..'lo'+count-1.
inline __m128i inRange(__m128i x, char lo, int count) {
    const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(x, _mm_set1_epi8(lo)), _mm_set1_epi8(char(0x80)));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(char(-128 + count)));
}
inline __m128i either(__m128i x, char a, char b) {
    return _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(a)), _mm_cmpeq_epi8(x, _mm_set1_epi8(b)));
}
/// The first byte at or after q that `stops` marks, 16 bytes at a time.
template <class Stops> char* firstMarked(char* q, Stops stops) {
    for (;; q += 16)
        if (const int m = _mm_movemask_epi8(stops(load16(q)))) return q + firstBit(m);
}
#else
/// The first byte at or after q outside the ASCII class `plain`.
inline char* firstOutside(char* q, unsigned char plain) {
    while (static_cast<unsigned char>(*q) < 0x80 && (kAscii.c[static_cast<unsigned char>(*q)] & plain))
        ++q;
    return q;
}
#endif

/// The first byte at or after q that an attribute value cannot copy as it is: a control
/// character, a byte of 0x80 or more, '<', '&' or a quote.
inline char* plainValueEnd(char* q) {
#if defined(__SSE2__)
    return firstMarked(q, [](__m128i x) {
        // Compared as signed bytes, 0x80 and more fall below 0x20 with the control characters.
        return _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(x, _mm_set1_epi8(0x20)), either(x, '<', '&')),
                            either(x, '"', '\''));
    });
#else
    return firstOutside(q, kPlainValue);
#endif
}

/// The first byte at or after q that character data cannot copy as it is: a control character
/// other than tab and line feed, a byte of 0x80 or more, '<', '&' or ']'.
inline char* plainTextEnd(char* q) {
#if defined(__SSE2__)
    return firstMarked(q, [](__m128i x) {
        const __m128i control =
            _mm_andnot_si128(either(x, '\t', '\n'), _mm_cmplt_epi8(x, _mm_set1_epi8(0x20)));
        return _mm_or_si128(_mm_or_si128(control, either(x, '<', '&')),
                            _mm_cmpeq_epi8(x, _mm_set1_epi8(']')));
    });
#else
    return firstOutside(q, kPlainText);
#endif
}

/// The first byte at or after q that is not an ASCII name character; `colon` gets the first
/// colon before it, or nullptr.
inline char* asciiNameEnd(char* q, const char*& colon) {
    colon = nullptr;
#if defined(__SSE2__)
    for (;; q += 16) {
        const __m128i x = load16(q);
        const __m128i letter = inRange(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 26);
        const __m128i colons = _mm_cmpeq_epi8(x, _mm_set1_epi8(':'));
        const __m128i punctuation =
            _mm_or_si128(either(x, '-', '.'), _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('_')), colons));
        const __m128i named = _mm_or_si128(_mm_or_si128(letter, inRange(x, '0', 10)), punctuation);
        const int stop = ~_mm_movemask_epi8(named) & 0xFFFF;
        const int c = _mm_movemask_epi8(colons) & (stop ? (stop & -stop) - 1 : 0xFFFF);
        if (c && !colon) colon = q + firstBit(c);
        if (stop) return q + firstBit(stop);
    }
#else
    for (;; ++q) {
        const auto c = static_cast<unsigned char>(*q);
        if (c >= 0x80 || !(kAscii.c[c] & kName)) return q;
        if (c == ':' && !colon) colon = q;
    }
#endif
}

bool nameStartChar(char32_t c) {
    if (c < 0x80) return kAscii.c[c] & kNameStart;
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool nameChar(char32_t c) {
    if (c < 0x80) return kAscii.c[c] & kName;
    return nameStartChar(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}
bool xmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::size_t encodeUtf8(char32_t c, char* out) {
    if (c < 0x80) return out[0] = char(c), 1;
    if (c < 0x800) return out[0] = char(0xC0 | (c >> 6)), out[1] = char(0x80 | (c & 0x3F)), 2;
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

/// A single pass over the text that checks every rule of well-formed XML 1.0 with namespaces
/// (no document type declaration) and builds the element tree as it goes. Text and attribute
/// values are decoded in place in a copy of the input: decoding never lengthens them.
struct XmlDocumentBuilder {
    XmlDocument& doc;
    char* buf;
    char* end;
    char* p;

    struct Binding {
        std::string_view prefix; ///< empty for the default namespace
        const char* uri;         ///< nullptr: no namespace
    };
    struct Open {
        XmlNode* node;
        XmlNode* lastChild;
        std::string_view qname;
        std::size_t bindings; ///< bindings in scope before this element's own
        char* text;           ///< where the decoded text of a leaf starts
        char* w;              ///< and where it goes on
    };
    std::vector<Binding> bindings;
    std::vector<Open> open;
    struct RawAttribute {
        std::string_view qname;
        std::string_view prefix, local;
        char* value;
        std::uint32_t length;
        bool declaration; ///< xmlns or xmlns:prefix
    };
    const char* colon = nullptr; ///< the first colon of the last name read
    std::vector<RawAttribute> raw;

    [[noreturn]] void fail(const char* at, std::string why) const {
        throw Malformed{std::size_t(at - buf), std::move(why)};
    }
    [[noreturn]] void notWellFormed(const char* at) const { fail(at, "not well-formed (invalid token)"); }
    [[noreturn]] void refuse(std::string why) const { throw Malformed{0, std::move(why), true}; }

    bool startsWith(const char* at, std::string_view s) const {
        return std::size_t(end - at) >= s.size() && std::memcmp(at, s.data(), s.size()) == 0;
    }

    /// Decodes one UTF-8 sequence at q (a lead byte of 0x80 or more); fails on anything that is not
    /// UTF-8 or not an XML character.
    char32_t sequence(const char*& q) const {
        const auto c = static_cast<unsigned char>(*q);
        std::size_t extra;
        char32_t cp, min;
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1, cp = c & 0x1F, min = 0x80;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2, cp = c & 0x0F, min = 0x800;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3, cp = c & 0x07, min = 0x10000;
        else
            notWellFormed(q);
        if (std::size_t(end - q) <= extra) notWellFormed(q);
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(q[k]);
            if ((b & 0xC0) != 0x80) notWellFormed(q);
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || !xmlChar(cp)) notWellFormed(q);
        q += extra + 1;
        return cp;
    }

    static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isXmlns(std::string_view s) {
        return s.size() == 5 && s[0] == 'x' && s[1] == 'm' && s[2] == 'l' && s[3] == 'n' && s[4] == 's';
    }
    /// Names compared often and mostly different: length and ends first, then the bytes.
    static bool sameText(std::string_view a, std::string_view b) {
        return a.size() == b.size() && a[0] == b[0] && a.back() == b.back() &&
               std::memcmp(a.data(), b.data(), a.size()) == 0;
    }
    void skipSpace() {
        while (space(*p)) // the NUL after the text ends the loop at the end
            ++p;
    }

    /// A name (no namespace rules yet) starting at p.
    std::string_view name() {
        const char* s = p;
        colon = nullptr;
        if (p < end && static_cast<unsigned char>(*p) < 0x80) {
            // The usual case: an ASCII name, scanned 16 bytes at a time.
            if (!(kAscii.c[static_cast<unsigned char>(*p)] & kNameStart)) notWellFormed(p);
            p = asciiNameEnd(p, colon);
            if (p == end || static_cast<unsigned char>(*p) < 0x80) return {s, std::size_t(p - s)};
        }
        bool first = p == s;
        while (p < end) {
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x80) {
                if (!(kAscii.c[c] & (first ? kNameStart : kName))) break;
                if (c == ':' && !colon) colon = p;
                ++p;
            } else {
                const char* q = p;
                const char32_t cp = sequence(q);
                if (!(first ? nameStartChar(cp) : nameChar(cp))) notWellFormed(p);
                p = const_cast<char*>(q);
            }
            first = false;
        }
        if (first) notWellFormed(p);
        return {s, std::size_t(p - s)};
    }

    /// Splits a qualified name; a name with more than one colon, or an empty part, is refused.
    /// `at` is the name's first colon, as name() found it, or nullptr.
    void qualified(std::string_view qname, const char* at, std::string_view& prefix,
                   std::string_view& local) const {
        if (!at) {
            prefix = {}, local = qname;
            return;
        }
        const std::size_t split = std::size_t(at - qname.data());
        prefix = qname.substr(0, split);
        local = qname.substr(split + 1);
        if (prefix.empty() || local.empty() || local.find(':') != std::string_view::npos ||
            !nameStartCharAt(local))
            fail(qname.data(), "not well-formed (invalid token)");
    }
    bool nameStartCharAt(std::string_view s) const {
        const auto c = static_cast<unsigned char>(s[0]);
        if (c < 0x80) return kAscii.c[c] & kNameStart;
        const char* q = s.data();
        return nameStartChar(sequence(q));
    }

    const char* resolve(std::string_view prefix, const char* at, bool element) const {
        if (prefix.empty() && !element) return nullptr;
        if (prefix == "xml") return kXmlNamespace.data();
        for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
            if (it->prefix == prefix) {
                if (!it->uri && !prefix.empty()) break;
                return it->uri;
            }
        if (prefix.empty()) return nullptr;
        fail(at, "unbound prefix");
    }

    /// A character or entity reference at p ('&'); appends its text at w.
    void reference(char*& w) {
        const char* at = p;
        ++p;
        if (p < end && *p == '#') {
            ++p;
            const bool hex = p < end && *p == 'x';
            if (hex) ++p;
            char32_t v = 0;
            const char* digits = p;
            while (p < end && *p != ';') {
                const char c = *p;
                int d;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                else
                    notWellFormed(p);
                v = v * (hex ? 16 : 10) + char32_t(d);
                if (v > 0x10FFFF) fail(at, "reference to invalid character number");
                ++p;
            }
            if (p == end) notWellFormed(at);
            if (p == digits) notWellFormed(at);
            ++p;
            if (!xmlChar(v)) fail(at, "reference to invalid character number");
            w += encodeUtf8(v, w);
            return;
        }
        const std::string_view n = name();
        if (p == end || *p != ';') notWellFormed(p);
        ++p;
        char c;
        if (n == "lt")
            c = '<';
        else if (n == "gt")
            c = '>';
        else if (n == "amp")
            c = '&';
        else if (n == "apos")
            c = '\'';
        else if (n == "quot")
            c = '"';
        else
            fail(at, "undefined entity");
        *w++ = c;
    }

    /// A quoted attribute value at p, decoded and normalised in place; returns its start and
    /// gives its length.
    char* value(std::uint32_t& length) {
        if (p == end || (*p != '"' && *p != '\'')) notWellFormed(p);
        const char quote = *p++;
        char* out = p;
        // Most values need no decoding: their plain bytes are passed over without a copy.
        p = plainValueEnd(p);
        char* w = p;
        for (;;) {
            if (p == end) notWellFormed(p);
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x80 && (kAscii.c[c] & kPlainValue)) {
                *w++ = *p++;
                continue;
            }
            if (c == static_cast<unsigned char>(quote)) break;
            if (c == '"' || c == '\'') {
                *w++ = *p++;
            } else if (c == '&') {
                reference(w);
            } else if (c == '\t' || c == '\n') {
                *w++ = ' ', ++p;
            } else if (c == '\r') {
                *w++ = ' ', ++p;
                if (p < end && *p == '\n') ++p;
            } else if (c >= 0x80) {
                const char* q = p;
                sequence(q);
                while (p != q)
                    *w++ = *p++;
            } else {
                notWellFormed(p); // '<' or a control character
            }
        }
        ++p;
        *w = '\0';
        length = std::uint32_t(w - out);
        return out;
    }

    /// Passes one character of a comment or an instruction, checking that XML allows it.
    void skipCharacter() {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            const char* q = p;
            sequence(q);
            p = const_cast<char*>(q);
        } else {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') notWellFormed(p);
            ++p;
        }
    }

    void comment() {
        p += 4; // "<!--"
        for (;;) {
            if (p == end) notWellFormed(p);
            if (*p == '-' && end - p >= 2 && p[1] == '-') {
                if (end - p >= 3 && p[2] == '>') {
                    p += 3;
                    return;
                }
                notWellFormed(p);
            }
            skipCharacter();
        }
    }

    void instruction() {
        const char* at = p;
        p += 2; // "<?"
        const std::string_view target = name();
        if (equalsIgnoringCase(target, "xml")) fail(at, "XML or text declaration not at start of entity");
        if (target.find(':') != std::string_view::npos) notWellFormed(at);
        if (startsWith(p, "?>")) {
            p += 2;
            return;
        }
        if (p == end || !space(*p)) notWellFormed(p);
        for (;;) {
            if (p == end) notWellFormed(at);
            if (*p == '?' && end - p >= 2 && p[1] == '>') {
                p += 2;
                return;
            }
            skipCharacter();
        }
    }

    /// The declaration at the very start: version 1.0 and UTF-8 only.
    void declaration() {
        p += 5; // "<?xml"
        auto pseudo = [&](std::string_view attribute, bool required) -> std::string_view {
            const char* before = p;
            skipSpace();
            if (!startsWith(p, attribute)) {
                if (required) fail(before, "XML declaration not well-formed");
                p = const_cast<char*>(before);
                return {};
            }
            if (p == before) fail(p, "XML declaration not well-formed");
            p += attribute.size();
            skipSpace();
            if (p == end || *p != '=') fail(p, "XML declaration not well-formed");
            ++p;
            skipSpace();
            if (p == end || (*p != '"' && *p != '\'')) fail(p, "XML declaration not well-formed");
            const char quote = *p++;
            const char* s = p;
            while (p < end && *p != quote && *p != '<' && *p != '>')
                ++p;
            if (p == end || *p != quote) fail(s, "XML declaration not well-formed");
            return {s, std::size_t(p++ - s)};
        };
        const std::string_view version = pseudo("version", true);
        if (version != "1.0") refuse("XML version " + std::string(version) + " is not read");
        const std::string_view encoding = pseudo("encoding", false);
        if (encoding.data() && encoding.empty()) fail(p, "XML declaration not well-formed");
        if (!encoding.empty() && !equalsIgnoringCase(encoding, "utf-8"))
            refuse("encoding " + std::string(encoding) + " is not read; documents are UTF-8");
        const std::string_view standalone = pseudo("standalone", false);
        if (standalone.data() && standalone != "yes" && standalone != "no")
            fail(standalone.data(), "XML declaration not well-formed");
        skipSpace();
        if (!startsWith(p, "?>")) fail(p, "XML declaration not well-formed");
        p += 2;
    }

    /// Comments, instructions and white space outside the root element.
    bool misc() {
        skipSpace();
        if (startsWith(p, "<!--")) return comment(), true;
        if (startsWith(p, "<?")) return instruction(), true;
        return false;
    }

    void startTag() {
        const char* at = p;
        ++p; // '<'
        const std::string_view qname = name();
        std::string_view prefix, local;
        qualified(qname, colon, prefix, local);
        bool closed = false;
        bool plain = true; ///< no attribute has a prefix or declares a namespace
        NameBits seen;
        bool shared = false; ///< two names as written share a bit
        // The attributes go straight to the document's free space, their names as written; an
        // element with prefixes or declarations is sorted out once the tag is read.
        std::size_t count = 0;
        for (;;) {
            const char* before = p;
            skipSpace();
            if (p == end) notWellFormed(p);
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/') {
                if (end - p < 2 || p[1] != '>') notWellFormed(p);
                p += 2;
                closed = true;
                break;
            }
            if (p == before) notWellFormed(p); // attributes are separated by white space
            const std::string_view written = name();
            std::string_view attributePrefix, attributeLocal;
            qualified(written, colon, attributePrefix, attributeLocal);
            plain = plain && attributePrefix.empty() && !isXmlns(attributeLocal);
            shared = seen.add(written) || shared;
            if (*p != '=') {
                skipSpace();
                if (p == end || *p != '=') notWellFormed(p);
            }
            ++p;
            skipSpace();
            XmlAttribute& staged = doc.stageAttribute(count);
            staged.local = written.data();
            staged.localLength = std::uint32_t(written.size());
            staged.value = value(staged.length);
            // The byte after the name ('=' or a blank) is read: it ends the name in place.
            const_cast<char&>(written.data()[written.size()]) = '\0';
            ++count;
        }
        const std::size_t scope = bindings.size();
        XmlAttribute* attributes = nullptr;
        if (plain) {
            if (count) attributes = doc.keepStagedAttributes(count);
        } else {
            unstage(count);
            declare();
        }
        XmlNode* n = doc.make<XmlNode>(1);
        if (isXmlns(prefix)) fail(at + 1, "reserved prefix (xmlns) must not be declared or undeclared");
        n->ns = resolve(prefix, at + 1, true);
        n->local = local.data(); // ended in place below, once the whole tag is read
        n->text = "";
        if (attributes) {
            // No prefixes: every attribute is a member in no namespace, its name as written.
            n->attributes = attributes;
            n->attributeCount = std::uint32_t(count);
            if (shared)
                uniqueAsWritten(at, count, [&](std::size_t i) {
                    return std::string_view(attributes[i].local, attributes[i].localLength);
                });
        } else if (!plain) {
            members(at, n, shared);
        }
        if (open.empty()) {
            doc.m_root = n;
        } else {
            Open& parent = open.back();
            n->parent = parent.node;
            if (parent.lastChild)
                parent.lastChild->next = n;
            else
                parent.node->firstChild = n;
            parent.lastChild = n;
        }
        const_cast<char&>(qname.data()[qname.size()]) = '\0'; // a blank, '/' or '>', all read
        if (closed) {
            bindings.resize(scope);
            return;
        }
        open.push_back({n, nullptr, qname, scope, p, p});
    }

    /// The staged attributes of an element with prefixes or declarations, split into their parts.
    void unstage(std::size_t count) {
        raw.clear();
        const XmlAttribute* staged = doc.stagedAttributes();
        for (std::size_t i = 0; i < count; ++i) {
            RawAttribute a;
            a.qname = {staged[i].local, staged[i].localLength};
            const void* at = std::memchr(a.qname.data(), ':', a.qname.size());
            qualified(a.qname, static_cast<const char*>(at), a.prefix, a.local);
            a.declaration = isXmlns(a.prefix) || (a.prefix.empty() && isXmlns(a.local));
            a.value = const_cast<char*>(staged[i].value);
            a.length = staged[i].length;
            raw.push_back(a);
        }
    }

    /// Namespace declarations of the element just read come into scope before any of its names
    /// is resolved.
    void declare() {
        for (RawAttribute& a : raw) {
            if (!a.declaration) continue;
            const bool isDefault = a.prefix.empty();
            const std::string_view declared = isDefault ? std::string_view() : a.local;
            const std::string_view uri(a.value);
            if (declared == "xmlns")
                fail(a.qname.data(), "reserved prefix (xmlns) must not be declared or undeclared");
            if (declared == "xml" && uri != kXmlNamespace)
                fail(a.qname.data(),
                     "reserved prefix (xml) must not be undeclared or bound to another namespace name");
            if (declared != "xml" && (uri == kXmlNamespace || uri == kXmlnsNamespace))
                fail(a.qname.data(), "reserved namespace name");
            if (!isDefault && uri.empty()) fail(a.qname.data(), "unbound prefix");
            bindings.push_back({declared, uri.empty() ? nullptr : a.value});
        }
    }

    /// The members of an element with prefixes or declarations among its attributes: every
    /// attribute but the declarations, with its namespace resolved.
    void members(const char* at, XmlNode* n, bool shared) {
        std::size_t count = 0;
        for (const RawAttribute& a : raw)
            count += !a.declaration;
        XmlAttribute* out = count ? doc.make<XmlAttribute>(count) : nullptr;
        std::size_t k = 0;
        for (const RawAttribute& a : raw) {
            if (a.declaration) continue;
            out[k].ns = resolve(a.prefix, a.qname.data(), false);
            n->namespacedAttributes = n->namespacedAttributes || out[k].ns;
            out[k].local = a.local.data();
            out[k].localLength = std::uint32_t(a.local.size());
            out[k].value = a.value;
            out[k].length = a.length;
            ++k;
        }
        n->attributes = out;
        n->attributeCount = std::uint32_t(count);
        if (shared) uniqueAsWritten(at, raw.size(), [&](std::size_t i) { return raw[i].qname; });
        if (count > 1) uniqueResolved(at, out, count);
    }

    /// A set of 128 bits, one per name from its length and three of its letters, so that only
    /// names that share a bit are compared.
    struct NameBits {
        std::uint64_t words[2] = {};
        /// Adds the name's bit; true when it was there already.
        bool add(std::string_view name) {
            const auto at = [&](std::size_t i) { return std::size_t(static_cast<unsigned char>(name[i])); };
            const std::size_t index =
                (name.size() * 7 + at(0) * 3 + at(name.size() / 2) * 5 + at(name.size() - 1)) & 127;
            const std::uint64_t bit = std::uint64_t(1) << (index & 63);
            const bool had = words[index >> 6] & bit;
            words[index >> 6] |= bit;
            return had;
        }
    };

    /// No two attributes of an element are written with the same name.
    template <class NameAt> void uniqueAsWritten(const char* at, std::size_t n, NameAt nameAt) const {
        if (n <= 32) {
            NameBits seen;
            for (std::size_t i = 0; i < n; ++i) {
                const std::string_view a = nameAt(i);
                if (seen.add(a)) {
                    for (std::size_t j = 0; j < i; ++j)
                        if (sameText(nameAt(j), a)) fail(at, "duplicate attribute");
                }
            }
            return;
        }
        // Many attributes: sort the names so that the check stays n log n.
        std::vector<std::string_view> names;
        for (std::size_t i = 0; i < n; ++i)
            names.push_back(nameAt(i));
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end()) fail(at, "duplicate attribute");
    }

    /// Nor with the same local name and namespace once their prefixes are resolved.
    void uniqueResolved(const char* at, const XmlAttribute* resolved, std::size_t count) const {
        if (count <= 16) {
            for (std::size_t i = 0; i < count; ++i)
                for (std::size_t j = i + 1; j < count; ++j)
                    if (std::strcmp(resolved[i].local, resolved[j].local) == 0 &&
                        (resolved[i].ns == resolved[j].ns ||
                         (resolved[i].ns && resolved[j].ns &&
                          std::strcmp(resolved[i].ns, resolved[j].ns) == 0)))
                        fail(at, "duplicate attribute");
            return;
        }
        std::vector<std::pair<std::string_view, std::string_view>> expanded;
        for (std::size_t i = 0; i < count; ++i)
            expanded.emplace_back(resolved[i].ns ? resolved[i].ns : std::string_view(), resolved[i].local);
        std::sort(expanded.begin(), expanded.end());
        if (std::adjacent_find(expanded.begin(), expanded.end()) != expanded.end())
            fail(at, "duplicate attribute");
    }

    void endTag() {
        const char* at = p;
        p += 2; // "</"
        const std::string_view qname = name();
        skipSpace();
        if (p == end || *p != '>') notWellFormed(p);
        ++p;
        Open& o = open.back();
        if (!sameText(qname, o.qname)) fail(at, "mismatched tag");
        bindings.resize(o.bindings);
        open.pop_back();
    }

    /// Character data of the open element up to the next markup. Only a leaf keeps its text;
    /// `w` is where it is written.
    void characters(char*& w, bool keep) {
        // Text between child elements is not kept, only checked; nor is the text of a leaf copied
        // while nothing before it was decoded.
        if (!keep) {
            p = plainTextEnd(p);
        } else if (w == p) {
            p = w = plainTextEnd(p);
        }
        for (;;) {
            if (p == end) return;
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x80 && (kAscii.c[c] & kPlainText)) {
                if (keep) *w++ = *p;
                ++p;
                continue;
            }
            if (c == '<') return;
            if (c == '&') {
                char tmp[4];
                char* t = keep ? w : tmp;
                reference(t);
                if (keep) w = t;
            } else if (c == ']') {
                if (startsWith(p, "]]>")) fail(p, "not well-formed (invalid token)");
                if (keep) *w++ = ']';
                ++p;
            } else if (c == '\r') {
                if (keep) *w++ = '\n';
                ++p;
                if (p < end && *p == '\n') ++p;
            } else if (c >= 0x80) {
                const char* q = p;
                sequence(q);
                while (p != q) {
                    if (keep) *w++ = *p;
                    ++p;
                }
            } else {
                notWellFormed(p);
            }
        }
    }

    void cdata(char*& w, bool keep) {
        p += 9; // "<![CDATA["
        for (;;) {
            if (p == end) notWellFormed(p);
            const auto c = static_cast<unsigned char>(*p);
            if (c == ']' && startsWith(p, "]]>")) {
                p += 3;
                return;
            }
            if (c >= 0x80) {
                const char* q = p;
                sequence(q);
                while (p != q) {
                    if (keep) *w++ = *p;
                    ++p;
                }
            } else if (c == '\r') {
                if (keep) *w++ = '\n';
                ++p;
                if (p < end && *p == '\n') ++p;
            } else {
                if (c < 0x20 && c != '\t' && c != '\n') notWellFormed(p);
                if (keep) *w++ = *p;
                ++p;
            }
        }
    }

    void run() {
        p = buf;
        if (startsWith(p, "\xEF\xBB\xBF")) p += 3;
        if (startsWith(p, "<?xml") && end - p > 5 && space(p[5])) declaration();
        while (misc()) {
        }
        if (startsWith(p, "<!DOCTYPE")) refuse("document type declarations are not accepted");
        if (p == end) fail(p, "no element found");
        if (*p != '<') notWellFormed(p);
        startTag();
        while (!open.empty()) {
            const bool keep = !open.back().node->firstChild;
            characters(open.back().w, keep);
            if (p == end) fail(p, "no element found");
            if (startsWith(p, "</")) {
                Open& o = open.back();
                if (keep) {
                    *o.w = '\0'; // "</" is already matched: the byte may be written over
                    o.node->text = o.text;
                    o.node->textLength = std::uint32_t(o.w - o.text);
                }
                endTag();
            } else if (startsWith(p, "<!--")) {
                comment();
            } else if (startsWith(p, "<![CDATA[")) {
                cdata(open.back().w, keep);
            } else if (startsWith(p, "<?")) {
                instruction();
            } else if (startsWith(p, "<!")) {
                notWellFormed(p);
            } else {
                startTag();
            }
        }
        while (misc()) {
        }
        if (p != end) {
            const char* q = p;
            const auto c = static_cast<unsigned char>(*p);
            if (c >= 0x80)
                sequence(q);
            else if (c < 0x20 && !space(char(c)))
                notWellFormed(p);
            fail(p, "junk after document element");
        }
    }
};

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

char* XmlDocument::store(const char* s, std::size_t n) {
    char* q = make<char>(n + 1);
    std::memcpy(q, s, n);
    q[n] = '\0';
    return q;
}

void XmlDocument::BlockRelease::operator()(std::byte* block) const noexcept {
    std::free(block);
}

void XmlDocument::addBlock(std::size_t bytes) {
    std::unique_ptr<std::byte, BlockRelease> block(static_cast<std::byte*>(std::malloc(bytes)));
    if (!block) throw std::bad_alloc();
    std::byte* start = block.get();
    m_blocks.push_back(std::move(block)); // should this throw, the block goes and the cursor holds
    m_free = start;
    m_left = bytes;
}

void XmlDocument::reserveFor(std::size_t inputBytes) {
    if (inputBytes < kLargeInput || inputBytes > (std::size_t(1) << 30)) return;
    const std::size_t bytes = (inputBytes * kBytesPerInputByte + kLargePage - 1) & ~(kLargePage - 1);
    // An ordinary allocation with room to start on a large-page boundary, not an aligned one:
    // the allocator then keeps a freed region of this size for the next document of about the
    // same size (it raises its own threshold for mapping fresh memory), so a run of reads does
    // not zero fresh pages again for each document; an aligned request of the same size was
    // always just above that threshold and mapped anew.
    std::unique_ptr<std::byte, BlockRelease> block(static_cast<std::byte*>(std::malloc(bytes + kLargePage)));
    if (!block) return; // the ordinary blocks will do
    const auto address = reinterpret_cast<std::uintptr_t>(block.get());
    std::byte* start = block.get() + (((address + kLargePage - 1) & ~(kLargePage - 1)) - address);
    madvise(start, bytes, MADV_HUGEPAGE); // a hint: without large pages the region works as it is
    m_blocks.push_back(std::move(block));
    m_free = start;
    m_left = bytes;
}

XmlAttribute& XmlDocument::stageAttribute(std::size_t index) {
    if ((index + 1) * sizeof(XmlAttribute) > m_left) {
        // The block is full: the attributes staged so far move to a new one (the old block
        // stays until the document goes).
        const std::byte* staged = m_free;
        addBlock(std::max(kBlockBytes, 2 * (index + 1) * sizeof(XmlAttribute)));
        if (index) std::memcpy(m_free, staged, index * sizeof(XmlAttribute));
    }
    XmlAttribute* slot = reinterpret_cast<XmlAttribute*>(m_free) + index;
    new (slot) XmlAttribute{};
    return *slot;
}

XmlAttribute* XmlDocument::keepStagedAttributes(std::size_t count) {
    XmlAttribute* kept = stagedAttributes();
    m_free += count * sizeof(XmlAttribute);
    m_left -= count * sizeof(XmlAttribute);
    return kept;
}

template <class T> T* XmlDocument::make(std::size_t n) {
    static_assert(std::is_trivially_destructible_v<T>);
    constexpr std::size_t align = alignof(T) < alignof(void*) ? alignof(void*) : alignof(T);
    const std::size_t bytes = (n * sizeof(T) + align - 1) & ~(align - 1);
    if (bytes > m_left) addBlock(std::max(bytes, kBlockBytes));
    T* q = reinterpret_cast<T*>(m_free);
    m_free += bytes;
    m_left -= bytes;
    if constexpr (!std::is_same_v<T, char>) {
        for (std::size_t i = 0; i < n; ++i)
            new (q + i) T{};
    }
    return q;
}

bool XmlDocument::parse(std::string_view text, std::string& error) {
    m_root = nullptr;
    if (text.size() >= 2 &&
        ((text[0] == '\xfe' && text[1] == '\xff') || (text[0] == '\xff' && text[1] == '\xfe'))) {
        error = "a UTF-16 document is not read; documents are UTF-8";
        return false;
    }
    if (text.size() >= 0xffffffffu) {
        error = "document is too large";
        return false;
    }
    reserveFor(text.size());
    // Values are decoded in place, so the parse works on a copy of its own.
    char* copy = make<char>(text.size() + 1 + kScanPadding);
    std::memcpy(copy, text.data(), text.size());
    std::memset(copy + text.size(), 0, 1 + kScanPadding);
    XmlDocumentBuilder b{*this, copy, copy + text.size(), copy, {}, {}, {}, {}};
    try {
        b.run();
    } catch (const Malformed& m) {
        error = m.refused ? m.why : "malformed XML at byte " + std::to_string(m.at) + ": " + m.why;
        m_root = nullptr;
        return false;
    }
    return true;
}

} // namespace engine::xml
