#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

/// Turns "#..." text keys into the chosen language's text, from the localisation and quest text
/// tables. A key with no entry shows itself.
class Localization {
public:
    enum class LocalizationLanguage {
        RU = 0,
        EN = 1,
        FR = 2,
        DE = 3,
        IT = 4,
        ES = 5,
        PT = 6,
        JA = 7,
        KO = 8,
        ZH = 9
    };

    static constexpr std::string_view PATH_TO_LOCALIZATION = "data/system/Localization";
    static constexpr std::string_view PATH_TO_QUESTS = "data/system/Quest";

    /// The text service, made on first use and kept for the run.
    static Localization& instance();

    /// Chooses the language by its code (empty: the device's), reloads both tables, stores the
    /// code as the language setting when `save` is set, and raises the language-changed message.
    void SetLanguage(std::string code, bool save);

    /// The key's text in the current language; the key itself when there is none.
    static std::string GetText(std::string_view key);

    LocalizationLanguage Lang = LocalizationLanguage::RU;
    static std::string_view MemberName(LocalizationLanguage language);

    /// Forgets both tables: every key reads as itself again, as before a language was set.
    void Unload();

    /// Writes every entry to the log as "key  text".
    void PrintDict() const;

private:
    void LoadTable(std::string_view path);
    /// None until a language is set. A key may map to an absent text (a row shorter than the
    /// language column), which shows as empty.
    std::optional<std::unordered_map<std::string, std::optional<std::string>>> _dictionary;
};
