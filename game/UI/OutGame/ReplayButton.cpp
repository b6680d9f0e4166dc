/*
 * Fills one entry of the saved-rides list from a replay header and passes its button presses on.
 * SetButtonText keeps a copy of the header, and both press handlers later send that copy with
 * their class-level events, so it has to run before a press can name a ride. Date and time forms
 * follow the culture that DateCulture picks, while mode and conditions come from the settings
 * inside the header.
 */
#include "game/UI/OutGame/ReplayButton.h"

#include <string_view>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/TextFormat.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/Shared/CommonStrings.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_WatchReplays.h"

// Null settings are read as GameMode::None, which has no case of its own and ends at the default,
// so the cases that dereference the pointer run only when there is one.
std::string ReplayButton::GameModeText(const GameParameters* settings) {
    switch (settings ? settings->GameMode() : GameMode::None) {
        case GameMode::Tutorial:
            return CommonStrings::StringForTutorialType(settings->Tutorial());
        case GameMode::Freeride:
            return CommonStrings::StringForFreeride();
        case GameMode::ChallengeMode:
            return CommonStrings::StringForChallengeType(settings->Challenge());
        default:
            return "???";
    }
}

namespace {
// The device's culture. One that gives none (the invariant culture, whose forms are English) leaves
// a screen in another language with the forms of that language, not a US date order.
const eng::Culture& DateCulture() {
    static constexpr std::pair<std::string_view, eng::CultureId> cByLanguage[] = {
        {"French", eng::CultureId::French},         {"Spanish", eng::CultureId::Spanish},
        {"Italian", eng::CultureId::Italian},       {"German", eng::CultureId::German},
        {"Dutch", eng::CultureId::Dutch},           {"Swedish", eng::CultureId::Swedish},
        {"Portuguese", eng::CultureId::Portuguese}, {"Polish", eng::CultureId::Polish},
    };
    const eng::Culture& device = eng::Culture::Current();
    // A device culture other than the invariant one wins over the game's language: a German device
    // with the game set to French keeps German dates.
    if (device.Id() != eng::CultureId::Invariant) return device;
    const std::string& language = eng::Localization::CurrentLanguage();
    for (const auto& [name, id] : cByLanguage)
        if (language == name) return eng::Culture::Get(id);
    // Reached with an invariant device and a language outside the table, such as English, whose
    // forms the invariant culture already gives.
    return device;
}
}  // namespace

// Each label is optional, and one that is not set is skipped without affecting the others.
void ReplayButton::SetButtonText(const ReplayDataHeader& header) {
    mReplayHeader = header;
    const eng::DateTime when = header.TimeOfRecording();
    const eng::Culture& culture = DateCulture();
    if (eng::Label* l = pDateText.Get()) l->SetText(eng::fmt::ShortDate(when, culture));
    if (eng::Label* l = pTimeText.Get()) l->SetText(eng::fmt::ShortTime(when, culture));
    const GameParameters* settings = header.ReplayGameSettings();
    if (eng::Label* l = pGameModeText.Get()) l->SetText(GameModeText(settings));
    if (eng::Label* l = pConditionsText.Get()) {
        // A header from a damaged list has no settings: its conditions are left blank.
        l->SetText(settings ? GameParameters::WeatherTimeDisplayText(settings->WeatherTime()) + ",\n" +
                                  GameParameters::WindDirectionDisplayText(settings->WindDirection()) + ", " +
                                  GameParameters::WindSpeedDisplayText(settings->WindSpeed())
                            : std::string());
    }
}

void ReplayButton::OnWatchButtonPressed() {
    WatchReplayRequested.Raise(mReplayHeader);
}

void ReplayButton::OnDeleteReplayButtonPressed() {
    const ReplayDataHeader header = mReplayHeader;  // the redraw destroys this item
    // The request goes out before the redraw, so the page rebuilds from a list the listeners have
    // already changed. An item with no Panel_WatchReplays above it only raises the request.
    DeleteReplayRequested.Raise(header);
    if (auto* page = GetGameObject().GetComponentInParent<Panel_WatchReplays>())
        page->RedrawSavedReplaysContentView();
}
