#pragma once
// The menus outside the riding: the state machine of the pages, the session choices they write into
// the profile's session settings, and the three events that start a session, watch a saved recording
// or delete one. It also owns the loading screen and forwards the game flow's calls to it. The kite
// and board pages' detailed models are made when the menus open and dropped when they close. None of
// the handlers checks the current state: a page's buttons exist only while the page is shown.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Replay/ReplayDataHeader.h"
#include "game/Terrain/LocationSettings.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/TutorialType.h"
#include "game/UI/OutGame/LoadingScreenType.h"
#include "game/UI/OutGame/OutGameMenuState.h"

class AchievementsNotificationManager;
class OutGameControlPages;
class Panel_Achievements;
class Panel_BoardSelection3D;
class Panel_ChallengeMode;
class Panel_Conditions;
class Panel_Home;
class Panel_KiteSchool;
class Panel_KiteSelection3D;
class Panel_LifetimeStats;
class Panel_Loading;
class Panel_Profile;
class Panel_Settings;
class Panel_WatchReplays;
class VZLAudioManager;
enum class UIFxType;
class XPBar;

class UIManager_OutGame : public eng::Component {
public:
    static inline eng::StaticEvent<> PlayGameRequested;
    static inline eng::StaticEvent<const ReplayDataHeader&> PlayReplayRequested;
    static inline eng::StaticEvent<const ReplayDataHeader&> DeleteReplayRequested;

    // --- Authored: the pages (shown by switching their objects on) and the loading screen ---
    eng::Ref<VZLAudioManager> pAudioManager;  // the main scene's build gives it; none: silent
    eng::Ref<eng::GameObject> pMenuHome;
    eng::Ref<eng::GameObject> pMenuKiteSchool;
    eng::Ref<eng::GameObject> pMenuChallengeMode;
    eng::Ref<eng::GameObject> pMenuConditions;
    eng::Ref<eng::GameObject> pMenuKiteSelect;
    eng::Ref<eng::GameObject> pMenuBoardSelect;
    eng::Ref<eng::GameObject> pMenuWatchReplays;
    eng::Ref<Panel_ChallengeMode> pPanelChallengeMode;      // on the challenges page
    eng::Ref<Panel_WatchReplays> pPanelWatchReplays;        // on the saved-rides page
    eng::Ref<Panel_Home> pPanelHome;                        // on the home page
    eng::Ref<Panel_KiteSchool> pPanelKiteSchool;            // on the kite-school page
    eng::Ref<Panel_Conditions> pPanelConditions;            // on the conditions page
    eng::Ref<Panel_KiteSelection3D> pPanelKiteSelection;    // on the kite page
    eng::Ref<Panel_BoardSelection3D> pPanelBoardSelection;  // on the board page
    eng::Ref<Panel_Profile> pMenuProfile;
    eng::Ref<Panel_LifetimeStats> pMenuLifetimeStats;
    eng::Ref<Panel_Achievements> pMenuAchievements;
    eng::Ref<Panel_Settings> pMenuSettings_ControlSettings;
    eng::Ref<OutGameControlPages> pMenuControlPages;  // the control settings screen and layout editor
    eng::Ref<Panel_Loading> pLoadingScreen;
    eng::Ref<AchievementsNotificationManager> pAchievementsManager;
    eng::Ref<XPBar> pXpBar;  // shown in every state but MenuNone

    // --- Called by the game flow ---
    void Initialise(const std::vector<ChallengeDescriptor>& challenges,
                    const std::vector<LocationSettings>& locations);
    void ShowLoadingScreen(LoadingScreenType type);
    void UpdateLoadingBar(float loadPerc);
    bool LoadingScreenOnShow() const;
    void HideLoadingScreen();
    void LoadingFinished(LoadingScreenType type);
    void StartOutGameMenus();
    void RunOutGameMenus();
    void EndOutGameMenus();
    bool OnHomePage() const { return mMenuState == OutGameMenuState::MenuHome; }
    OutGameMenuState MenuState() const { return mMenuState; }

    // --- Button and event handlers of the pages ---
    void FreerideRequested();
    void ChallengeModeRequested();
    void KiteSchoolRequested();
    void WatchReplaysRequested();
    void HandleTutorialRequested(TutorialType tutorial);
    void KiteSchoolBackRequested();
    void HandleChallengeSelected(ChallengeID challengeID);
    void ChallengeModeBackRequested();
    void ConditionsBackRequested();
    void ConditionsNextRequested();
    void KiteSelectBackRequested();
    void KiteSelectContinueRequested();
    void HandleBoardSelected(int boardID);
    void BoardSelectBackRequested();
    void BoardSelectContinueRequested();
    void WatchReplaysBackRequested();
    void PlayerProfileRequested();
    void ProfileBackRequested();
    void LifetimeStatsRequested();
    void LifetimeStatsBackRequested();
    void PreferencesRequested();
    void Settings_ControlSettings_BackRequested();
    void Settings_ControlSettings_ControlSettingsPressed();
    void AchievementsRequested();
    void AchievementsBackRequested();
    void ControlSettingsBackRequested();
    void ControlSettingsLayoutsRequested();
    void Panel_ControlLayouts_ControlLayoutEnded();
    void HandleWatchReplayRequest(const ReplayDataHeader& header);
    void HandleDeleteReplayRequest(const ReplayDataHeader& header);

protected:
    void OnDestroy() override;

private:
    // A button's sound, through the audio manager the main scene gave.
    void PlaySound(UIFxType type) const;
    void ChangeMenuState(OutGameMenuState newState);
    void EnterState(OutGameMenuState state);
    void ExitState(OutGameMenuState state);
    // The kite and board pages' detailed models, made behind the loading screen as the menus open
    // and dropped as they close.
    void BuildSelectionModels();
    void DropSelectionModels();
    eng::GameObject* PageFor(OutGameMenuState state) const;
    // The session location's entry; null when the table has none.
    const LocationSettings* SessionLocation() const;
    // The session location's challenge conditions, empty when the location has no record.
    const std::vector<WeatherConditions>& SessionChallengeConditions() const;

    OutGameMenuState mMenuState = OutGameMenuState::MenuNone;
    bool mComingFromInGame = false;  // the splash state has been left once
    std::vector<ChallengeDescriptor> mChallenges;
    std::vector<LocationSettings> mLocations;  // indexed by Location
};
