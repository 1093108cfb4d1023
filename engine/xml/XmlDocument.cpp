#include "engine/xml/XmlDocument.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <type_traits>

namespace engine::xml {

namespace {

// Expat joins a namespace and a local name with this character. Local names never hold it, so
// the last one found splits the two even if a namespace name does.
constexpr char kSeparator = '\n';
constexpr std::size_t kBlockBytes = std::size_t(1) << 16;

bool equalsIgnoringCase(const char* a, std::string_view b) {
    std::size_t i = 0;
    for (; a[i] && i < b.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return !a[i] && i == b.size();
}

} // namespace

struct XmlDocumentBuilder {
    XmlDocument& doc;
    XML_Parser parser;
    std::vector<XmlNode*> open;
    std::vector<XmlNode*> lastChild; ///< of each open element, parallel to `open`
    std::string text;
    std::string refusal;

    void refuse(std::string why) {
        if (refusal.empty()) refusal = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }

    /// Runs a handler step; nothing may unwind through the C parser's frames.
    template <class F> static void guarded(void* ud, F&& step) {
        auto* b = static_cast<XmlDocumentBuilder*>(ud);
        if (!b->refusal.empty()) return;
        try {
            step(*b);
        } catch (const std::bad_alloc&) {
            b->refuse("out of memory");
        }
    }

    /// Splits an expanded name into the namespace and the local name, both kept in the document.
    void name(const char* expanded, const char*& local, const char*& ns) {
        const char* split = std::strrchr(expanded, kSeparator);
        if (!split) {
            local = doc.store(expanded, std::strlen(expanded));
            ns = nullptr;
            return;
        }
        ns = doc.store(expanded, std::size_t(split - expanded));
        local = doc.store(split + 1, std::strlen(split + 1));
    }

    void start(const char* expanded, const char** atts) {
        XmlNode* n = doc.make<XmlNode>(1);
        name(expanded, n->local, n->ns);
        n->text = "";
        std::uint32_t count = 0;
        while (atts[2 * count])
            ++count;
        if (count) {
            XmlAttribute* a = doc.make<XmlAttribute>(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                name(atts[2 * i], a[i].local, a[i].ns);
                a[i].value = doc.store(atts[2 * i + 1], std::strlen(atts[2 * i + 1]));
            }
            n->attributes = a;
            n->attributeCount = count;
        }
        if (open.empty()) {
            doc.m_root = n;
        } else {
            n->parent = open.back();
            if (lastChild.back())
                lastChild.back()->next = n;
            else
                n->parent->firstChild = n;
            lastChild.back() = n;
        }
        open.push_back(n);
        lastChild.push_back(nullptr);
        text.clear(); // the parent now has a child element: its own text is not read
    }

    void end() {
        XmlNode* n = open.back();
        if (!n->firstChild && !text.empty()) n->text = doc.store(text.data(), text.size());
        text.clear();
        open.pop_back();
        lastChild.pop_back();
    }

    void characters(const char* s, int len) {
        if (!open.empty() && !open.back()->firstChild) text.append(s, std::size_t(len));
    }

    void declaration(const char* version, const char* encoding) {
        if (!version || std::string_view(version) != "1.0")
            return refuse(std::string("XML version ") + (version ? version : "(none)") + " is not read");
        if (encoding && !equalsIgnoringCase(encoding, "utf-8"))
            refuse(std::string("encoding ") + encoding + " is not read; documents are UTF-8");
    }
};

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

char* XmlDocument::store(const char* s, std::size_t n) {
    char* p = make<char>(n + 1);
    std::memcpy(p, s, n);
    p[n] = '\0';
    return p;
}

template <class T> T* XmlDocument::make(std::size_t n) {
    static_assert(std::is_trivially_destructible_v<T>);
    const std::size_t bytes =
        (n * sizeof(T) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (bytes > m_left) {
        const std::size_t size = std::max(bytes, kBlockBytes);
        m_blocks.push_back(std::make_unique<std::byte[]>(size));
        m_free = m_blocks.back().get();
        m_left = size;
    }
    T* p = reinterpret_cast<T*>(m_free);
    m_free += bytes;
    m_left -= bytes;
    if constexpr (!std::is_same_v<T, char>) {
        for (std::size_t i = 0; i < n; ++i)
            new (p + i) T{};
    }
    return p;
}

bool XmlDocument::parse(std::string_view text, std::string& error) {
    m_root = nullptr;
    if (text.size() > std::size_t(INT_MAX)) {
        error = "document is too large";
        return false;
    }
    // The game reads and writes UTF-8 only. The parser would still take a UTF-16 byte-order mark
    // over the encoding it is given, so that form is refused first.
    if (text.size() >= 2 &&
        ((text[0] == '\xfe' && text[1] == '\xff') || (text[0] == '\xff' && text[1] == '\xfe'))) {
        error = "a UTF-16 document is not read; documents are UTF-8";
        return false;
    }
    // The encoding is fixed to UTF-8 whatever the document declares; the declaration is checked
    // by hand so that another one is refused rather than ignored.
    XML_Parser parser = XML_ParserCreateNS("UTF-8", kSeparator);
    if (!parser) {
        error = "out of memory";
        return false;
    }
    XmlDocumentBuilder b{*this, parser, {}, {}, {}, {}};
    XML_SetUserData(parser, &b);
    XML_SetElementHandler(
        parser,
        [](void* ud, const XML_Char* name, const XML_Char** atts) {
            XmlDocumentBuilder::guarded(ud, [&](XmlDocumentBuilder& b) { b.start(name, atts); });
        },
        [](void* ud, const XML_Char*) {
            XmlDocumentBuilder::guarded(ud, [](XmlDocumentBuilder& b) { b.end(); });
        });
    XML_SetCharacterDataHandler(parser, [](void* ud, const XML_Char* s, int len) {
        XmlDocumentBuilder::guarded(ud, [&](XmlDocumentBuilder& b) { b.characters(s, len); });
    });
    XML_SetXmlDeclHandler(parser, [](void* ud, const XML_Char* version, const XML_Char* encoding, int) {
        XmlDocumentBuilder::guarded(ud, [&](XmlDocumentBuilder& b) { b.declaration(version, encoding); });
    });
    // Entities come only from a document type declaration; refusing it leaves the five
    // predefined ones and character references, so nothing can expand.
    XML_SetStartDoctypeDeclHandler(
        parser, [](void* ud, const XML_Char*, const XML_Char*, const XML_Char*, int) {
            static_cast<XmlDocumentBuilder*>(ud)->refuse("document type declarations are not accepted");
        });
    const XML_Status status = XML_Parse(parser, text.data(), int(text.size()), XML_TRUE);
    bool ok = status == XML_STATUS_OK && b.refusal.empty();
    if (!ok) {
        if (!b.refusal.empty()) {
            error = b.refusal;
        } else {
            error = "malformed XML at byte " + std::to_string(XML_GetCurrentByteIndex(parser)) + " (line " +
                    std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                    std::to_string(XML_GetCurrentColumnNumber(parser) + 1) +
                    "): " + XML_ErrorString(XML_GetErrorCode(parser));
        }
        m_root = nullptr;
    }
    XML_ParserFree(parser);
    return ok;
}

} // namespace engine::xml
