/*
 * Runs the menu pages as a state machine: button handlers store the player's choices in the
 * profile's session settings and call ChangeMenuState, which runs ExitState for the page being
 * left and EnterState for the next. These two show and hide the panels and hold each event
 * subscription only while its page is open. Entry code reads the session settings, so a handler
 * has to store its choices before changing state. Sessions are not started here; static events ask
 * for that. Initialise comes first, then StartOutGameMenus, RunOutGameMenus and EndOutGameMenus
 * for each spell in the menus.
 */
#include "game/UI/OutGame/UIManager_OutGame.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "game/UI/OutGame/KiteSchoolButton.h"
#include "game/UI/OutGame/OutGameControlPages.h"
#include "game/UI/OutGame/Panel_Achievements.h"
#include "game/UI/OutGame/Panel_BoardSelection3D.h"
#include "game/UI/OutGame/Panel_ChallengeMode.h"
#include "game/UI/OutGame/Panel_Conditions.h"
#include "game/UI/OutGame/Panel_Home.h"
#include "game/UI/OutGame/Panel_KiteSchool.h"
#include "game/UI/OutGame/Panel_KiteSelection3D.h"
#include "game/UI/OutGame/Panel_LifetimeStats.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/Panel_Profile.h"
#include "game/UI/OutGame/Panel_WatchReplays.h"
#include "game/UI/OutGame/ReplayButton.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/Panel_Settings.h"

namespace {

// Borrowed from the profile, and null when there is no profile. Callers fetch it afresh and check
// it, so without a profile the pages still change and the choices are simply not stored.
GameParameters* Settings() {
    Pallix* profile = Pallix::instance();
    return profile ? profile->GameSettings().get() : nullptr;
}

// The range test depends on MenuControlLayouts staying the last enumerator. A state added after it
// would count as invalid, and ChangeMenuState would then store it without running its entry or
// exit.
constexpr int cLastState = static_cast<int>(OutGameMenuState::MenuControlLayouts);
bool ValidState(OutGameMenuState s) {
    return static_cast<int>(s) >= 0 && static_cast<int>(s) <= cLastState;
}
}  // namespace

void UIManager_OutGame::PlaySound(UIFxType type) const {
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->PlayUIFX(type);
}

// ---------------------------------------------------------------- game flow

void UIManager_OutGame::OnDestroy() {
    // The events are static and outlive this object, so a subscription left by a page still open
    // would call into a destroyed manager. An event newly subscribed in EnterState needs its
    // Remove in ExitState and a RemoveAll here.
    ReplayButton::WatchReplayRequested.RemoveAll(this);
    ReplayButton::DeleteReplayRequested.RemoveAll(this);
    ChallengeModeButton::ChallengeRequested.RemoveAll(this);
    Panel_BoardSelection3D::BoardSelected.RemoveAll(this);
    KiteSchoolButton::TutorialRequested.RemoveAll(this);
    OutGameControlPages::ControlSettingsClosed.RemoveAll(this);
    OutGameControlPages::ControlLayoutsRequested.RemoveAll(this);
    Panel_ControlLayouts::ControlLayoutEnded.RemoveAll(this);
}

void UIManager_OutGame::Initialise(const std::vector<ChallengeDescriptor>& challenges,
                                   const std::vector<LocationSettings>& locations) {
    // Set directly, not through ChangeMenuState, so no exit code runs: a page still open would
    // stay visible and keep its subscriptions. Clearing mComingFromInGame makes the next
    // StartOutGameMenus begin at the splash state.
    mMenuState = OutGameMenuState::MenuNone;
    mComingFromInGame = false;
    mChallenges = challenges;
    // Replacing the table ends the life of any pointer SessionLocation has handed out.
    mLocations = locations;
}

void UIManager_OutGame::ShowLoadingScreen(LoadingScreenType type) {
    // The loading screen is optional: with none set, this call and its companions below do
    // nothing, and LoadingScreenOnShow answers false.
    if (pLoadingScreen) pLoadingScreen->ShowPanel(type);
}

void UIManager_OutGame::UpdateLoadingBar(float loadPerc) {
    if (pLoadingScreen) pLoadingScreen->UpdateLoadingBar(loadPerc);
}

