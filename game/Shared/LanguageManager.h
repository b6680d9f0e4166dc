#pragma once
// Chooses the interface language, applies it to the localisation table and
// stores it under "CurrentLanguage" (plain write). The stored choice wins; with
// none the device's language is used; a language the table has not enabled
// falls back to English.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/Types/GameEnums.h"

class LanguageManager {
public:
    // The device's language by its English name ("Portuguese"), "" when unknown.
    using DeviceLanguageQuery = std::function<std::string()>;

    // English first, then each enabled language in enumeration order. Built on
    // first use and kept for the run.
    static const std::vector<VzLLanguage>& AvailableLanguages();
    // The stored language (the device's when none is stored), applied and stored again.
    static VzLLanguage CurrentLanguage();
    // Applies `value` and stores the language actually applied.
    static void SetCurrentLanguage(VzLLanguage value);
    // Raised by SetCurrentLanguage when the applied language differs from the one before: texts on
    // show that no page refresh reaches read their terms again.
    static inline eng::StaticEvent<> LanguageChanged;
    static void Initialise();
    // Tells the preference store the values the stored language is read with (Pallix::DeclareStoredKeys).
    static void DeclareStoredKeys();
    // The language's name in the current language; "Unknown" (logged) for None and beyond.
    static std::string StringForLanguage(VzLLanguage theLanguage);

    // Where the device's language comes from; an empty query goes back to the
    // default, which reads the device locale.
    static void SetDeviceLanguageQuery(DeviceLanguageQuery query);
    // A new run in the same process (tests): the language list is built again on next use.
    static void ResetAvailableLanguages();

private:
    static VzLLanguage ChangeLanguage(VzLLanguage theLanguage);
    static VzLLanguage DeviceLanguage();
};
