#pragma once
// The localisation table: texts per term key and language, languages known by
// their English names ("English", "French", "Portuguese") with an enabled flag
// each, and the current language that Translate uses.
//
// Content format (the resource "Localization/Terms", i.e. content/Localization/Terms.json):
//   {"languages": [{"name": "English", "enabled": true}, {"name": "French", "enabled": false}],
//    "terms": {"Conditions/Speed16": {"English": "16 knots", "French": "16 noeuds"}}}
// An empty text counts as no text.
//
// The table loads itself from that resource on first use unless Load or
// LoadFromText ran before. All operations are static.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Localization {
public:
    // The resource the table loads from on first use.
    static constexpr const char* cDefaultResource = "Localization/Terms";

    // Replaces the table with the JSON resource at `path`. On a missing or
    // malformed resource the table is left empty (logged) and false returned.
    static bool Load(std::string_view path = cDefaultResource);
    // Replaces the table with the document in `json` (same format).
    static bool LoadFromText(std::string_view json);
    // Empties the table; the next use loads the default resource again. The
    // current language goes back to "English".
    static void Reset();

    // Languages in table order.
    static std::vector<std::string> Languages();
    static bool HasLanguage(std::string_view name);
    // The language's enabled flag; false for a language the table lacks.
    static bool IsLanguageEnabled(std::string_view name);

    // "English" until set.
    static const std::string& CurrentLanguage();
    // Sets the current language, enabled or not. A language the table lacks is
    // logged and leaves the current one; false then.
    static bool SetCurrentLanguage(std::string_view name);

    // The term's text in the current language. A missing term (or a term with
    // no text in that language) gives the key itself, so the gap shows on
    // screen, and is logged once per key and language.
    static std::string Translate(std::string_view key);
    static bool HasTerm(std::string_view key);
    // Term keys, sorted, that have no text in `language` (every key when the
    // language is unknown). A language is fit to enable when this is empty.
    static std::vector<std::string> MissingTerms(std::string_view language);
};

}  // namespace eng