bool UIManager_OutGame::LoadingScreenOnShow() const {
    return pLoadingScreen && pLoadingScreen->isShowing();
}

void UIManager_OutGame::HideLoadingScreen() {
    if (pLoadingScreen) pLoadingScreen->HidePanel();
}

void UIManager_OutGame::LoadingFinished(LoadingScreenType type) {
    if (pLoadingScreen) pLoadingScreen->LoadingFinished(type);
}

void UIManager_OutGame::StartOutGameMenus() {
    // The first start shows the splash state, which RunOutGameMenus turns into the home page.
    // Leaving the splash sets mComingFromInGame, so later starts choose by the last game mode:
    // Tutorial leads to MenuKiteSchool, Freeride to MenuHome.
    OutGameMenuState first = OutGameMenuState::MenuSplash;
    if (mComingFromInGame) {
        // A return from a session: its achievements judged and stored before any page shows (they
        // are announced once the loading screen has gone), then the page of the mode just left.
        if (AchievementsNotificationManager* achievements = pAchievementsManager.Get())
            achievements->Initialise();
        const GameParameters* settings = Settings();
        switch (settings ? settings->GameMode() : GameMode::None) {
            case GameMode::ChallengeMode:
                first = OutGameMenuState::MenuChallengeMode;
                break;
            case GameMode::WatchSavedReplay:
                first = OutGameMenuState::MenuWatchReplays;
                break;
            case GameMode::Tutorial:
                first = OutGameMenuState::MenuKiteSchool;
                break;
            default:
                first = OutGameMenuState::MenuHome;
                break;
        }
    }
    ChangeMenuState(first);
    BuildSelectionModels();
}

void UIManager_OutGame::RunOutGameMenus() {
    // The change itself ends the condition, so calling this repeatedly, or from another page,
    // leaves the state alone.
    if (mMenuState == OutGameMenuState::MenuSplash) ChangeMenuState(OutGameMenuState::MenuHome);
}

void UIManager_OutGame::EndOutGameMenus() {
    DropSelectionModels();
    if (AchievementsNotificationManager* achievements = pAchievementsManager.Get()) achievements->CleanUp();
    // Going to MenuNone runs the open page's exit, which hides it and removes its subscriptions;
    // the entry of MenuNone then hides the XP bar.
    ChangeMenuState(OutGameMenuState::MenuNone);
}

void UIManager_OutGame::BuildSelectionModels() {
    if (pPanelKiteSelection) pPanelKiteSelection->LoadKitesForSelection();
    if (pPanelBoardSelection) pPanelBoardSelection->LoadBoardsForSelection();
}

void UIManager_OutGame::DropSelectionModels() {
    if (pPanelKiteSelection) pPanelKiteSelection->UnloadKitesForSelection();
    if (pPanelBoardSelection) pPanelBoardSelection->UnloadBoardsForSelection();
}

// ---------------------------------------------------------------- states

eng::GameObject* UIManager_OutGame::PageFor(OutGameMenuState state) const {
    // Only these seven states have a page object to switch on and off. The profile, statistics,
    // achievements, settings and control pages are shown by their panels alone, so null is the
    // normal answer for them.
    switch (state) {
        case OutGameMenuState::MenuHome:
            return pMenuHome.Get();
        case OutGameMenuState::MenuKiteSchool:
            return pMenuKiteSchool.Get();
        case OutGameMenuState::MenuChallengeMode:
            return pMenuChallengeMode.Get();
        case OutGameMenuState::MenuConditions:
            return pMenuConditions.Get();
        case OutGameMenuState::MenuKiteSelect:
            return pMenuKiteSelect.Get();
        case OutGameMenuState::MenuBoardSelect:
            return pMenuBoardSelect.Get();
        case OutGameMenuState::MenuWatchReplays:
            return pMenuWatchReplays.Get();
        default:
            return nullptr;
    }
}

