#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::xml {

/// One attribute, its name split from its namespace (none for a plain attribute).
struct XmlAttribute {
    const char* local;
    const char* ns; ///< namespace URI, nullptr for none
    const char* value;
    std::uint32_t length;      ///< of the value
    std::uint32_t localLength; ///< of the local name
};

/// One element of a parsed document. Only elements are nodes: an element's text is the whole of
/// its character content, CDATA sections included and comments and instructions left out, and is
/// kept only for elements without child elements, the only ones whose text a record reads.
struct XmlNode {
    const char* local;
    const char* ns; ///< namespace URI, nullptr for none
    const char* text;
    std::uint32_t textLength = 0;
    XmlNode* parent = nullptr;
    XmlNode* firstChild = nullptr;
    XmlNode* next = nullptr;
    const XmlAttribute* attributes = nullptr;
    std::uint32_t attributeCount = 0;
    bool namespacedAttributes = false; ///< some attribute is in a namespace
};

/// A document checked to be well-formed XML 1.0 with namespaces, in UTF-8: a second root, an
/// undeclared entity, a reference to a character XML does not allow, a duplicate attribute, an
/// unbound prefix, a document type declaration, another version or encoding, bytes that are not
/// UTF-8: each makes the parse fail.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    /// Parses the text; false with `error` set when it is not a well-formed document.
    bool parse(std::string_view text, std::string& error);
    const XmlNode* root() const { return m_root; }

private:
    friend struct XmlDocumentBuilder;
    char* store(const char* s, std::size_t n);
    template <class T> T* make(std::size_t n);
    void addBlock(std::size_t bytes);
    // An element's attributes are written to the free space as they are read, before the
    // element's node is made: the index-th one, then all of them kept, or left to be written over.
    XmlAttribute& stageAttribute(std::size_t index);
    XmlAttribute* stagedAttributes() const { return reinterpret_cast<XmlAttribute*>(m_free); }
    XmlAttribute* keepStagedAttributes(std::size_t count);
    void reserveFor(std::size_t inputBytes);

    struct BlockRelease {
        void operator()(std::byte* block) const noexcept;
    };
    // Nodes, attributes and strings live in a few large blocks released with the document.
    std::vector<std::unique_ptr<std::byte, BlockRelease>> m_blocks;
    std::byte* m_free = nullptr;
    std::size_t m_left = 0;
    XmlNode* m_root = nullptr;
};

} // namespace engine::xml
