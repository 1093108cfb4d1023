#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The creature fact texts ("data/system/DinoBase", laid out as the localisation table) in the
/// current language, for the pet information screen. Parsed on first use and again after Clear.
class DinoBase {
public:
    static constexpr std::string_view kAsset = "data/system/DinoBase";

    /// The fact text for the key, or the key itself.
    static std::string GetText(std::string_view key);
    /// Forgets the texts (the language changed).
    static void Clear();

    /// The texts of a CSV for a language column header: its column, else column 1; an empty
    /// cell falls back to column 1, then to the key. Rows whose key begins with "$" or is empty
    /// are skipped; a repeated key keeps its first text.
    static std::map<std::string, std::string, std::less<>> Parse(std::string_view csv,
                                                                 std::string_view language);

private:
    static std::optional<std::map<std::string, std::string, std::less<>>>& texts();
};
