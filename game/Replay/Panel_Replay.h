#pragma once
// The replay controls: the time bar, the play/pause/reload button, eject and, while the recording
// may still be saved, save. A press of save shows the saving message and raises the request two
// panel updates later, so the message is on screen for a frame before the save blocks one.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Types/GameEnums.h"
#include "game/Types/ReplayStatus.h"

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

    bool Show(GameMode gameMode, bool slideIn, float startReplayTime, float endReplayTime,
              bool showSaveButton);
    void UpdateReplayControls(ReplayStatus status, float currentTime);
    using QVASlidePanel::Hide;
    // Hides the saving message, then slides to the panel's own off-screen position.
    bool Hide(eng::Vector3 targetPos, bool animate) override;
    void SaveReplayButtonPressed();
    void ReplaySaved();
    // Nothing was kept: the message goes and save is offered again.
    void ReplaySaveFailed();
    int AwaitingSaveReplay() const { return mAwaitingSaveReplay; }

protected:
    void OnFrame() override;

private:
    int mAwaitingSaveReplay = 0;  // panel updates left before the save request (0: none pending)
};
