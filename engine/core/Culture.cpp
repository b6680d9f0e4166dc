/*
 * Keeps a constant table of formatting conventions and finds an entry by id or by locale name. The
 * current culture is settled on first use: the environment gives a locale name, its language gives
 * an id, and the id gives a table row, which is copied and kept until it is set or reset. Input
 * that is not recognised ends at the invariant row, so callers receive a usable culture in every
 * case.
 */
#include "engine/core/Culture.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr std::string_view cNoBreakSpace = "\u00A0";

// One culture per language, with the main country's conventions.
constexpr Culture cCultures[] = {
    {CultureId::Invariant, "", ".", ",", "MM/dd/yyyy", "HH:mm", "AM", "PM"},
    {CultureId::English, "en-US", ".", ",", "M/d/yyyy", "h:mm tt", "AM", "PM"},
    {CultureId::French, "fr-FR", ",", cNoBreakSpace, "dd/MM/yyyy", "HH:mm", "", ""},
    {CultureId::Spanish, "es-ES", ",", ".", "dd/MM/yyyy", "H:mm", "", ""},
    {CultureId::Italian, "it-IT", ",", ".", "dd/MM/yyyy", "HH:mm", "", ""},
    {CultureId::German, "de-DE", ",", ".", "dd.MM.yyyy", "HH:mm", "", ""},
    {CultureId::Dutch, "nl-NL", ",", ".", "d-M-yyyy", "HH:mm", "", ""},
    {CultureId::Swedish, "sv-SE", ",", cNoBreakSpace, "yyyy-MM-dd", "HH:mm", "", ""},
    {CultureId::Portuguese, "pt-BR", ",", ".", "dd/MM/yyyy", "HH:mm", "", ""},
    {CultureId::Polish, "pl-PL", ",", cNoBreakSpace, "dd.MM.yyyy", "HH:mm", "", ""},
};
constexpr int cCultureCount = static_cast<int>(sizeof(cCultures) / sizeof(cCultures[0]));
// Checks that row i carries id i, so a row out of enum order stops the build. It does not compare
// the number of rows with the enum; an id past the last row meets the range check in Get().
constexpr bool TableFollowsIds() {
    for (int i = 0; i < cCultureCount; ++i) {
        if (cCultures[i].Id() != static_cast<CultureId>(i)) return false;
    }
    return true;
}
static_assert(TableFollowsIds(), "Get() indexes the table by id");

struct LanguageCode {
    std::string_view code;
    CultureId id;
};
constexpr LanguageCode cLanguageCodes[] = {
    {"en", CultureId::English}, {"fr", CultureId::French},     {"es", CultureId::Spanish},
    {"it", CultureId::Italian}, {"de", CultureId::German},     {"nl", CultureId::Dutch},
    {"sv", CultureId::Swedish}, {"pt", CultureId::Portuguese}, {"pl", CultureId::Polish},
};

// Changes ASCII letters only, so the match does not depend on the C locale as tolower would.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<Culture> sCurrent;  // empty: read the device's locale on next use
}  // namespace

const Culture& Culture::Invariant() {
    return cCultures[0];
}

const Culture& Culture::Get(CultureId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= cCultureCount) {
        log::Error("core", "Unknown culture id");
        return Invariant();
    }
    return cCultures[index];
}

const Culture& Culture::FromLocale(std::string_view locale) {
    // The language is everything before the region, codeset or modifier.
    const size_t end = locale.find_first_of("_-.@");
    // "pt-BR" gives "pt"; with no separator end is npos and the whole text is kept. "C" fails the
    // length test below.
    const std::string_view language = locale.substr(0, end);
    if (language.size() != 2) return Invariant();
    for (const LanguageCode& entry : cLanguageCodes) {
        if (Lower(language[0]) == entry.code[0] && Lower(language[1]) == entry.code[1]) return Get(entry.id);
    }
    return Invariant();
}

std::string Culture::DeviceLocale() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "";
}

const Culture& Culture::Current() {
    if (!sCurrent) sCurrent = FromLocale(DeviceLocale());
    return *sCurrent;
}

void Culture::SetCurrent(const Culture& culture) {
    sCurrent = culture;
}

// References returned by Current() point into sCurrent and must not be used after this; call
// Current() again.
void Culture::ResetCurrent() {
    sCurrent.reset();
}

}  // namespace eng
