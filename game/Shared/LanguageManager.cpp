/*
 * Keeps the stored language and the one the localisation table uses in step. Reading or setting
 * the current language runs through ChangeLanguage, which applies the request or English and
 * returns what was applied; the callers store that result, not the request. With nothing chosen
 * yet, DeviceLanguage supplies the request. The list of languages on offer and the device query
 * live in function-local statics.
 */
#include "game/Shared/LanguageManager.h"
#include "engine/app/Application.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "game/Shared/ProfilePrefs.h"

namespace {

constexpr const char* cCurrentLanguageKey = "CurrentLanguage";

// English names, as the localisation table knows the languages, English to Polish.
constexpr std::string_view cLanguageNames[] = {"English", "French",  "Spanish",    "Italian", "German",
                                               "Dutch",   "Swedish", "Portuguese", "Polish"};

std::optional<std::vector<VzLLanguage>>& LanguageList() {
    static std::optional<std::vector<VzLLanguage>> sList;
    return sList;
}

LanguageManager::DeviceLanguageQuery& Query() {
    static LanguageManager::DeviceLanguageQuery sQuery;
    return sQuery;
}

bool IsNamedLanguage(VzLLanguage language) {
    return language >= VzLLanguage::English && language <= VzLLanguage::Polish;
}

// Needs a value from English to Polish, since the offset from English indexes the table unchecked.
// The table must follow the order of the enumeration: English gives 0, the next value gives 1,
// "French".
std::string_view NameOf(VzLLanguage language) {
    return cLanguageNames[static_cast<int>(language) - static_cast<int>(VzLLanguage::English)];
}

}  // namespace

const std::vector<VzLLanguage>& LanguageManager::AvailableLanguages() {
    auto& list = LanguageList();
    if (!list) {
        // English is always offered, even when the table lacks it: it is the fallback.
        list.emplace(std::vector<VzLLanguage>{VzLLanguage::English});
        for (int v = static_cast<int>(VzLLanguage::French); v <= static_cast<int>(VzLLanguage::Polish); ++v) {
            const auto language = static_cast<VzLLanguage>(v);
            if (eng::Localization::IsLanguageEnabled(NameOf(language))) list->push_back(language);
        }
    }
    return *list;
}

// Not a plain getter: each call applies the language to the table and writes the key. Once the
// device's language has been stored this way, later calls read it back and no longer ask the
// device. LanguageChanged is not raised here.
VzLLanguage LanguageManager::CurrentLanguage() {
    const int stored = ProfilePrefs::GetInt(cCurrentLanguageKey);
    const VzLLanguage wanted = stored == 0 ? DeviceLanguage() : static_cast<VzLLanguage>(stored);
    const VzLLanguage applied = ChangeLanguage(wanted);
    ProfilePrefs::SetInt(cCurrentLanguageKey, static_cast<int>(applied));
    return applied;
}

void LanguageManager::SetCurrentLanguage(VzLLanguage value) {
    // Taken before the change, for the comparison below. Asking for a language that is not enabled
    // while English is in use changes nothing, so no event follows. The key is written before the
    // event, so a handler that calls CurrentLanguage gets the new choice.
    const std::string before = eng::Localization::CurrentLanguage();
    const VzLLanguage applied = ChangeLanguage(value);
    ProfilePrefs::SetInt(cCurrentLanguageKey, static_cast<int>(applied));
    if (eng::Localization::CurrentLanguage() != before) LanguageChanged.Raise();
}

void LanguageManager::DeclareStoredKeys() {
    // None (not chosen yet: the device's language is taken) or one of the nine.
    ProfilePrefs::DeclareInt(cCurrentLanguageKey, static_cast<int>(VzLLanguage::None),
                             static_cast<int>(VzLLanguage::Polish));
}

void LanguageManager::Initialise() {
    ChangeLanguage(CurrentLanguage());
}

// Storing and raising the event are left to the callers. English skips the enabled check because
// it is the fallback. A named language that is not enabled falls back without a log entry; a value
// outside the nine, such as None, is logged as well.
VzLLanguage LanguageManager::ChangeLanguage(VzLLanguage theLanguage) {
    if (theLanguage == VzLLanguage::English) {
        eng::Localization::SetCurrentLanguage("English");
        return VzLLanguage::English;
    }
    if (IsNamedLanguage(theLanguage)) {
        if (eng::Localization::IsLanguageEnabled(NameOf(theLanguage))) {
            eng::Localization::SetCurrentLanguage(NameOf(theLanguage));
            return theLanguage;
        }
        eng::Localization::SetCurrentLanguage("English");
        return VzLLanguage::English;
    }
    eng::log::Error("game", "Language doesn't have an associated language!");
    eng::Localization::SetCurrentLanguage("English");
    return VzLLanguage::English;
}

VzLLanguage LanguageManager::DeviceLanguage() {
    // The query is tested first because calling an empty std::function throws.
    const std::string name = Query() ? Query()() : eng::Application::SystemLanguage();
    // Every device language the game has no texts for reads as English.
    for (int v = static_cast<int>(VzLLanguage::French); v <= static_cast<int>(VzLLanguage::Polish); ++v) {
        const auto language = static_cast<VzLLanguage>(v);
        if (NameOf(language) == name) return language;
    }
    return VzLLanguage::English;
}

std::string LanguageManager::StringForLanguage(VzLLanguage theLanguage) {
    // The stored key keeps its historical spelling.
    static constexpr const char* cTerms[] = {"LangEnglish", "LangFrench",      "LangSpanish",
                                             "LangItalian", "LangGerman",      "LangDutch",
                                             "LangSwedish", "LangPortguguese", "LangPolish"};
    if (!IsNamedLanguage(theLanguage)) {
        eng::log::Error("game", "Language doesn't have an integrated string");
        return "Unknown";
    }
    return eng::Localization::Translate(
        cTerms[static_cast<int>(theLanguage) - static_cast<int>(VzLLanguage::English)]);
}

void LanguageManager::SetDeviceLanguageQuery(DeviceLanguageQuery query) {
    Query() = std::move(query);
}

// Destroys the vector, so a reference got earlier from AvailableLanguages must not be used
// afterwards.
void LanguageManager::ResetAvailableLanguages() {
    LanguageList().reset();
}