void UIManager_OutGame::ChangeMenuState(OutGameMenuState newState) {
    // The old state is left before the new one is entered, which matters where both use one
    // object: from MenuControlSettings to MenuControlLayouts, the exit's CloseAll would otherwise
    // follow the opening of the editor. A change to the current state runs its exit and entry
    // again.
    if (ValidState(mMenuState)) ExitState(mMenuState);
    if (ValidState(newState)) EnterState(newState);
    // Stored last, so MenuState() still gives the old state while exit and entry code runs. A
    // ChangeMenuState made from inside that code would have its result overwritten here.
    mMenuState = newState;
}

void UIManager_OutGame::EnterState(OutGameMenuState state) {
    if (state == OutGameMenuState::MenuNone && pXpBar) pXpBar->HidePanel();
    if (state == OutGameMenuState::MenuHome) {
        if (Panel_Home* panel = pPanelHome.Get()) panel->ShowPanel();
    }
    if (state == OutGameMenuState::MenuKiteSchool) {
        KiteSchoolButton::TutorialRequested.Add(this, &UIManager_OutGame::HandleTutorialRequested);
        if (Panel_KiteSchool* panel = pPanelKiteSchool.Get()) panel->ShowPanel();
    }
    if (state == OutGameMenuState::MenuChallengeMode) {
        ChallengeModeButton::ChallengeRequested.Add(this, &UIManager_OutGame::HandleChallengeSelected);
        // The location has to be set before SessionChallengeConditions looks it up just below.
        // Setting it on entry covers every way into the page: from home, back from the kite page
        // or after a session.
        if (GameParameters* settings = Settings()) settings->SetLocation(::Location::LeMorne);
        if (Panel_ChallengeMode* panel = pPanelChallengeMode.Get())
            panel->ShowPanel(mChallenges, SessionChallengeConditions());
    }
    if (state == OutGameMenuState::MenuWatchReplays) {
        ReplayButton::WatchReplayRequested.Add(this, &UIManager_OutGame::HandleWatchReplayRequest);
        ReplayButton::DeleteReplayRequested.Add(this, &UIManager_OutGame::HandleDeleteReplayRequest);
        if (Panel_WatchReplays* panel = pPanelWatchReplays.Get()) panel->ShowPanel();
    }
    if (state == OutGameMenuState::MenuConditions) {
        if (Panel_Conditions* panel = pPanelConditions.Get()) {
            static const LocationSettings cNoLocation;  // offers no directions: the session's stays
            const LocationSettings* location = SessionLocation();
            panel->ShowPanel(location ? *location : cNoLocation);
        }
    }
    if (state == OutGameMenuState::MenuKiteSelect && pPanelKiteSelection) {
        const GameParameters* s = Settings();
        pPanelKiteSelection->ShowPanel(s ? s->KiteID() : 0, s ? s->KiteColorID() : 0,
                                       s ? s->WindSpeed() : WindSpeed::kt24);
    }
    if (state == OutGameMenuState::MenuBoardSelect) {
        // The session's board is stored as each choice is made, so ExitState has nothing to read
        // back from the panel, unlike on the kite page.
        Panel_BoardSelection3D::BoardSelected.Add(this, &UIManager_OutGame::HandleBoardSelected);
        const GameParameters* s = Settings();
        if (pPanelBoardSelection) pPanelBoardSelection->ShowPanel(s ? s->BoardID() : 0);
    }
    if (state == OutGameMenuState::MenuProfile && pMenuProfile) pMenuProfile->ShowPanel();
    if (state == OutGameMenuState::MenuAchievements && pMenuAchievements) pMenuAchievements->ShowPanel();
    if (state == OutGameMenuState::MenuStats && pMenuLifetimeStats) pMenuLifetimeStats->ShowPanel();
    if (state == OutGameMenuState::MenuSettings_ControlSettings && pMenuSettings_ControlSettings)
        pMenuSettings_ControlSettings->ShowPanel();
    if (state == OutGameMenuState::MenuControlSettings) {
        OutGameControlPages::ControlSettingsClosed.Add(this,
                                                       &UIManager_OutGame::ControlSettingsBackRequested);
        OutGameControlPages::ControlLayoutsRequested.Add(this,
                                                         &UIManager_OutGame::ControlSettingsLayoutsRequested);
        if (pMenuControlPages) pMenuControlPages->OpenControlSettings();
    }
    if (state == OutGameMenuState::MenuControlLayouts) {
        Panel_ControlLayouts::ControlLayoutEnded.Add(
            this, &UIManager_OutGame::Panel_ControlLayouts_ControlLayoutEnded);
        if (pMenuControlPages) pMenuControlPages->OpenControlLayouts();
    }
    if (eng::GameObject* page = PageFor(state)) page->SetActive(true);
}

