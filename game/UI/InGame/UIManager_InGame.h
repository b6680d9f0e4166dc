#pragma once
// Every interface element on screen while a session is loaded: the pause button, the pause menu,
// the heads-up panels, the location name, the boundary warning, the action-camera panel, the replay
// controls and the full-screen fade. Runs the pause menu's small page machine and raises the two
// fade events. One component in the main scene for the whole run.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/KiteSurf/ActionState.h"
#include "game/Replay/ReplayStatus.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/GameEnums.h"
#include "game/UI/InGame/BoundaryWarningType.h"
#include "game/UI/InGame/InGameMenuState.h"

namespace eng {
class Label;
}

class GameControlsData;
class JumpData;
class Panel_FadeOutIn;
class Panel_InGameMenu;
class Panel_InGameMenuContent;
class QVACanvasGroup;
class QVASlidePanel;
class SessionStats;

class UIManager_InGame : public eng::Component {
public:
    static inline eng::Event<> FadeOutComplete;  // the view is fully covered
    static inline eng::Event<> FadeInComplete;   // the view is clear again

    // --- Authored ---
    eng::Ref<eng::GameObject> pInGameMenuButton;
    eng::Ref<Panel_InGameMenu> pInGameMenu;
    eng::Ref<Panel_InGameMenuContent> pInGameMenuContent_Freeride;
    eng::Ref<Panel_InGameMenuContent> pInGameMenuContent_Challenge;
    eng::Ref<Panel_InGameMenuContent> pInGameMenuContent_KiteSchool;
    eng::Ref<QVASlidePanel> pLocationPanel;
    eng::Ref<eng::Label> pLocationText;
    eng::Ref<QVASlidePanel> pReplayPanel;
    eng::Ref<eng::GameObject> pSaveReplayButton;
    eng::Ref<eng::Label> pReplayTimeText;
    eng::Ref<QVACanvasGroup> pBoundaryWarning;
    eng::Ref<eng::Label> pBoundaryWarningText;
    eng::Ref<QVACanvasGroup> pBoardOSD;
    eng::Ref<eng::Label> pBoardOSDText;
    eng::Ref<QVACanvasGroup> pJumpOSD;
    eng::Ref<QVASlidePanel> pKiteCamPanel;
    eng::Ref<Panel_FadeOutIn> pScreenFader;

    // --- Session set-up and tear-down ---
    void Initialise();
    void Cleanup();

    // --- Pause menu ---
    void StartInGameMenus(const SessionStats* sessionStats, const ChallengeDescriptor& challengeDescriptor,
                          bool enableReplayRestartOptions);
    void RunInGameMenus();
    void EndInGameMenus();
    void OnPauseGame() {}
    void OnResumeGame() {}
    InGameMenuState MenuState() const { return mState; }

    // --- Heads-up display ---
    void ShowInGamePanels();
    void HideInGamePanels();
    void ShowBoardOSDPanel();
    void ShowBoardOSDPanelImmediate();
    void HideBoardOSDPanel();
    void HideBoardOSDPanelImmediate();
    void HideInGamePanelsForReplay();
    void ShowInGamePanelsAfterReplay();
    void ShowInGameMenuButtonImmediate();
    void HideInGameMenuButtonImmediate();
    void UpdateIngameOSD(const GameControlsData& gameControlsData, float groundSpeed, ActionState actionState,
                         const JumpData* jumpData);
    void ShowKiteCam();
    void HideKiteCam();
    void ShowLocationPanel();
    void HideLocationPanel();
    void HideLocationPanelImmediate();
    // The riding-area warning of that kind in the current language.
    static std::string BoundaryWarningText(BoundaryWarningType warningType);
    void ShowBoundaryWarning(bool show, bool immediate, BoundaryWarningType warningType);

    // --- Replay controls ---
    void ShowReplayControls(GameMode gameMode, float startReplayTime, float endReplayTime,
                            bool showSaveButton);
    void ShowReplayControlsImmediate(GameMode gameMode, float startReplayTime, float endReplayTime,
                                     bool showSaveButton);
    void UpdateReplayControls(ReplayStatus replayState, float currentReplayTime);
    void ReplaySaved();
    void HideReplayControlsImmediate();
    bool ReplayControlsShowing() const;
    bool SaveButtonShowing() const;

    // --- Full-screen fade ---
    void FadeScreenOutIn();
    bool ScreenFading() const { return mScreenFading; }
    void FadeScreenOutComplete();
    void FadeScreenInComplete();

protected:
    void OnCreate() override;

private:
    void ChangeMenuState(InGameMenuState newState);
    Panel_InGameMenuContent* PageFor(InGameMenuState state) const;
    void ShowReplay(bool slideIn, float startReplayTime, float endReplayTime, bool showSaveButton);

    bool mScreenFading = false;        // from the start of a fade until it has cleared
    bool mBoardTiltWouldShow = false;  // the board read-out is meant to be on screen
    InGameMenuState mState = InGameMenuState::MenuNone;
    InGameMenuState mPreviousSettingsState = InGameMenuState::MenuNone;
    InGameMenuState mNextState = InGameMenuState::MenuNone;
    float mReplayEndTime = 0.0f;  // s, game time of the recording's newest frame
};
