#pragma once

#include <string>
#include <string_view>

/// The news texts, "data/system/News": a key column and one column per language.
class NewsLocalization {
public:
    /// The text in the current language, else the first language's, else the key itself.
    static std::string GetText(std::string_view key);
    /// Forgets the texts; the next look-up reads them in the language then current.
    static void Clear();
    /// Builds the dictionary from a table's text (tests and the first look-up).
    static void Load(std::string_view csv);
};
