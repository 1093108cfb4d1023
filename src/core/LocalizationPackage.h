#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The second text package that menu texts and tooltips read: terms by language name
/// ("English", "Russian", ...) from the table "data/system/MenuTerms", one column per language.
/// A column whose header begins with "$" is a language that is switched off.
class LocalizationPackage {
public:
    static constexpr std::string_view PATH = "data/system/MenuTerms";

    /// The package, read on first use.
    static LocalizationPackage& instance();

    /// The names of the languages it has, in table order, without switched-off ones.
    const std::vector<std::string>& GetAllLanguages();
    /// Whether it has the language; "English (Canada)" also matches "English".
    bool HasLanguage(std::string_view name);
    const std::string& CurrentLanguage();
    /// Changes the language when the package has it; false otherwise.
    bool SetCurrentLanguage(std::string_view name);
    /// The term's text in the current language; the first language's text when that is empty;
    /// the term itself when there is none.
    std::string GetTermTranslation(std::string_view term);

    /// Reads the table again (tests point the engine at other assets).
    void reload();

private:
    void ensureLoaded();
    int columnOf(std::string_view name) const;

    bool m_loaded = false;
    std::vector<std::string> m_languages;         // every language column, switched-off ones with their "$"
    std::vector<std::string> m_enabled;
    std::vector<std::string> m_terms;             // row keys
    std::vector<std::vector<std::string>> m_texts; // [row][language column]
    std::string m_current;
};