void UIManager_OutGame::ExitState(OutGameMenuState state) {
    if (state == OutGameMenuState::MenuNone && pXpBar) pXpBar->ShowPanel();
    // The flag records leaving the splash, not a session: from then on StartOutGameMenus treats
    // each start as a return.
    if (state == OutGameMenuState::MenuSplash) mComingFromInGame = true;
    if (state == OutGameMenuState::MenuHome) {
        if (Panel_Home* panel = pPanelHome.Get()) panel->HidePanel();
    }
    if (state == OutGameMenuState::MenuKiteSchool) {
        KiteSchoolButton::TutorialRequested.Remove(this, &UIManager_OutGame::HandleTutorialRequested);
        if (Panel_KiteSchool* panel = pPanelKiteSchool.Get()) panel->HidePanel();
    }
    if (state == OutGameMenuState::MenuChallengeMode) {
        ChallengeModeButton::ChallengeRequested.Remove(this, &UIManager_OutGame::HandleChallengeSelected);
        if (Panel_ChallengeMode* panel = pPanelChallengeMode.Get()) panel->HidePanel();
    }
    if (state == OutGameMenuState::MenuWatchReplays) {
        ReplayButton::WatchReplayRequested.Remove(this, &UIManager_OutGame::HandleWatchReplayRequest);
        ReplayButton::DeleteReplayRequested.Remove(this, &UIManager_OutGame::HandleDeleteReplayRequest);
        if (Panel_WatchReplays* panel = pPanelWatchReplays.Get()) panel->HidePanel();
    }
    if (state == OutGameMenuState::MenuConditions && pPanelConditions) pPanelConditions->HidePanel();
    if (state == OutGameMenuState::MenuKiteSelect && pPanelKiteSelection) {
        // Every way out keeps the kite on show; with nothing offered the stored one stays.
        GameParameters* s = Settings();
        // Kite 0 passes this test; only a negative ID leaves the stored kite and colour alone. No
        // handler of the kite page stores the choice, so a new way out must go through ExitState.
        if (const int kite = pPanelKiteSelection->CurrentKiteID(); s && kite >= 0) {
            s->SetKiteID(kite);
            s->SetKiteColorID(pPanelKiteSelection->CurrentColorID());
        }
        pPanelKiteSelection->HidePanel();
    }
    if (state == OutGameMenuState::MenuBoardSelect) {
        Panel_BoardSelection3D::BoardSelected.Remove(this, &UIManager_OutGame::HandleBoardSelected);
        if (pPanelBoardSelection) pPanelBoardSelection->HidePanel();
    }
    if (state == OutGameMenuState::MenuProfile && pMenuProfile) pMenuProfile->HidePanel();
    if (state == OutGameMenuState::MenuAchievements && pMenuAchievements) pMenuAchievements->HidePanel();
    if (state == OutGameMenuState::MenuStats && pMenuLifetimeStats) pMenuLifetimeStats->HidePanel();
    if (state == OutGameMenuState::MenuSettings_ControlSettings && pMenuSettings_ControlSettings)
        pMenuSettings_ControlSettings->HidePanel();
    if (state == OutGameMenuState::MenuControlSettings) {
        // Removed before CloseAll, so closing the screens cannot call ControlSettingsBackRequested
        // and begin a second change inside this one.
        OutGameControlPages::ControlSettingsClosed.Remove(this,
                                                          &UIManager_OutGame::ControlSettingsBackRequested);
        OutGameControlPages::ControlLayoutsRequested.Remove(
            this, &UIManager_OutGame::ControlSettingsLayoutsRequested);
        if (pMenuControlPages) pMenuControlPages->CloseAll();
    }
    if (state == OutGameMenuState::MenuControlLayouts) {
        if (pMenuControlPages) pMenuControlPages->CloseAll();
        Panel_ControlLayouts::ControlLayoutEnded.Remove(
            this, &UIManager_OutGame::Panel_ControlLayouts_ControlLayoutEnded);
    }
    if (eng::GameObject* page = PageFor(state)) page->SetActive(false);
}

