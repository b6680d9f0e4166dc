#pragma once
// Every interface element on screen while a session is loaded: the pause button, the pause menu,
// the heads-up panels, the location name, the boundary warning, the action-camera panel, the replay
// controls and the full-screen fade. Runs the pause menu's small page machine and raises the two
// fade events. One component in the main scene for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Replay/ReplaySaveOutcome.h"
#include "game/Types/ActionState.h"
#include "game/Types/BoundaryWarningType.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/GameEnums.h"
#include "game/Types/InGameEvents.h"
#include "game/Types/ReplayStatus.h"
#include "game/UI/InGame/InGameMenuState.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class Texture;
}  // namespace eng

class GameControlsData;
class GameControlsManager;
class JumpData;
class Panel_BoardOSD;
class Panel_BoundaryWarning;
class Panel_ControlLayouts;
class Panel_ControlSettings;
class Panel_FadeOutIn;
class Panel_InGameMenu;
class Panel_InGameMenuContent;
class Panel_InGameSettingsWithControlSettings;
class Panel_JumpOSD;
class Panel_Location;
class Panel_PopBar;
class Panel_Replay;
class QVACanvasGroup;
class QVASlidePanel;
class SessionStats;
class VZLAudioManager;
enum class UIFxType;
enum class UserSetting : int32_t;

class UIManager_InGame : public eng::Component {
public:
    static inline eng::StaticEvent<>& FadeOutComplete =
        InGameEvents::FadeOutComplete;                // the view is fully covered
    static inline eng::StaticEvent<> FadeInComplete;  // the view is clear again

    // --- Authored ---
    eng::Ref<VZLAudioManager> pAudioManager;  // the main scene's build gives it; none: silent
    eng::Ref<eng::GameObject> pInGameMenuButton;
    eng::Ref<Panel_InGameMenu> pInGameMenu;
    eng::Ref<Panel_InGameSettingsWithControlSettings> pSettingsPanel_ControlSettings;
    eng::Ref<Panel_ControlSettings> pControlSettings;
    eng::Ref<Panel_ControlLayouts> pControlLayouts;
    eng::Ref<Panel_InGameMenuContent> pInGameMenuContent_Freeride;
    eng::Ref<Panel_InGameMenuContent> pInGameMenuContent_Challenge;
    eng::Ref<Panel_InGameMenuContent> pInGameMenuContent_KiteSchool;
    eng::Ref<Panel_Location> pLocationPanel;
    eng::Ref<Panel_PopBar> pPopBarPanel;
    eng::Ref<Panel_Replay> pReplayPanel;
    eng::Ref<Panel_BoundaryWarning> pBoundaryWarning;
    eng::Ref<Panel_BoardOSD> pBoardOSD;
    eng::Ref<Panel_JumpOSD> pJumpOSD;
    eng::Ref<QVASlidePanel> pKiteCamPanel;
    eng::Ref<eng::RectTransform> pGameControlsLayer;  // the controls' parent, below the menus
    // The read-outs' (the action camera's picture among them) and the controls' layers, hidden while
    // a page of the pause is open (the controls but in the layout editor, which moves them).
    eng::Ref<eng::CanvasGroup> pHeadsUpLayer;
    eng::Ref<eng::CanvasGroup> pGameControlsGroup;
    eng::Ref<GameControlsManager> pGameControls;  // its bar camera's picture is hidden with the controls
    eng::Ref<Panel_FadeOutIn> pScreenFader;
    std::vector<std::shared_ptr<eng::Texture>> pArt;  // the panels' drawn pictures, kept alive here

    // --- Session set-up and tear-down ---
    void Initialise();
    void Cleanup();

