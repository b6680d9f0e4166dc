#include "game/UI/OutGame/ReplayButton.h"

#include "engine/core/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/Shared/CommonStrings.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_WatchReplays.h"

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

void ReplayButton::SetButtonText(const ReplayDataHeader& header) {
    mReplayHeader = header;
    const eng::DateTime when = header.TimeOfRecording();
    if (eng::Label* l = pDateText.Get()) l->SetText(eng::fmt::ShortDate(when));
    if (eng::Label* l = pTimeText.Get()) l->SetText(eng::fmt::ShortTime(when));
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
    DeleteReplayRequested.Raise(header);
    if (auto* page = GetGameObject().GetComponentInParent<Panel_WatchReplays>())
        page->RedrawSavedReplaysContentView();
}
