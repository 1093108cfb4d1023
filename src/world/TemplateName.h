#pragma once

#include <string_view>

/// A template or prefab name that came from a save, a table or a baked file is one plain name:
/// never a path. Refused: empty, "/", "\\", ".." and NUL anywhere in it.
inline bool IsTemplateName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}
