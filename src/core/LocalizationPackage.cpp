/*
 * Reads one CSV table of terms on first use and answers from memory afterwards. Public calls that
 * need the table go through ensureLoaded, which fills parallel lists: term r has its texts in row
 * r, and language i has its text at position i of that row. The current language is kept by name
 * and turned into a column at each lookup.
 */
#include "core/LocalizationPackage.h"

#include "core/CSVReader.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

LocalizationPackage& LocalizationPackage::instance() {
    static LocalizationPackage package;
    return package;
}

void LocalizationPackage::reload() {
    m_loaded = false;
    // Cleared here because loading sets a current language only when the table has an enabled one;
    // the old name would otherwise survive.
    m_current.clear();
    ensureLoaded();
}

void LocalizationPackage::ensureLoaded() {
    if (m_loaded)
        return;
    // Set before reading, so a missing table is reported once and not on each later call; reload()
    // tries again.
    m_loaded = true;
    m_languages.clear();
    m_enabled.clear();
    m_terms.clear();
    m_texts.clear();
    engine::Engine* e = engine::Engine::current();
    auto text = e ? e->assets().text(PATH) : nullptr;
    if (!text) {
        engine::Log::error("text package table {} is missing", PATH);
        return;
    }
    CsvGrid grid = CSVReader::SplitCsvGrid(*text);
    for (int c = 1; c < grid.columns() - 1; ++c) {
        const std::string* header = grid.cell(c, 0);
        // Blank and switched-off headers are kept too, so that positions in m_languages stay in
        // step with the columns of m_texts.
        m_languages.push_back(header ? *header : std::string());
        if (header && !header->empty() && header->front() != '$')
            m_enabled.push_back(*header);
    }
    for (int r = 1; r < grid.rows() - 1; ++r) {
        const std::string* key = grid.cell(0, r);
        if (!key || key->empty() || key->front() == '$')
            continue;
        m_terms.push_back(*key);
        auto& row = m_texts.emplace_back();
        // Short rows are padded with empty texts, so each row is as long as m_languages and an
        // index from columnOf is valid in it.
        for (int c = 1; c <= int(m_languages.size()); ++c) {
            const std::string* cell = grid.cell(c, r);
            row.push_back(cell ? *cell : std::string());
        }
    }
    if (!m_enabled.empty())
        m_current = m_enabled.front();
}

const std::vector<std::string>& LocalizationPackage::GetAllLanguages() {
    ensureLoaded();
    return m_enabled;
}

int LocalizationPackage::columnOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_languages.size(); ++i)
        if (m_languages[i] == name)
            return int(i);
    return -1;
}

bool LocalizationPackage::HasLanguage(std::string_view name) {
    ensureLoaded();
    auto matches = [&](std::string_view n) {
        for (const auto& l : m_enabled)
            if (l == n)
                return true;
        return false;
    };
    if (matches(name))
        return true;
    // A name with a region part ("English (Canada)") matches the language without it.
    if (auto paren = name.find(" ("); paren != std::string_view::npos)
        return matches(name.substr(0, paren));
    return false;
}

const std::string& LocalizationPackage::CurrentLanguage() {
    ensureLoaded();
    return m_current;
}

bool LocalizationPackage::SetCurrentLanguage(std::string_view name) {
    ensureLoaded();
    if (!HasLanguage(name))
        return false;
    // A full match is preferred, so a table with its own "English (Canada)" column is used as
    // such.
    for (const auto& l : m_enabled)
        if (l == name) {
            m_current = l;
            return true;
        }
    // HasLanguage accepted the name without a full match, so the shortened name is known to be
    // enabled: "English (Canada)" becomes "English".
    m_current = std::string(name.substr(0, name.find(" (")));
    return true;
}

std::string LocalizationPackage::GetTermTranslation(std::string_view term) {
    ensureLoaded();
    int column = columnOf(m_current);
    for (std::size_t r = 0; r < m_terms.size(); ++r) {
        if (m_terms[r] != term)
            continue;
        const auto& row = m_texts[r];
        // The column is -1 when the current name is not in the table, for example after a failed
        // load.
        if (column >= 0 && !row[std::size_t(column)].empty())
            return row[std::size_t(column)];
        if (!row.empty() && !row[0].empty())
            return row[0];
        // The first row with the term decides; later rows with the same term are not tried.
        break;
    }
    return std::string(term);
}
