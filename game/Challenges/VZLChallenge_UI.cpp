/*
 * Passes a challenge's requests on to the widgets that carry them out, and keeps almost no state
 * of its own: pages, clocks and boards hold theirs, and reads ask them afresh. References are
 * resolved when a call is made, not cached. Requests that slide a panel go through one
 * null-tolerant helper, and the result pages share another that stands in for missing statistics.
 * The interface leaves the screen by two routes: switching off the component's own object, or the
 * pause handling, which works through two references and is undone by the matching resume call.
 */
#include "game/Challenges/VZLChallenge_UI.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/Panel_ChallengeFailedScore.h"
#include "game/Challenges/Panel_ChallengeFailedTime.h"
#include "game/Challenges/Panel_ChallengeStart.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/Panel_PowerUp.h"
#include "game/Challenges/Panel_ScoringInfo.h"
#include "game/Challenges/Panel_TimeScoreboard.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/Panel_TrickScoreboard.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/QVA/QVAStopWatch.h"
#include "game/Shared/SessionStats.h"

namespace {
// Takes the null check off the callers, which pass whatever their reference yields. The boards,
// clocks and bars arrive as their common sliding base, so one helper serves them all.
void Slide(QVASlidePanel* panel, bool show) {
    if (!panel) return;
    if (show)
        panel->Show(true);
    else
        panel->Hide(true);
}
// Returns a reference in both cases, so nothing is copied. The zeros are a function-local static
// because the reference must outlive this call; a plain local would dangle by the time the page
// read it.
const SessionStats& StatsOrZeros(const SessionStats* stats) {
    static const SessionStats cZeros;
    return stats ? *stats : cZeros;
}
}  // namespace

// Works on the object's active flag and leaves the pause settings alone, so showing the interface
// again while still paused does not bring back what OnGamePaused hid.
void VZLChallenge_UI::HideUIImmediate() {
    GetGameObject().SetActive(false);
}
void VZLChallenge_UI::ShowUIImmediate() {
    GetGameObject().SetActive(true);
}

// Pausing hides in two ways: the widgets under the removal root are deactivated, while the canvas
// group only turns transparent and its objects stay active. OnGameResumed has to reverse both.
void VZLChallenge_UI::OnGamePaused() {
    if (eng::RectTransform* root = pRemovePanelsWhenPaused.Get()) root->GetGameObject().SetActive(false);
    HideWhilePaused(true);
}
void VZLChallenge_UI::OnGameResumed() {
    if (eng::RectTransform* root = pRemovePanelsWhenPaused.Get()) root->GetGameObject().SetActive(true);
    HideWhilePaused(false);
}
// Transparency alone would leave invisible buttons that still take presses, so interaction and
// raycasts are switched along with it. Resuming sets full opacity, whatever alpha the group had
// before the pause.
void VZLChallenge_UI::HideWhilePaused(bool hidden) {
    eng::CanvasGroup* all = pHideWhenPaused.Get();
    if (!all) return;
    all->SetAlpha(hidden ? 0.0f : 1.0f);
    all->SetInteractable(!hidden);
    all->SetBlocksRaycasts(!hidden);
}

void VZLChallenge_UI::ShowStartPanel(const ChallengeDescriptor& descriptor) {
    // Recorded whether or not a page exists, but read only when there is none.
    mStartPanelAsked = true;
    if (Panel_ChallengeStart* page = pStartPanel.Get()) page->ShowPanel(descriptor);
}
void VZLChallenge_UI::HideStartPanel() {
    mStartPanelAsked = false;
    if (Panel_ChallengeStart* page = pStartPanel.Get()) page->HidePanel();
}
// An existing page answers for itself, so one that has closed by other means is reported as gone.
// Without a page the answer stays true from ShowStartPanel until HideStartPanel, which lets a
// start state that waits for the player behave the same headless.
bool VZLChallenge_UI::ShowingStartPanel() const {
    const QVACanvasGroup* page = pStartPanel.Get();
    return page ? page->IsShowing() : mStartPanelAsked;
}
void VZLChallenge_UI::ShowScoringInfo(const ChallengeDescriptor& descriptor) {
    if (Panel_ScoringInfo* page = pScoringInfo.Get()) page->ShowPanel(descriptor);
}
void VZLChallenge_UI::HideScoringInfo() {
    if (Panel_ScoringInfo* page = pScoringInfo.Get()) page->HidePanel();
}
bool VZLChallenge_UI::ShowingScoreInfo() const {
    const QVACanvasGroup* page = pScoringInfo.Get();
    return page && page->IsShowing();
}

