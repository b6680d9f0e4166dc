/*
 * Keeps one process-wide table of texts by term and language and answers lookups from it. Load and
 * LoadFromText both parse JSON and hand it to Fill, which replaces the languages and terms.
 * Queries that need the table reach it through Ready, which loads the default resource if nothing
 * has been loaded yet. A lookup turns a language name into its index in the language list, then
 * uses that index in the term's row of texts.
 */
#include "engine/loc/Localization.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"

namespace eng {
namespace {

struct LanguageRow {
    std::string name;
    bool enabled = false;
};

void ReadJson(const nlohmann::json& j, LanguageRow& row) {
    json::Get(j, "name", row.name);
    json::Get(j, "enabled", row.enabled);
}

// Each row in terms is as long as languages, so an index from LanguageIndex is valid in every row.
// Changing languages without rebuilding terms would break this.
struct Table {
    bool loaded = false;  // loaded (or tried) since the last Reset
    std::vector<LanguageRow> languages;
    // Texts of each term, one per language in table order ("" = none).
    std::map<std::string, std::vector<std::string>, std::less<>> terms;
    std::string current = "English";
    std::set<std::string, std::less<>> reported;  // "language\nkey" already logged as missing
};

Table& T() {
    static Table sTable;
    return sTable;
}

std::optional<std::size_t> LanguageIndex(const Table& t, std::string_view name) {
    for (std::size_t i = 0; i < t.languages.size(); ++i) {
        if (t.languages[i].name == name) return i;
    }
    return std::nullopt;
}

// Fill sets loaded even when it fails, so a bad resource is tried once and not again on each
// lookup.
Table& Ready() {
    if (!T().loaded) Localization::Load();
    return T();
}

// Leaves current alone, so the chosen language survives a reload even if the new table does not
// list it; Translate then returns keys.
bool Fill(const std::optional<nlohmann::json>& doc) {
    Table& t = T();
    t.loaded = true;
    t.languages.clear();
    t.terms.clear();
    t.reported.clear();
    if (!doc || !doc->is_object()) {
        log::Error("loc", "Localisation table is missing or malformed");
        return false;
    }
    std::vector<LanguageRow> rows;
    json::Get(*doc, "languages", rows);
    for (auto& row : rows) {
        // The first of two equal names wins and keeps its flag.
        if (row.name.empty() || LanguageIndex(t, row.name)) {
            log::Error("loc", "Localisation language without a name or listed twice - " + row.name);
            continue;
        }
        t.languages.push_back(std::move(row));
    }
    auto terms = doc->find("terms");
    if (terms == doc->end() || !terms->is_object()) {
        log::Error("loc", "Localisation table has no terms");
        return false;
    }
    std::set<std::string> unknownLanguages;
    for (const auto& [key, texts] : terms->items()) {
        // Starts with an empty text for every language, so those the term omits count as missing.
        // With English and French listed and only French given, the row is {"", "16 noeuds"}.
        std::vector<std::string> perLanguage(t.languages.size());
        if (!texts.is_object()) {
            log::Error("loc", "Localisation term is not a record - " + key);
            continue;
        }
        for (const auto& [language, text] : texts.items()) {
            auto index = LanguageIndex(t, language);
            if (!index) {
                if (unknownLanguages.insert(language).second) {
                    log::Error("loc", "Localisation text in an unknown language - " + language);
                }
                continue;
            }
            if (!text.is_string()) {
                log::Error("loc", "Localisation text is not a text - " + key);
                continue;
            }
            perLanguage[*index] = text.get<std::string>();
        }
        t.terms.emplace(key, std::move(perLanguage));
    }
    return true;
}

}  // namespace

bool Localization::Load(std::string_view path) {
    return Fill(json::LoadJson(path));
}

bool Localization::LoadFromText(std::string_view text) {
    return Fill(json::Parse(text));
}

void Localization::Reset() {
    Table& t = T();
    t = Table();
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> names;
    for (const auto& row : Ready().languages) names.push_back(row.name);
    return names;
}

bool Localization::HasLanguage(std::string_view name) {
    return LanguageIndex(Ready(), name).has_value();
}

bool Localization::IsLanguageEnabled(std::string_view name) {
    const Table& t = Ready();
    auto index = LanguageIndex(t, name);
    return index && t.languages[*index].enabled;
}

// Needs no load, since Fill never changes current. The reference is to the table's own string, so
// a later SetCurrentLanguage or Reset shows through it.
const std::string& Localization::CurrentLanguage() {
    return T().current;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    Table& t = Ready();
    if (!LanguageIndex(t, name)) {
        log::Error("loc", "Localisation language unknown - " + std::string(name));
        return false;
    }
    t.current = std::string(name);
    return true;
}

// No other language is tried as a fallback. With languages {English, French}, current French and a
// row {"16 knots", ""}, index is 1, the text there is empty and the key comes back.
std::string Localization::Translate(std::string_view key) {
    Table& t = Ready();
    auto index = LanguageIndex(t, t.current);
    auto term = t.terms.find(key);
    if (index && term != t.terms.end() && !term->second[*index].empty()) return term->second[*index];
    if (t.reported.insert(t.current + "\n" + std::string(key)).second) {
        log::Error("loc", "Localisation term missing - " + std::string(key));
    }
    return std::string(key);
}

bool Localization::HasTerm(std::string_view key) {
    const Table& t = Ready();
    return t.terms.find(key) != t.terms.end();
}

std::vector<std::string> Localization::MissingTerms(std::string_view language) {
    const Table& t = Ready();
    auto index = LanguageIndex(t, language);
    std::vector<std::string> missing;
    for (const auto& [key, texts] : t.terms) {
        // Testing index first keeps an unknown language from being dereferenced. Map order makes
        // the result sorted.
        if (!index || texts[*index].empty()) missing.push_back(key);
    }
    return missing;
}

}  // namespace eng