// ---------------------------------------------------------------- handlers

void UIManager_OutGame::FreerideRequested() {
    if (GameParameters* s = Settings()) {
        if (s->KiteID() <= 0) s->SetKiteID(1);  // kite 0 is the kite school's trainer
        // Mode and location are stored before the change of state, because entering MenuConditions
        // looks up the session's location at once.
        s->SetGameMode(GameMode::Freeride);
        s->SetLocation(::Location::LeMorne);
    }
    ChangeMenuState(OutGameMenuState::MenuConditions);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::ChallengeModeRequested() {
    // Kite 0, which the kite control tutorial stores, is replaced here too. The mode is left alone
    // until HandleChallengeSelected, and the location is set as the page opens.
    if (GameParameters* s = Settings(); s && s->KiteID() <= 0) s->SetKiteID(1);
    ChangeMenuState(OutGameMenuState::MenuChallengeMode);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::KiteSchoolRequested() {
    if (GameParameters* s = Settings()) {
        s->SetGameMode(GameMode::Tutorial);
        s->SetLocation(::Location::LeMorne);
    }
    ChangeMenuState(OutGameMenuState::MenuKiteSchool);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::WatchReplaysRequested() {
    if (GameParameters* s = Settings()) {
        s->SetGameMode(GameMode::Freeride);
        s->SetLocation(::Location::LeMorne);
    }
    ChangeMenuState(OutGameMenuState::MenuWatchReplays);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::HandleTutorialRequested(TutorialType tutorial) {
    if (GameParameters* s = Settings()) {
        s->SetTutorial(tutorial);
        s->SetKiteColorID(0);
        // Kite control stores kite 0 and leaves the board as it was; the other tutorials store
        // kite 1 and board 0. Nothing here restores the earlier choice, so the freeride and
        // challenge handlers have to turn a leftover 0 into 1.
        if (tutorial == TutorialType::KiteControl) {
            s->SetKiteID(0);
        } else {
            s->SetKiteID(1);
            s->SetBoardID(0);
        }
    }
    PlaySound(UIFxType::ProceedButton);
    // The event carries no arguments, so the tutorial, kite and board must be in the settings
    // before it is raised. The state does not change here; EndOutGameMenus closes the page.
    PlayGameRequested.Raise();
}

void UIManager_OutGame::KiteSchoolBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuHome);
    PlaySound(UIFxType::BackButton);
}

const LocationSettings* UIManager_OutGame::SessionLocation() const {
    const GameParameters* s = Settings();
    // The location's number is the index into mLocations: with one entry, location 0 is found and
    // 1 gives null. Missing settings become -1 and also give null.
    const int location = s ? static_cast<int>(s->Location()) : -1;
    if (location < 0 || static_cast<size_t>(location) >= mLocations.size()) return nullptr;
    return &mLocations[static_cast<size_t>(location)];
}

const std::vector<WeatherConditions>& UIManager_OutGame::SessionChallengeConditions() const {
    // Static so that the empty list can be returned by reference and outlive the call.
    static const std::vector<WeatherConditions> cNone;
    const LocationSettings* location = SessionLocation();
    return location ? location->ChallengeConditions() : cNone;
}

void UIManager_OutGame::HandleChallengeSelected(ChallengeID challengeID) {
    if (GameParameters* s = Settings()) {
        s->SetGameMode(GameMode::ChallengeMode);
        s->SetChallengeID(challengeID);
        const std::vector<WeatherConditions>& conditions = SessionChallengeConditions();
        const int id = static_cast<int>(challengeID);
        // The challenge's number picks its conditions: in a list of five, IDs 0 to 4 get their own
        // wind, while 5 is logged and gets kt24. The wind is stored before the change of state
        // because entering the kite page reads it.
        if (id >= 0 && static_cast<size_t>(id) < conditions.size()) {
            s->SetWindSpeed(conditions[static_cast<size_t>(id)].windSpeed);
        } else {
            // The wind every session without fixed conditions falls back to.
            eng::log::Error("ui", "Challenge has no conditions set");
            s->SetWindSpeed(WindSpeed::kt24);
        }
    }
    // When ChallengeRequested calls this handler, ExitState removes the handler while the event is
    // still being raised, so the event has to allow removal during a raise.
    ChangeMenuState(OutGameMenuState::MenuKiteSelect);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::ChallengeModeBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuHome);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::ConditionsBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuHome);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::ConditionsNextRequested() {
    ChangeMenuState(OutGameMenuState::MenuKiteSelect);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::KiteSelectBackRequested() {
    const GameParameters* s = Settings();
    // The kite page is reached from two sides, and the stored mode tells which: ChallengeMode goes
    // back to the challenges; any other mode, or missing settings, goes to the conditions.
    ChangeMenuState(s && s->GameMode() == GameMode::ChallengeMode ? OutGameMenuState::MenuChallengeMode
                                                                  : OutGameMenuState::MenuConditions);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::KiteSelectContinueRequested() {
    ChangeMenuState(OutGameMenuState::MenuBoardSelect);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::HandleBoardSelected(int boardID) {
    if (GameParameters* s = Settings()) s->SetBoardID(boardID);
}

void UIManager_OutGame::BoardSelectBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuKiteSelect);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::BoardSelectContinueRequested() {
    PlaySound(UIFxType::ProceedButton);
    // The kite was stored by ExitState on leaving its page and the board by HandleBoardSelected,
    // so nothing is left to write before the event.
    PlayGameRequested.Raise();
}

void UIManager_OutGame::WatchReplaysBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuHome);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::HandleWatchReplayRequest(const ReplayDataHeader& header) {
    // The header is passed on by reference and not kept, so a listener that needs it after the
    // raise must copy it. The page stays open.
    PlayReplayRequested.Raise(header);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::HandleDeleteReplayRequest(const ReplayDataHeader& header) {
    // Just forwards the request: neither the recording nor the list on the page is changed here.
    DeleteReplayRequested.Raise(header);
    PlaySound(UIFxType::DeleteButton);
}

void UIManager_OutGame::PlayerProfileRequested() {
    // MenuProfile is the hub for statistics, achievements and preferences, whose back buttons lead
    // here and not to the home page.
    ChangeMenuState(OutGameMenuState::MenuProfile);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::ProfileBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuHome);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::LifetimeStatsRequested() {
    ChangeMenuState(OutGameMenuState::MenuStats);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::LifetimeStatsBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuProfile);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::PreferencesRequested() {
    ChangeMenuState(OutGameMenuState::MenuSettings_ControlSettings);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::Settings_ControlSettings_BackRequested() {
    ChangeMenuState(OutGameMenuState::MenuProfile);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::Settings_ControlSettings_ControlSettingsPressed() {
    // One step in a chain that is walked back a page at a time: control layouts, control settings,
    // preferences, profile, home.
    ChangeMenuState(OutGameMenuState::MenuControlSettings);
    PlaySound(UIFxType::BackButton);  // this forward button has always sounded like a back one
}

void UIManager_OutGame::AchievementsRequested() {
    ChangeMenuState(OutGameMenuState::MenuAchievements);
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_OutGame::AchievementsBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuProfile);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::ControlSettingsBackRequested() {
    ChangeMenuState(OutGameMenuState::MenuSettings_ControlSettings);
    PlaySound(UIFxType::BackButton);
}

void UIManager_OutGame::ControlSettingsLayoutsRequested() {
    ChangeMenuState(OutGameMenuState::MenuControlLayouts);
    PlaySound(UIFxType::ProceedButton);
}

// The editor's own Back has played its sound.
void UIManager_OutGame::Panel_ControlLayouts_ControlLayoutEnded() {
    // Entering MenuControlSettings opens that screen again and renews the two subscriptions
    // dropped when the editor was opened, so its back and layouts requests are heard once more.
    ChangeMenuState(OutGameMenuState::MenuControlSettings);
}