void VZLChallenge_UI::ShowSuccessPanel(const ChallengeDescriptor& descriptor, const SessionStats* stats,
                                       int pointsScored, int timeBonus, int totalScore, bool newRecord,
                                       int starsAwarded, int additionalStars) {
    if (Panel_ChallengeSuccess* page = pSuccessPanel.Get())
        page->ShowPanel(descriptor, StatsOrZeros(stats), pointsScored, timeBonus, totalScore, newRecord,
                        starsAwarded, additionalStars);
}
void VZLChallenge_UI::HideSuccessPanel() {
    if (Panel_ChallengeSuccess* page = pSuccessPanel.Get()) page->HidePanel();
}
void VZLChallenge_UI::ShowFailedPanel_Score(const ChallengeDescriptor& descriptor, const SessionStats* stats,
                                            int pointsScored, int timeBonus, int totalScore) {
    if (Panel_ChallengeFailedScore* page = pFailedPanel_Score.Get())
        page->ShowPanel(descriptor, StatsOrZeros(stats), pointsScored, timeBonus, totalScore);
}
void VZLChallenge_UI::HideFailedPanel_Score() {
    if (Panel_ChallengeFailedScore* page = pFailedPanel_Score.Get()) page->HidePanel();
}
void VZLChallenge_UI::ShowFailedPanel_Time(const ChallengeDescriptor& descriptor, const SessionStats* stats) {
    if (Panel_ChallengeFailedTime* page = pFailedPanel_Time.Get())
        page->ShowPanel(descriptor, StatsOrZeros(stats));
}
void VZLChallenge_UI::HideFailedPanel_Time() {
    if (Panel_ChallengeFailedTime* page = pFailedPanel_Time.Get()) page->HidePanel();
}

void VZLChallenge_UI::Set321Timer(float seconds) {
    if (QVA321Go* go = p321Go.Get()) go->SetTimer(seconds);
}
void VZLChallenge_UI::Start321Timer() {
    if (QVA321Go* go = p321Go.Get()) go->StartCountdown();
}
void VZLChallenge_UI::Pause321Timer() {
    if (QVA321Go* go = p321Go.Get()) go->PauseCountdown(true);
}
void VZLChallenge_UI::Unpause321Timer() {
    if (QVA321Go* go = p321Go.Get()) go->PauseCountdown(false);
}
void VZLChallenge_UI::Stop321Timer() {
    if (QVA321Go* go = p321Go.Get()) go->StopCountdown(true);
}
// The box's own flags are not enough, since a deactivated parent, such as the root switched off by
// a pause, takes it off the screen without going through them.
bool VZLChallenge_UI::CountdownBoxShowing() const {
    const QVA321Go* go = p321Go.Get();
    return go && go->GetGameObject().IsActiveInHierarchy() && (go->IsShowing() || go->IsFading());
}

void VZLChallenge_UI::InitialiseCountdownTimer(bool actionCameraOn) {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) t->Initialise(actionCameraOn);
}
void VZLChallenge_UI::SetCountdownTimer(float seconds) {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) t->SetTimer(seconds);
}
void VZLChallenge_UI::StartCountdownTimer() {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) t->StartCountdown();
}
void VZLChallenge_UI::StopCountdownTimer() {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) t->StopCountdown();
}
void VZLChallenge_UI::PauseCountdownTimer() {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) t->PauseCountdown(true);
}
void VZLChallenge_UI::UnpauseCountdownTimer() {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) t->PauseCountdown(false);
}
// Acts on the countdown clock, not on the board in pTimeScoreboard. Besides pausing, it clears the
// running flag, which UnpauseCountdownTimer does not set again; UnPauseTimeScoreboard is the
// counterpart to use.
void VZLChallenge_UI::PauseTimeScoreboard() {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) {
        t->PauseCountdown(true);
        t->SetIsRunning(false);
    }
}
// Reverses the two steps in the opposite order, so the clock is already marked as running when its
// pause is lifted.
void VZLChallenge_UI::UnPauseTimeScoreboard() {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) {
        t->SetIsRunning(true);
        t->PauseCountdown(false);
    }
}
void VZLChallenge_UI::ShowCoundownTimer(bool show) {
    Slide(pCountdownTimer.Get(), show);
}
// A missing clock reads 0, the same as one with no time left, so the value alone does not tell a
// caller that time ran out.
float VZLChallenge_UI::GetCountdownTime() const {
    const QVACountdownTimer* t = pCountdownTimer.Get();
    return t ? t->SecondsRemaining() : 0.0f;
}
void VZLChallenge_UI::ClearCountdownTimerDisplay() {
    if (QVACountdownTimer* t = pCountdownTimer.Get()) t->ClearDisplay();
}

void VZLChallenge_UI::ResetStopwatch() {
    if (QVAStopWatch* w = pStopwatch.Get()) w->ResetStopWatch();
}
void VZLChallenge_UI::StartStopwatch() {
    if (QVAStopWatch* w = pStopwatch.Get()) w->StartStopWatch();
}
void VZLChallenge_UI::StopStopwatch() {
    if (QVAStopWatch* w = pStopwatch.Get()) w->StopStopWatch();
}
void VZLChallenge_UI::PauseStopwatch() {
    if (QVAStopWatch* w = pStopwatch.Get()) w->PauseStopWatch(true);
}
void VZLChallenge_UI::UnpauseStopwatch() {
    if (QVAStopWatch* w = pStopwatch.Get()) w->PauseStopWatch(false);
}
void VZLChallenge_UI::ShowStopwatch(bool show) {
    Slide(pStopwatch.Get(), show);
}
float VZLChallenge_UI::GetStopwatchTime() const {
    const QVAStopWatch* w = pStopwatch.Get();
    return w ? w->SecondsCounted() : 0.0f;
}

