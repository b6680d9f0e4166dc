// Fuzz driver for the localisation table: any document loads or is refused, and what loads answers
// every look-up.
#include "engine/loc/Localization.h"
#include "tools/fuzz/FuzzTarget.h"

// Loads each input as a localisation table, then makes each language it lists current, looks up
// one term and asks for the missing ones.
std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    return {FromText(
                R"({"languages": [{"name": "English", "enabled": true}, {"name": "French", "enabled": false}],
 "terms": {"Conditions/Speed16": {"English": "16 knots", "French": "16 noeuds"},
           "Menu/Play": {"English": "PLAY", "French": ""}, "Menu/Back": {"French": "RETOUR"}}})"),
            FromText(R"({"languages": [{"name": "English"}, {"name": "English"}, {}], "terms": {"a": 5}})")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The result is not looked at: after a refused document the loop runs over whatever languages
    // are then listed.
    eng::Localization::LoadFromText({reinterpret_cast<const char*>(data), size});
    for (const std::string& language : eng::Localization::Languages()) {
        eng::Localization::SetCurrentLanguage(language);
        eng::Localization::Translate("Conditions/Speed16");
        eng::Localization::MissingTerms(language);
    }
    // The table is static and outlives the call, so it is reset before the next input.
    eng::Localization::Reset();
    return 0;
}
