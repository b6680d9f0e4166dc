/*
 * Runs the replay controls and the save dialogue around them. Show prepares the time bar and save
 * button before sliding in, and UpdateReplayControls passes playback state to the bar and button.
 * A press of save starts a countdown that OnFrame finishes by raising SaveReplayRequested;
 * ReplaySaved or ReplaySaveFailed then replaces the saving message with the result.
 */
#include "game/Replay/Panel_Replay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Replay/PlayPauseReloadButton.h"
#include "game/Replay/ReplayTimeBar.h"

namespace {
void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (eng::GameObject* o = obj.Get()) o->SetActive(active);
}
}  // namespace

bool Panel_Replay::Show(GameMode /*gameMode*/, bool slideIn, float startReplayTime, float endReplayTime,
                        bool showSaveButton) {
    if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
    if (ReplayTimeBar* bar = pTimeBar.Get()) bar->InitialiseForReplay(startReplayTime, endReplayTime);
    // Drops a countdown left from an earlier showing, so it cannot raise a request for this one.
    mAwaitingSaveReplay = 0;
    HideMessages();
    SetActive(pSaveReplayButton, showSaveButton);
    return QVASlidePanel::Show(slideIn);
}

void Panel_Replay::UpdateReplayControls(ReplayStatus status, float currentTime) {
    if (ReplayTimeBar* bar = pTimeBar.Get()) bar->UpdateForTime(currentTime);
    if (PlayPauseReloadButton* button = pPlayPauseReloadButton.Get()) button->UpdateButtonForStatus(status);
}

bool Panel_Replay::Hide(eng::Vector3 /*targetPos*/, bool animate) {
    HideMessages();
    return QVASlidePanel::Hide(pOffScreenPosition, animate);
}

void Panel_Replay::SaveReplayButtonPressed() {
    HideMessages();
    SetActive(pSavingReplayMessage, true);
    // With the button gone, a second press cannot restart the countdown.
    SetActive(pSaveReplayButton, false);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(UIFxType::ReplaySave);
    mAwaitingSaveReplay = 2;
}

void Panel_Replay::ReplaySaved() {
    HideMessages();
    SetActive(pSaveReplayButton, false);  // kept once: a save reached without the button hides it too
}

void Panel_Replay::ReplaySaveFailed(ReplaySaveOutcome why) {
    HideMessages();
    // Every outcome other than ListFull shows the write-failed message.
    SetActive(why == ReplaySaveOutcome::ListFull ? pListFullMessage : pWriteFailedMessage, true);
    SetActive(pSaveReplayButton, why != ReplaySaveOutcome::ListFull);
}

const eng::RectTransform* Panel_Replay::ShownRefusal() const {
    // Tests the whole hierarchy, so a box left switched on under an inactive parent does not count
    // as shown.
    for (const eng::GameObject* box : {pListFullMessage.Get(), pWriteFailedMessage.Get()})
        if (box && box->IsActiveInHierarchy()) return eng::RectTransform::Of(*box);
    return nullptr;
}

void Panel_Replay::HideMessages() {
    SetActive(pSavingReplayMessage, false);
    SetActive(pListFullMessage, false);
    SetActive(pWriteFailedMessage, false);
}

void Panel_Replay::OnFrame() {
    QVASlidePanel::OnFrame();
    // The count goes 2, 1, 0 and raises on reaching 0; the first test stops it there, so one press
    // raises one request.
    if (mAwaitingSaveReplay > 0 && --mAwaitingSaveReplay == 0) SaveReplayRequested.Raise();
}
