#pragma once
// The replay controls: the time bar, the play/pause/reload button, eject and, while the recording
// may still be saved, save. A press of save shows the saving message and raises the request two
// panel updates later, so the message is on screen for a frame before the save blocks one. A save
// refused says why and what to do until the panel goes.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Replay/ReplaySaveOutcome.h"
#include "game/Types/GameEnums.h"
#include "game/Types/ReplayStatus.h"

namespace eng {
class RectTransform;
}

class PlayPauseReloadButton;
class ReplayTimeBar;

class Panel_Replay : public QVASlidePanel {
public:
    using SaveReplayEvent = eng::StaticEvent<>;
    static inline SaveReplayEvent SaveReplayRequested;

    // --- Authored ---
    eng::Ref<PlayPauseReloadButton> pPlayPauseReloadButton;
    eng::Ref<eng::GameObject> pSaveReplayButton;
    eng::Ref<ReplayTimeBar> pTimeBar;
    eng::Ref<eng::GameObject> pSavingReplayMessage;
    eng::Ref<eng::GameObject> pListFullMessage;     // shown when the list holds the most rides kept
    eng::Ref<eng::GameObject> pWriteFailedMessage;  // shown when the files could not be written

    bool Show(GameMode gameMode, bool slideIn, float startReplayTime, float endReplayTime,
              bool showSaveButton);
    void UpdateReplayControls(ReplayStatus status, float currentTime);
    using QVASlidePanel::Hide;
    // Hides the saving message, then slides to the panel's own off-screen position.
    bool Hide(eng::Vector3 targetPos, bool animate) override;
    void SaveReplayButtonPressed();
    void ReplaySaved();
    // Nothing was kept: the saving message gives way to the reason. Save is offered again after a
    // failed write (room may be made), not with the list full (no ride can be deleted from here).
    void ReplaySaveFailed(ReplaySaveOutcome why = ReplaySaveOutcome::WriteFailed);
    int AwaitingSaveReplay() const { return mAwaitingSaveReplay; }
    // The refused save's box on show; null when none is.
    const eng::RectTransform* ShownRefusal() const;

protected:
    void OnFrame() override;

private:
    void HideMessages();

    int mAwaitingSaveReplay = 0;  // panel updates left before the save request (0: none pending)
};
