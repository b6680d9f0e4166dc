#pragma once
// The one front through which a challenge shows things: its pages, the 3-2-1-go, the countdown and
// stopwatch, the score boards, the trick request panel and the power-up bar. Each reference may be
// absent, and an operation on an absent one does nothing (a read reports the neutral answer: a start
// page counts as showing once asked for, a request panel as arrived), so a challenge runs headless
// and with any part of its interface.
//
// The pages fill in their own texts, medals and statistics; the boards, request panel and power-up bar
// are sliding panels here.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/ChallengeDescriptor.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng
class Panel_ChallengeFailedScore;
class Panel_ChallengeFailedTime;
class Panel_ChallengeStart;
class Panel_ChallengeSuccess;
class Panel_PowerUp;
class Panel_ScoringInfo;
class Panel_TimeScoreboard;
class Panel_TrickRequest;
class Panel_TrickScoreboard;
class QVA321Go;
class QVACountdownTimer;
class QVASlidePanel;
class QVAStopWatch;
class SessionStats;

class VZLChallenge_UI : public eng::Component {
public:
    eng::Ref<Panel_ChallengeStart> pStartPanel;
    eng::Ref<Panel_ScoringInfo> pScoringInfo;  // optional
    eng::Ref<Panel_ChallengeSuccess> pSuccessPanel;
    eng::Ref<Panel_ChallengeFailedScore> pFailedPanel_Score;
    eng::Ref<Panel_ChallengeFailedTime> pFailedPanel_Time;
    eng::Ref<Panel_TimeScoreboard> pTimeScoreboard;
    eng::Ref<Panel_TrickScoreboard> pTrickScoreboard;
    eng::Ref<QVACountdownTimer> pCountdownTimer;
    eng::Ref<QVAStopWatch> pStopwatch;
    eng::Ref<QVA321Go> p321Go;
    eng::Ref<eng::RectTransform> pRemovePanelsWhenPaused;  // the widgets taken off while paused
    // The whole interface, its pages hidden while paused (they keep their state for the return).
    eng::Ref<eng::CanvasGroup> pHideWhenPaused;
    eng::Ref<Panel_TrickRequest> pTrickRequester;
    eng::Ref<Panel_PowerUp> pPowerUpPanel;

    // The whole interface off and on, around a replay watched from the pause menu.
    virtual void HideUIImmediate();
    virtual void ShowUIImmediate();
    void OnGamePaused();
    void OnGameResumed();

    void ShowStartPanel(const ChallengeDescriptor& descriptor);
    void HideStartPanel();
    bool ShowingStartPanel() const;
    void ShowScoringInfo(const ChallengeDescriptor& descriptor);
    void HideScoringInfo();
    bool ShowingScoreInfo() const;
    // A run without statistics (null) shows a session of zeros.
    void ShowSuccessPanel(const ChallengeDescriptor& descriptor, const SessionStats* stats, int pointsScored,
                          int timeBonus, int totalScore, bool newRecord, int starsAwarded,
                          int additionalStars);
    void HideSuccessPanel();
    void ShowFailedPanel_Score(const ChallengeDescriptor& descriptor, const SessionStats* stats,
                               int pointsScored, int timeBonus, int totalScore);
    void HideFailedPanel_Score();
    void ShowFailedPanel_Time(const ChallengeDescriptor& descriptor, const SessionStats* stats);
    void HideFailedPanel_Time();

    void Set321Timer(float seconds);
    void Start321Timer();
    void Pause321Timer();
    void Unpause321Timer();
    void Stop321Timer();
    // The count's box is on the screen, fading in or out included.
    bool CountdownBoxShowing() const;

    void InitialiseCountdownTimer(bool actionCameraOn);
    void SetCountdownTimer(float seconds);
    void StartCountdownTimer();
    void StopCountdownTimer();
    void PauseCountdownTimer();
    void UnpauseCountdownTimer();
    // Holds the countdown so that a later unpause does not restart it.
    void PauseTimeScoreboard();
    void UnPauseTimeScoreboard();
    void ShowCoundownTimer(bool show);
    float GetCountdownTime() const;
    void ClearCountdownTimerDisplay();

    void ResetStopwatch();
    void StartStopwatch();
    void StopStopwatch();
    void PauseStopwatch();
    void UnpauseStopwatch();
    void ShowStopwatch(bool show);
    float GetStopwatchTime() const;

    void ResetTrickScoreboard();
    void ShowTrickScoreboard(bool show);
    void UpdateScoreboardTrickScore(float trickScore, float trickMultiplier);
    void CancelScoreboardCurrentTrickScore();
    void ResetTimeScoreboard();
    void ShowTimeScoreboard(bool show);
    // Skipped without a time board.
    void UpdateTimeScoreboardWithScore(int score, bool success);

    void InitialiseTrickRequester(int numTricks);
    void SetTrickRequest(int trickIdx, AirTrickType jump, BoardGrabType grab, float minHeight,
                         bool fromToeside);
    void ShowTrickRequester(bool show);
    // The request panel has arrived on screen; true without one.
    bool TrickRequesterShowing() const;

    // Canvas units down from the screen's top that the clocks, the request panel and the power-up bar
    // take over the middle when they are on screen; 0 without them.
    float TopMiddleTaken() const;

    void ResetPowerUp();
    void PausePowerUp();
    void UnpausePowerUp();
    void ShowPowerUp(bool show);
    virtual bool PowerUpInProgress() const;

private:
    void HideWhilePaused(bool hidden);

    bool mStartPanelAsked = false;  // stands in for a start page that is absent
};