    // --- Pause menu ---
    void StartInGameMenus(const SessionStats* sessionStats, const ChallengeDescriptor& challengeDescriptor,
                          bool enableReplayRestartOptions);
    void RunInGameMenus();
    void EndInGameMenus();
    void OnPauseGame();
    void OnResumeGame();
    InGameMenuState MenuState() const { return mState; }
    // Bound to the buttons of the pause pages and the settings screens. A move into the settings page
    // happens at once; every move out of the settings screens in the next RunInGameMenus.
    void SettingsButtonPressed();
    void SettingsDonePressed();
    void SettingsControlOptionsButtonPressed();
    void ControlSettingsBackPressed();
    void ControlSettingsLayoutPressed();
    // Escape on a settings screen of the pause menu: that screen's back button. False on the pause
    // page itself, where Escape resumes the ride.
    bool BackKeyPressed();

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
    bool InGameMenuButtonShowing() const;
    void UpdateIngameOSD(const GameControlsData& gameControlsData, float groundSpeed, ActionState actionState,
                         const JumpData* jumpData);
    // The jump read-out slides in below the top `taken` canvas units (a challenge's clock); 0 for its
    // own place.
    void KeepJumpOSDBelow(float taken);
    // A session's panel hanging from the top of the screen (a lesson's counter): while it shows, the
    // jump read-out comes in below it where the two would meet; null for none.
    void KeepJumpOSDClearOf(QVACanvasGroup* panel);
    // A challenge's widgets fill the top of a narrow screen: the action camera's picture stays out
    // meanwhile.
    void KeepKiteCamClearOfTopBand(bool taken);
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
    // The save wrote nothing: the panel says why.
    void ReplaySaveFailed(ReplaySaveOutcome why);
    void HideReplayControlsImmediate();
    bool ReplayControlsShowing() const;
    bool SaveButtonShowing() const;

    // --- Full-screen fade ---
    void FadeScreenOutIn();
    bool ScreenFading() const { return mScreenFading; }
    void FadeScreenOutComplete();
    void FadeScreenInComplete();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Completes a fade that had no fader to run it.
    void OnFrame() override;

private:
    // A button's sound, through the audio manager the main scene gave.
    void PlaySound(UIFxType type) const;
    void ChangeMenuState(InGameMenuState newState);
    void EnterMenuState(InGameMenuState state);
    void ExitMenuState(InGameMenuState state);
    void HandleControlLayoutEnded();
    void ShowPopBar(float popScore, bool withinBoundary);
    void HidePopBar();
    void HidePopBarImmediate();
    void HandleUserSettingChanged(UserSetting theSetting, bool isOn, bool fromOutGame);
    Panel_InGameMenuContent* PageFor(InGameMenuState state) const;
    // The action camera's picture slides aside while a pause screen would be drawn over it, and back
    // when the menus end.
    void KeepKiteCamClearOfMenu(InGameMenuState state);
    bool KiteCamMeetsTitles() const;
    // Nothing of the ride's interface shows under a page of the pause.
    void HideRideUnderMenu(InGameMenuState state);
    // A refused save's box on show would lie over the picture where it shows.
    bool RefusalMeetsKiteCam() const;
    void ShowReplay(bool slideIn, float startReplayTime, float endReplayTime, bool showSaveButton);

    bool mScreenFading = false;         // from the start of a fade until it has cleared
    bool mBoardTiltWouldShow = false;   // the board read-out is meant to be on screen
    bool mKiteCamAsideForMenu = false;  // the picture slid out for the pause screens
    // Canvas units down from the top over the middle: what the session says it takes, and the
    // read-out's place last set from it and the corner's button and picture (-1: not yet).
    float TopRightTakenOverJumpOSD() const;
    // The session's panel's foot, down from the top, where it would stand over the read-out's column
    // above `foot`; 0 where it would not.
    float SessionPanelOverJumpOSD(float foot) const;
    float mTopMiddleTaken = 0.0f;
    eng::Ref<QVACanvasGroup> mJumpOSDClearOf;  // the session's panel at the top, if any
    float mJumpOSDBelow = -1.0f;
    bool mTopBandTaken = false;           // a challenge's widgets fill the top of a narrow screen
    bool mKiteCamAsideForPanels = false;  // the picture slid out for them or a refused save's box
    InGameMenuState mState = InGameMenuState::MenuNone;
    InGameMenuState mPreviousSettingsState = InGameMenuState::MenuNone;
    InGameMenuState mNextState = InGameMenuState::MenuNone;
    // A fade without a working fader still reports: 2 = covered due next frame, 1 = clear due, 0 = none.
    int mFallbackFadeStage = 0;
};
