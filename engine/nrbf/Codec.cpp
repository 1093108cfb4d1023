#include "engine/nrbf/Codec.h"

namespace engine::nrbf {

std::string ReadError::describe() const {
    std::string s = what;
    if (!path.empty()) s += " (at " + path + ")";
    if (offset) s += " [byte " + std::to_string(offset) + "]";
    return s;
}

std::string libraryDisplayName(std::string_view library) {
    std::string s(library);
    s += ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    return s;
}

bool isUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p != end) {
        const unsigned c = *p++;
        if (c < 0x80) continue;
        int extra;
        unsigned min;
        unsigned cp;
        if (c >= 0xc2 && c <= 0xdf)
            extra = 1, min = 0x80, cp = c & 0x1f;
        else if (c >= 0xe0 && c <= 0xef)
            extra = 2, min = 0x800, cp = c & 0x0f;
        else if (c >= 0xf0 && c <= 0xf4)
            extra = 3, min = 0x10000, cp = c & 0x07;
        else
            return false;
        if (end - p < extra) return false;
        for (int i = 0; i < extra; ++i) {
            const unsigned b = *p++;
            if ((b & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3f);
        }
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    }
    return true;
}

} // namespace engine::nrbf
