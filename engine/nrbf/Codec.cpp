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

} // namespace engine::nrbf