void VZLChallenge_UI::ResetTrickScoreboard() {
    if (Panel_TrickScoreboard* board = pTrickScoreboard.Get()) board->ResetScores();
}
void VZLChallenge_UI::UpdateScoreboardTrickScore(float trickScore, float trickMultiplier) {
    if (Panel_TrickScoreboard* board = pTrickScoreboard.Get())
        board->UpdateTrickScore(trickScore, trickMultiplier);
}
void VZLChallenge_UI::CancelScoreboardCurrentTrickScore() {
    if (Panel_TrickScoreboard* board = pTrickScoreboard.Get()) board->CancelCurrentTrickScore();
}
void VZLChallenge_UI::ResetTimeScoreboard() {
    if (Panel_TimeScoreboard* board = pTimeScoreboard.Get()) board->ResetScores();
}
void VZLChallenge_UI::UpdateTimeScoreboardWithScore(int score, bool success) {
    if (Panel_TimeScoreboard* board = pTimeScoreboard.Get()) board->ScoringFinished(score, success);
}
void VZLChallenge_UI::InitialiseTrickRequester(int numTricks) {
    if (Panel_TrickRequest* panel = pTrickRequester.Get()) panel->Initialise(numTricks);
}
// The index is handed on without a check against the count given to InitialiseTrickRequester.
void VZLChallenge_UI::SetTrickRequest(int trickIdx, AirTrickType jump, BoardGrabType grab, float minHeight,
                                      bool fromToeside) {
    if (Panel_TrickRequest* panel = pTrickRequester.Get())
        panel->SetTrickRequest(trickIdx, jump, grab, minHeight, fromToeside);
}
void VZLChallenge_UI::ResetPowerUp() {
    if (Panel_PowerUp* bar = pPowerUpPanel.Get()) bar->ResetPowerUp();
}
void VZLChallenge_UI::PausePowerUp() {
    if (Panel_PowerUp* bar = pPowerUpPanel.Get()) bar->PausePowerUp(true);
}
void VZLChallenge_UI::UnpausePowerUp() {
    if (Panel_PowerUp* bar = pPowerUpPanel.Get()) bar->PausePowerUp(false);
}
bool VZLChallenge_UI::PowerUpInProgress() const {
    const Panel_PowerUp* bar = pPowerUpPanel.Get();
    return bar && bar->PowerUpInProgress();
}

void VZLChallenge_UI::ShowTrickScoreboard(bool show) {
    Slide(pTrickScoreboard.Get(), show);
}
void VZLChallenge_UI::ShowTimeScoreboard(bool show) {
    Slide(pTimeScoreboard.Get(), show);
}
void VZLChallenge_UI::ShowTrickRequester(bool show) {
    Slide(pTrickRequester.Get(), show);
}
// The neutral answer is true here, because a caller waiting for the panel to arrive would
// otherwise wait for ever when there is none.
bool VZLChallenge_UI::TrickRequesterShowing() const {
    const QVASlidePanel* panel = pTrickRequester.Get();
    return !panel || panel->onShow();
}
void VZLChallenge_UI::ShowPowerUp(bool show) {
    Slide(pPowerUpPanel.Get(), show);
}

// Measures where the panels sit once slid in, not where they are now, so the result is the same
// whether they are showing or not. The score boards are not counted. The panels overlap the same
// strip, so the deepest one decides and their heights are not added.
float VZLChallenge_UI::TopMiddleTaken() const {
    float taken = 0.0f;
    const QVASlidePanel* panels[] = {pCountdownTimer.Get(), pStopwatch.Get(), pTrickRequester.Get(),
                                     pPowerUpPanel.Get()};
    for (const QVASlidePanel* panel : panels) {
        const eng::RectTransform* rect = panel ? eng::RectTransform::Of(panel->GetGameObject()) : nullptr;
        // Also drops absent panels and objects without a rectangle. With the lower anchor at the
        // top the upper one is there too, so SizeDelta().y below is the panel's real height and
        // not an offset from its parent's.
        if (!rect || rect->AnchorMin().y < 1.0f) continue;  // only what hangs from the top edge
        // Its lower edge, down from the top, where it slides in, at the size it is drawn.
        const float scale = panel->GetTransform().LocalScale().y;
        // Positions grow upwards, so a panel below the top edge has a negative y and subtracting
        // it adds to the depth. Height 100, pivot 1, scale 0.5 and y -20 give 100 * 1 * 0.5 + 20 =
        // 70; with the pivot at 0.5 it is 45. Starting from 0 keeps a panel that rests wholly
        // above the edge from making the result negative.
        taken = std::max(taken, rect->SizeDelta().y * rect->Pivot().y * scale - panel->pOnScreenPosition.y);
    }
    return taken;
}
