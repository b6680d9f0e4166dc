#include "game/UI/OutGame/Panel_Profile.h"

#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Shared/Pallix.h"
#include "game/UI/General/TermLabel.h"

void Panel_Profile::ShowPanel() {
    GetGameObject().SetActive(true);
    TermLabel::RefreshAll(GetGameObject());
}

void Panel_Profile::HidePanel() {
    GetGameObject().SetActive(false);
}

void Panel_Profile::CheatButtonPressed(int buttonIdx) {
    if (buttonIdx < 0 || buttonIdx > 3) return;
    // The presses so far are the sequence's first mPinkScreenCheat; with this one, the progress is
    // the longest start of the sequence they end with (a wrong press may begin it again).
    int progress = mPinkScreenCheat + 1;
    auto endsWithStart = [&](int length) {
        const int from = mPinkScreenCheat + 1 - length;  // of the presses
        for (int i = 0; i < length; ++i) {
            const int pressed = from + i == mPinkScreenCheat ? buttonIdx : cSequence[from + i];
            if (pressed != cSequence[i]) return false;
        }
        return true;
    };
    while (progress > 0 && !endsWithStart(progress)) --progress;
    mPinkScreenCheat = progress;
    if (mPinkScreenCheat < cSequenceLength) return;
    mPinkScreenCheat = 0;
    if (Pallix* profile = Pallix::instance()) profile->SetFixPinkSea(!profile->FixPinkSea());
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(UIFxType::Success);
}
