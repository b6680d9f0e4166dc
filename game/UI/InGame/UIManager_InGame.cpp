/*
 * Runs the ride's interface: the panels over the ride, the pause menu's pages, the replay controls
 * and the full-screen fade. The menu is a state machine: buttons on the settings pages leave a
 * request, RunInGameMenus turns it into a ChangeMenuState, and that swaps the pages and settles
 * what stays visible beneath. OnFrame places the jump read-out and moves the action camera's
 * picture out of the way, partly from values that other calls merely store. Separate flags record
 * whether the menu or another panel sent the picture aside, so each brings back what it moved.
 */
#include "game/UI/InGame/UIManager_InGame.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Replay/Panel_Replay.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameParameters.h"
#include "game/Types/JumpData.h"
#include "game/Types/JumpLoadEvents.h"
#include "game/Types/LessonEvents.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "game/UI/InGame/Panel_InGameMenu.h"
#include "game/UI/InGame/Panel_InGameMenuContent.h"
#include "game/UI/InGame/Panel_InGameSettingsWithControlSettings.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "game/UI/InGame/Panel_Location.h"
#include "game/UI/InGame/Panel_PopBar.h"
#include "game/UI/Panel_FadeOutIn.h"
#include "game/UI/SettingsOption.h"

namespace {
// A panel that isn't set is skipped. The whole object is switched, not just the component.
void SetActive(eng::Component* c, bool active) {
    if (c) c->GetGameObject().SetActive(active);
}
}  // namespace

void UIManager_InGame::PlaySound(UIFxType fx) const {
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->PlayUIFX(fx);
}

std::string UIManager_InGame::BoundaryWarningText(BoundaryWarningType type) {
    switch (type) {
        case BoundaryWarningType::WrongWay:
            return eng::Localization::Translate("InGame/BoundaryWarningWrongWay");
        case BoundaryWarningType::CompZone:
            return eng::Localization::Translate("InGame/BoundaryWarningCompZone");
        default:
            return eng::Localization::Translate("InGame/BoundaryWarning");
    }
}

void UIManager_InGame::OnEnable() {
    // The lesson replay's events drive the same handlers as real loading, so the pop bar behaves
    // alike in both. ControlLayoutEnded is missing here on purpose of its shorter life:
    // EnterMenuState adds it when the layout editor opens.
    JumpLoadEvents::LoadingForJump.Add(this, &UIManager_InGame::ShowPopBar);
    JumpLoadEvents::LoadingForJumpFinished.Add(this, &UIManager_InGame::HidePopBar);
    JumpLoadEvents::LoadingForJumpCancelled.Add(this, &UIManager_InGame::HidePopBarImmediate);
    LessonEvents::TutorialReplayShowPopBar.Add(this, &UIManager_InGame::ShowPopBar);
    LessonEvents::TutorialReplayHidePopBar.Add(this, &UIManager_InGame::HidePopBar);
    SettingsOption::UserSettingChanged.Add(this, &UIManager_InGame::HandleUserSettingChanged);
}

void UIManager_InGame::OnDisable() {
    JumpLoadEvents::LoadingForJump.Remove(this, &UIManager_InGame::ShowPopBar);
    JumpLoadEvents::LoadingForJumpFinished.Remove(this, &UIManager_InGame::HidePopBar);
    JumpLoadEvents::LoadingForJumpCancelled.Remove(this, &UIManager_InGame::HidePopBarImmediate);
    LessonEvents::TutorialReplayShowPopBar.Remove(this, &UIManager_InGame::ShowPopBar);
    LessonEvents::TutorialReplayHidePopBar.Remove(this, &UIManager_InGame::HidePopBar);
    SettingsOption::UserSettingChanged.Remove(this, &UIManager_InGame::HandleUserSettingChanged);
    // Leaving the layout editor removes this one. It is taken off here too for a manager disabled
    // with the editor still open, so the event keeps no handler on it.
    Panel_ControlLayouts::ControlLayoutEnded.Remove(this, &UIManager_InGame::HandleControlLayoutEnded);
}

// ---------------------------------------------------------------- session

void UIManager_InGame::Initialise() {
    // The jump read-out subscribes to its events when it is enabled, so it hears nothing of a jump
    // while its object is off.
    SetActive(pKiteCamPanel.Get(), true);
    SetActive(pBoardOSD.Get(), true);
    SetActive(pLocationPanel.Get(), true);
    SetActive(pPopBarPanel.Get(), true);
    SetActive(pJumpOSD.Get(), true);
}

void UIManager_InGame::Cleanup() {
    // Drops what the session had over the top middle, or the next one would place the read-out
    // under panels that have gone.
    KeepJumpOSDBelow(0.0f);
    KeepJumpOSDClearOf(nullptr);
    // With both flags down, neither a menu change nor OnFrame slides the picture back in after the
    // session.
    mKiteCamAsideForMenu = false;
    mTopBandTaken = mKiteCamAsideForPanels = false;
    // Hidden without a slide, since the objects are switched off below and would get no frames to
    // finish one.
    if (pKiteCamPanel) pKiteCamPanel->Hide(false);
    if (pLocationPanel) pLocationPanel->Hide(false);
    HideBoardOSDPanelImmediate();
    if (pJumpOSD) pJumpOSD->HideImmediate();
    SetActive(pKiteCamPanel.Get(), false);
    SetActive(pBoardOSD.Get(), false);
    SetActive(pLocationPanel.Get(), false);
    SetActive(pPopBarPanel.Get(), false);
    SetActive(pJumpOSD.Get(), false);
}

void UIManager_InGame::KeepJumpOSDBelow(float taken) {
    mTopMiddleTaken = taken;
    // OnFrame moves the read-out when its result differs from this value. That result is at least
    // 0, so -1 can't match it.
    mJumpOSDBelow = -1.0f;  // placed afresh on the next frame
}

void UIManager_InGame::KeepJumpOSDClearOf(QVACanvasGroup* panel) {
    mJumpOSDClearOf = panel;
}

// `foot` is how far down the read-out would reach with the other obstacles already counted, in
// canvas units. The result is the depth of the session panel's bottom edge below the top of the
// screen, or 0 when the panel is hidden, out of the way or can't be measured.
float UIManager_InGame::SessionPanelOverJumpOSD(float foot) const {
    const QVACanvasGroup* panel = mJumpOSDClearOf.Get();
    const eng::RectTransform* rect =
        panel && panel->IsShowing() && panel->GetGameObject().IsActiveInHierarchy()
            ? eng::RectTransform::Of(panel->GetGameObject())
            : nullptr;
    const eng::RectTransform* readout =
        rect && pJumpOSD ? eng::RectTransform::Of(pJumpOSD->GetGameObject()) : nullptr;
    const eng::RectTransform* canvas = readout ? readout->ParentRect() : nullptr;
    // The canvas is set only if the panel's and the read-out's rectangles are, so this test covers
    // the whole chain above. The height is checked because it is divided by next.
    if (!canvas || !(canvas->Height() > 0.0f)) return 0.0f;
    // The panel stands on a canvas of its own: both are compared on the screen.
    const eng::Rect screen = canvas->ScreenRect();
    // Pixels in one canvas unit: 1440 pixels over a 720 unit canvas give 2, so a panel whose
    // bottom edge lies 300 pixels below the top returns 150.
    const float perUnit = screen.height / canvas->Height();
    if (!(perUnit > 0.0f)) return 0.0f;
    const eng::Rect r = rect->ScreenRect();
    // The read-out is centred, so its column runs half its width to either side of the screen's
    // middle. A panel that just touches the column's edge doesn't count.
    const float middle = screen.x + 0.5f * screen.width, half = 0.5f * readout->SizeDelta().x * perUnit;
    const float top = screen.y + screen.height;
    // Lower down it is out of the read-out's way, and so it is beside its column.
    if ((top - (r.y + r.height)) / perUnit >= foot || r.x >= middle + half || r.x + r.width <= middle - half)
        return 0.0f;
    return (top - r.y) / perUnit;
}

// Gives the depth, in canvas units, of the lowest corner item that the read-out's right edge would
// run under, or 0 where it clears them.
float UIManager_InGame::TopRightTakenOverJumpOSD() const {
    const eng::RectTransform* readout =
        pJumpOSD ? eng::RectTransform::Of(pJumpOSD->GetGameObject()) : nullptr;
    const eng::RectTransform* canvas = readout ? readout->ParentRect() : nullptr;
    if (!canvas) return 0.0f;
    // Asked every frame: the canvas's width and the button's place are read once, as each read
    // walks up to the canvas.
    const float width = canvas->Width();
    // The read-out hangs from the top middle; on a narrow screen it reaches the corner's pause
    // button and the picture beside it.
    const float right = 0.5f * width + 0.5f * readout->SizeDelta().x;
    float taken = 0.0f;
    if (const eng::RectTransform* button = pInGameMenuButton && pInGameMenuButton->IsActiveSelf()
                                               ? eng::RectTransform::Of(*pInGameMenuButton)
                                               : nullptr) {
        // Offsets count from the top-right corner, with left and down negative. On a canvas 400
        // wide, a 96 unit button at (-20, -20) begins at 284; a read-out 300 wide ends at 350, so
        // the button counts and takes 96 + 20 = 116.
        const eng::Vector2 place = button->AnchoredPosition();
        if (right > width + place.x - button->SizeDelta().x)
            taken = std::max(taken, button->SizeDelta().y - place.y);
    }
    const QVASlidePanel* picture = pKiteCamPanel.Get();
    const eng::RectTransform* frame =
        picture && picture->onShow() ? eng::RectTransform::Of(picture->GetGameObject()) : nullptr;
    // The same test with the picture's pivot counted in. It uses the slid-in place, not the
    // current one, so the answer doesn't shift with the picture's movement.
    if (frame && right > width + picture->pOnScreenPosition.x - frame->SizeDelta().x * frame->Pivot().x)
        taken = std::max(taken, frame->SizeDelta().y * frame->Pivot().y - picture->pOnScreenPosition.y);
    return taken;
}

// ---------------------------------------------------------------- pause menu

Panel_InGameMenuContent* UIManager_InGame::PageFor(InGameMenuState state) const {
    // Only the pause pages have a content panel. The other states give null, so callers test the
    // result.
    switch (state) {
        case InGameMenuState::MenuPause_Challenge:
            return pInGameMenuContent_Challenge.Get();
        case InGameMenuState::MenuPause_Freeride:
            return pInGameMenuContent_Freeride.Get();
        case InGameMenuState::MenuPause_Tutorial:
            return pInGameMenuContent_KiteSchool.Get();
        default:
            return nullptr;
    }
}

void UIManager_InGame::EnterMenuState(InGameMenuState state) {
    switch (state) {
        case InGameMenuState::MenuPause_Challenge:
        case InGameMenuState::MenuPause_Freeride:
        case InGameMenuState::MenuPause_Tutorial:
            if (Panel_InGameMenuContent* page = PageFor(state)) page->ShowPanel();
            break;
        case InGameMenuState::MenuSettings:
            if (pSettingsPanel_ControlSettings) pSettingsPanel_ControlSettings->ShowPanel();
            break;
        case InGameMenuState::MenuControlSettings:
            if (pControlSettings) pControlSettings->ShowPanel(false);
            // This page stands without the menu's title; ExitMenuState puts the title back.
            if (pInGameMenu) pInGameMenu->HideTitle();
            break;
        case InGameMenuState::MenuControlLayout:
            // Listened to only while the editor is open; ExitMenuState takes the handler off
            // again.
            Panel_ControlLayouts::ControlLayoutEnded.Add(this, &UIManager_InGame::HandleControlLayoutEnded);
            // The whole menu frame makes way for the editor and returns when the state is left.
            if (pInGameMenu) pInGameMenu->HidePanel();
            if (pControlLayouts) pControlLayouts->ShowPanel(false);
            break;
        case InGameMenuState::MenuNone:
            break;
    }
}

void UIManager_InGame::ExitMenuState(InGameMenuState state) {
    switch (state) {
        case InGameMenuState::MenuPause_Challenge:
        case InGameMenuState::MenuPause_Freeride:
        case InGameMenuState::MenuPause_Tutorial:
            if (Panel_InGameMenuContent* page = PageFor(state)) page->HidePanel();
            break;
        case InGameMenuState::MenuSettings:
            // The qualified name calls the base class's hide directly, past any override.
            if (pSettingsPanel_ControlSettings) pSettingsPanel_ControlSettings->Panel_Settings::HidePanel();
            break;
        case InGameMenuState::MenuControlSettings:
            if (pControlSettings) pControlSettings->HidePanel(false);
            if (pInGameMenu) pInGameMenu->ShowTitle();
            break;
        case InGameMenuState::MenuControlLayout:
            if (pControlLayouts) pControlLayouts->HidePanel(false);
            if (pInGameMenu) pInGameMenu->ShowPanel();
            Panel_ControlLayouts::ControlLayoutEnded.Remove(this,
                                                            &UIManager_InGame::HandleControlLayoutEnded);
            break;
        case InGameMenuState::MenuNone:
            break;
    }
}

// The old page leaves before the new one enters, because both steps may touch the menu's frame:
// going from the layout editor to the control settings, the exit shows the frame and the entry
// then hides its title. Entering the current state again hides its page and shows it afresh.
void UIManager_InGame::ChangeMenuState(InGameMenuState newState) {
    ExitMenuState(mState);
    EnterMenuState(newState);
    mState = newState;
    // The request is spent. Left standing, a Done request would throw the player out of the
    // settings the next time they opened.
    mNextState = InGameMenuState::MenuNone;
    KeepKiteCamClearOfMenu(newState);
    HideRideUnderMenu(newState);
}

bool UIManager_InGame::KiteCamMeetsTitles() const {
    // Half the width of the longest pause title at full size ("KITE SCHOOL" at 52) and a margin.
    constexpr float cTitleHalfWidth = 190.0f;  // canvas units
    const eng::RectTransform* picture =
        pKiteCamPanel ? eng::RectTransform::Of(pKiteCamPanel->GetGameObject()) : nullptr;
    const eng::RectTransform* canvas = picture ? picture->ParentRect() : nullptr;
    if (!canvas) return false;
    // Hung from the top-right corner by its pivot: its left edge, from the canvas's middle.
    const float left = 0.5f * canvas->Width() + pKiteCamPanel->pOnScreenPosition.x -
                       picture->SizeDelta().x * picture->Pivot().x;
    // On a canvas 960 wide, a picture 320 wide hung by its right edge at -20 has its left edge 480
    // - 20 - 320 = 140 from the middle and meets the titles. On one 1280 wide the distance is 300
    // and it clears them.
    return left < cTitleHalfWidth;
}

// True while a refused save's box is up and would overlap the picture in its slid-in place.
bool UIManager_InGame::RefusalMeetsKiteCam() const {
    const eng::RectTransform* box = pReplayPanel ? pReplayPanel->ShownRefusal() : nullptr;
    const QVASlidePanel* picture = pKiteCamPanel.Get();
    const eng::RectTransform* frame = picture ? eng::RectTransform::Of(picture->GetGameObject()) : nullptr;
    const eng::RectTransform* canvas = frame ? frame->ParentRect() : nullptr;
    if (!box || !canvas || canvas->Height() <= 0.0f) return false;
    // The picture slid in, hung from the top-right corner by its pivot, in the canvas's pixels: out
    // or sliding, it is judged where it would stand.
    const eng::Rect screen = canvas->ScreenRect();
    // The box reports its rectangle in screen pixels, so the picture's is brought from canvas
    // units to pixels before the two are compared.
    const float scale = screen.height / canvas->Height();
    const eng::Vector2 size = frame->SizeDelta(), pivot = frame->Pivot();
    // Judged by its current place, the picture would clear the box as soon as it was sent off,
    // come back, and be sent off again.
    const float right = canvas->Width() + picture->pOnScreenPosition.x + size.x * (1.0f - pivot.x);
    const float top = canvas->Height() + picture->pOnScreenPosition.y + size.y * (1.0f - pivot.y);
    const eng::Rect shown{screen.x + (right - size.x) * scale, screen.y + (top - size.y) * scale,
                          size.x * scale, size.y * scale};
    return box->ScreenRect().Overlaps(shown);
}

void UIManager_InGame::KeepKiteCamClearOfMenu(InGameMenuState state) {
    QVASlidePanel* picture = pKiteCamPanel.Get();
    if (!picture) return;
    // The settings pages' panels and the layout editor's hint and buttons reach the top right at
    // every shape; the pause pages' buttons stand in the middle, under a title the picture may meet.
    const bool settingsPage = state == InGameMenuState::MenuSettings ||
                              state == InGameMenuState::MenuControlSettings ||
                              state == InGameMenuState::MenuControlLayout;
    const bool aside = state != InGameMenuState::MenuNone && (settingsPage || KiteCamMeetsTitles());
    // The flag goes up only when this call sends the picture off, so a picture that wasn't on show
    // isn't brought in when the menu closes. Going from one crowded page to the next keeps the
    // flag up.
    if (aside && picture->onShow()) {
        picture->Hide(true);
        mKiteCamAsideForMenu = true;
    } else if (!aside && mKiteCamAsideForMenu) {
        // Slid off, it switched itself off: the show switches it on again.
        mKiteCamAsideForMenu = false;
        // The setting is read again on the way back, as it may have changed while the picture was
        // aside.
        Pallix* profile = Pallix::instance();
        if (profile && profile->ActionCameraOn()) picture->Show(true);
    }
}

namespace {
void HideLayer(eng::CanvasGroup* layer, bool hidden) {
    if (!layer) return;
    // Transparency alone would leave the hidden buttons taking touches meant for the menu, so
    // input is switched along with it.
    layer->SetAlpha(hidden ? 0.0f : 1.0f);
    layer->SetInteractable(!hidden);
    layer->SetBlocksRaycasts(!hidden);
}
}  // namespace

void UIManager_InGame::HideRideUnderMenu(InGameMenuState state) {
    // Hidden, not switched off: each panel keeps its state and its timers for the ride's return, and
    // one sliding in or out is hidden at once.
    const bool paused = state != InGameMenuState::MenuNone;
    // The layout editor works on the game controls, so they stay visible there while the heads-up
    // layer is hidden.
    const bool controlsHidden = paused && state != InGameMenuState::MenuControlLayout;
    HideLayer(pHeadsUpLayer.Get(), paused);
    HideLayer(pGameControlsGroup.Get(), controlsHidden);
    // The bar camera's picture follows the controls and so stays with them in the layout editor.
    if (GameControlsManager* controls = pGameControls.Get()) controls->HideBarCameraPicture(controlsHidden);
}

void UIManager_InGame::HandleControlLayoutEnded() {
    // Only a request: changing the state here would remove this handler from ControlLayoutEnded
    // while that event is still being raised.
    mNextState = InGameMenuState::MenuControlSettings;
}

void UIManager_InGame::SettingsButtonPressed() {
    // Taken before the change, while mState is still the page to return to. The control settings
    // and the layout editor leave it alone, so Done leads back to that page after a visit to
    // either.
    mPreviousSettingsState = mState;
    PlaySound(UIFxType::ProceedButton);
    // Changed at once, unlike the buttons below: RunInGameMenus carries out requests only from a
    // settings page, and the player is still on a pause page.
    ChangeMenuState(InGameMenuState::MenuSettings);
}

void UIManager_InGame::SettingsDonePressed() {
    // Left as a request; the page stays until RunInGameMenus next runs.
    mNextState = mPreviousSettingsState;
    PlaySound(UIFxType::BackButton);
}

void UIManager_InGame::SettingsControlOptionsButtonPressed() {
    mNextState = InGameMenuState::MenuControlSettings;
    PlaySound(UIFxType::ProceedButton);
}

void UIManager_InGame::ControlSettingsBackPressed() {
    mNextState = InGameMenuState::MenuSettings;
    PlaySound(UIFxType::BackButton);
}

void UIManager_InGame::ControlSettingsLayoutPressed() {
    mNextState = InGameMenuState::MenuControlLayout;
    PlaySound(UIFxType::ProceedButton);
}

// True means a settings page has used the key. On a pause page or with no menu open it is false,
// and the key is left to the caller.
bool UIManager_InGame::BackKeyPressed() {
    switch (mState) {
        case InGameMenuState::MenuSettings:
            SettingsDonePressed();
            return true;
        case InGameMenuState::MenuControlSettings:
            ControlSettingsBackPressed();
            return true;
        case InGameMenuState::MenuControlLayout:
            // The state doesn't change here; that waits for ControlLayoutEnded.
            if (pControlLayouts) pControlLayouts->BackButtonPressed();
            return true;
        default:
            return false;
    }
}

void UIManager_InGame::StartInGameMenus(const SessionStats* sessionStats,
                                        const ChallengeDescriptor& challengeDescriptor,
                                        bool enableReplayRestartOptions) {
    // A pause can fall in the middle of loading a jump, so the bar goes at once rather than after
    // its delay.
    HidePopBarImmediate();
    Pallix* profile = Pallix::instance();
    // Without a profile the mode is None and lands in the default case, so the cases below can use
    // the profile unchecked.
    const GameMode mode = profile ? profile->GameSettings()->GameMode() : GameMode::None;
    std::string title;
    InGameMenuState state = InGameMenuState::MenuNone;
    switch (mode) {
        case GameMode::Tutorial:
            title = CommonStrings::StringForTutorialType(profile->GameSettings()->Tutorial());
            state = InGameMenuState::MenuPause_Tutorial;
            break;
        case GameMode::Freeride:
            title = CommonStrings::StringForFreeride();
            state = InGameMenuState::MenuPause_Freeride;
            break;
        case GameMode::ChallengeMode:
            // The title follows the descriptor handed in, while the choice of page follows the
            // profile's mode.
            title = CommonStrings::StringForChallengeType(challengeDescriptor.challengeType);
            state = InGameMenuState::MenuPause_Challenge;
            break;
        default:
            eng::log::Error("ui", "Game mode has NO ingame menu to show");
            if (pInGameMenu) {
                pInGameMenu->SetTitle("GAME PAUSED");
                pInGameMenu->ShowPanel();
            }
            return;
    }
    // The page gets its content first, because ChangeMenuState shows it.
    if (Panel_InGameMenuContent* page = PageFor(state))
        page->SetPanelContent(title, sessionStats, challengeDescriptor, enableReplayRestartOptions);
    ChangeMenuState(state);
    if (pInGameMenu) {
        pInGameMenu->SetTitle(title);
        pInGameMenu->ShowPanel();
    }
}

void UIManager_InGame::RunInGameMenus() {
    const bool settingsPage = mState == InGameMenuState::MenuSettings ||
                              mState == InGameMenuState::MenuControlSettings ||
                              mState == InGameMenuState::MenuControlLayout;
    // MenuNone stands for no request, so this path can't close the menu; EndInGameMenus does that.
    // At most one change is made per call.
    if (settingsPage && mNextState != InGameMenuState::MenuNone) ChangeMenuState(mNextState);
}

void UIManager_InGame::EndInGameMenus() {
    // The frame is hidden after the state change, since leaving the layout editor shows the frame
    // again on its way out.
    ChangeMenuState(InGameMenuState::MenuNone);
    if (pInGameMenu) pInGameMenu->HidePanel();
}

void UIManager_InGame::OnPauseGame() {
    if (pJumpOSD) pJumpOSD->OnPauseGame();
}

void UIManager_InGame::OnResumeGame() {
    if (pJumpOSD) pJumpOSD->OnResumeGame();
}

// ---------------------------------------------------------------- heads-up display

void UIManager_InGame::ShowInGamePanels() {
    Pallix* profile = Pallix::instance();
    // The picture needs the player's setting, while the board read-out's own condition is tested
    // in ShowBoardOSDPanel.
    if (profile && profile->ActionCameraOn() && pKiteCamPanel) pKiteCamPanel->Show(true);
    ShowBoardOSDPanel();
}

void UIManager_InGame::HideInGamePanels() {
    mKiteCamAsideForMenu = mKiteCamAsideForPanels = false;  // meant to go: nothing brings it back
    Pallix* profile = Pallix::instance();
    if (profile && profile->ActionCameraOn() && pKiteCamPanel) pKiteCamPanel->Hide(true);
    HideBoardOSDPanel();
    if (pJumpOSD) pJumpOSD->HidePanel();
}

namespace {
bool BoardOSDAllowed() {
    Pallix* profile = Pallix::instance();
    return profile && (profile->BoardOSDOn() || profile->GameSettings()->GameMode() == GameMode::Tutorial);
}
}  // namespace

void UIManager_InGame::ShowBoardOSDPanel() {
    if (pBoardOSD && BoardOSDAllowed()) pBoardOSD->Show();
    // Set even when the setting keeps the read-out away: HandleUserSettingChanged needs it to know
    // that the read-out belongs on screen if the player turns the setting on.
    mBoardTiltWouldShow = true;
}

void UIManager_InGame::ShowBoardOSDPanelImmediate() {
    if (pBoardOSD && BoardOSDAllowed()) pBoardOSD->ShowImmediate();
    mBoardTiltWouldShow = true;
}

void UIManager_InGame::HideBoardOSDPanel() {
    if (pBoardOSD) pBoardOSD->Hide();
    // Lowered so that a later change of the setting doesn't bring up a read-out the game has put
    // away.
    mBoardTiltWouldShow = false;
}

void UIManager_InGame::HideBoardOSDPanelImmediate() {
    if (pBoardOSD) pBoardOSD->HideImmediate();
    mBoardTiltWouldShow = false;
}

// Pairs with ShowInGamePanelsAfterReplay. The jump read-out remembers in its hide whether it was
// up and comes back only then, while the board read-out's return depends on the setting or a
// lesson.
void UIManager_InGame::HideInGamePanelsForReplay() {
    HideBoardOSDPanelImmediate();
    if (pJumpOSD) pJumpOSD->HideImmediate();
}

void UIManager_InGame::ShowInGamePanelsAfterReplay() {
    ShowBoardOSDPanelImmediate();
    if (pJumpOSD) pJumpOSD->ShowImmediate();
}

void UIManager_InGame::ShowInGameMenuButtonImmediate() {
    if (pInGameMenuButton) pInGameMenuButton->SetActive(true);
}

void UIManager_InGame::HideInGameMenuButtonImmediate() {
    if (pInGameMenuButton) pInGameMenuButton->SetActive(false);
}

bool UIManager_InGame::InGameMenuButtonShowing() const {
    // Asks the whole hierarchy: a button switched on beneath an inactive parent doesn't count as
    // showing.
    return pInGameMenuButton && pInGameMenuButton->IsActiveInHierarchy();
}

void UIManager_InGame::UpdateIngameOSD(const GameControlsData& gameControlsData, float groundSpeed,
                                       ActionState actionState, const JumpData* jumpData) {
    if (pBoardOSD) pBoardOSD->UpdateBoardOSD(gameControlsData.BoardEdgeForce(), groundSpeed);
    // Callers should pass the jump data in a wipeout, crash or reset too. Without it the read-out
    // isn't told of the state, and so isn't hidden by it.
    if (jumpData && pJumpOSD)
        pJumpOSD->UpdateJumpOSD(actionState, jumpData->MaxHeight(), jumpData->TimeInAir());
}

void UIManager_InGame::ShowPopBar(float popScore, bool /*withinBoundary*/) {
    // The score is used directly as the bar's fill, from 0 to 1.
    if (pPopBarPanel) pPopBarPanel->UpdatePanel(popScore);
}

void UIManager_InGame::HidePopBar() {
    // A finished load leaves the bar up for its short delay; a cancelled one takes it down at once
    // through HidePopBarImmediate.
    if (pPopBarPanel) pPopBarPanel->HidePanelDelayed();
}

void UIManager_InGame::HidePopBarImmediate() {
    if (pPopBarPanel) pPopBarPanel->HidePanel();
}

void UIManager_InGame::HandleUserSettingChanged(UserSetting theSetting, bool isOn, bool fromOutGame) {
    // A change flagged as fromOutGame needs no action here, as ShowBoardOSDPanel reads the setting
    // when it is called.
    if (theSetting != UserSetting::BoardOSD || fromOutGame) return;
    Pallix* profile = Pallix::instance();
    // In a lesson the read-out always shows.
    if (!profile || profile->GameSettings()->GameMode() == GameMode::Tutorial || !pBoardOSD) return;
    if (!isOn && pBoardOSD->IsShowing()) {
        pBoardOSD->HideImmediate();  // the would-show flag stays, so turning it on brings it back
    } else if (!pBoardOSD->IsShowing() && mBoardTiltWouldShow) {
        pBoardOSD->ShowImmediate();
    }
}

void UIManager_InGame::ShowKiteCam() {
    // The player's setting isn't asked here, unlike in ShowInGamePanels. OnFrame still sends the
    // picture off if something stands in its place.
    if (pKiteCamPanel) pKiteCamPanel->Show(true);
}

void UIManager_InGame::HideKiteCam() {
    // Lowering the flags makes the hide final; a raised one would let the menu's closing or
    // OnFrame slide the picture back in.
    mKiteCamAsideForMenu = mKiteCamAsideForPanels = false;
    if (pKiteCamPanel) pKiteCamPanel->Hide(false);
}

void UIManager_InGame::ShowLocationPanel() {
    Pallix* profile = Pallix::instance();
    // The location is read from the game settings at each show, so the names match the settings at
    // that moment.
    if (pLocationPanel && profile) pLocationPanel->Show(profile->GameSettings()->Location());
}

void UIManager_InGame::HideLocationPanel() {
    if (pLocationPanel) pLocationPanel->Hide(true);
}

void UIManager_InGame::HideLocationPanelImmediate() {
    if (pLocationPanel) pLocationPanel->Hide(false);
}

void UIManager_InGame::ShowBoundaryWarning(bool show, bool immediate, BoundaryWarningType warningType) {
    if (!pBoundaryWarning) return;
    if (immediate) {
        if (show)
            pBoundaryWarning->ShowImmediate(warningType);
        else
            pBoundaryWarning->HideImmediate();
    } else {
        if (show)
            pBoundaryWarning->Show(warningType);
        else
            pBoundaryWarning->Hide();
    }
}

// ---------------------------------------------------------------- replay controls

void UIManager_InGame::ShowReplay(bool slideIn, float startReplayTime, float endReplayTime,
                                  bool showSaveButton) {
    // The mode comes from the profile; the gameMode passed to the two calls that follow isn't
    // used.
    Pallix* profile = Pallix::instance();
    const GameMode mode = profile ? profile->GameSettings()->GameMode() : GameMode::None;
    if (pReplayPanel) pReplayPanel->Show(mode, slideIn, startReplayTime, endReplayTime, showSaveButton);
}

void UIManager_InGame::ShowReplayControls(GameMode /*gameMode*/, float startReplayTime, float endReplayTime,
                                          bool showSaveButton) {
    ShowReplay(true, startReplayTime, endReplayTime, showSaveButton);
}

void UIManager_InGame::ShowReplayControlsImmediate(GameMode /*gameMode*/, float startReplayTime,
                                                   float endReplayTime, bool showSaveButton) {
    ShowReplay(false, startReplayTime, endReplayTime, showSaveButton);
}

void UIManager_InGame::UpdateReplayControls(ReplayStatus replayState, float currentReplayTime) {
    if (pReplayPanel) pReplayPanel->UpdateReplayControls(replayState, currentReplayTime);
}

void UIManager_InGame::ReplaySaved() {
    if (pReplayPanel) pReplayPanel->ReplaySaved();
}

void UIManager_InGame::ReplaySaveFailed(ReplaySaveOutcome why) {
    if (pReplayPanel) pReplayPanel->ReplaySaveFailed(why);
}

void UIManager_InGame::HideReplayControlsImmediate() {
    if (pReplayPanel) {
        pReplayPanel->Hide(pReplayPanel->pOffScreenPosition,
                           false);  // the panel's own hide clears its message
        // ReplayControlsShowing goes by the object's active state, so the hide alone wouldn't make
        // it answer false.
        pReplayPanel->GetGameObject().SetActive(false);
    }
}

bool UIManager_InGame::ReplayControlsShowing() const {
    return pReplayPanel && pReplayPanel->GetGameObject().IsActiveInHierarchy();
}

bool UIManager_InGame::SaveButtonShowing() const {
    const eng::GameObject* save = pReplayPanel ? pReplayPanel->pSaveReplayButton.Get() : nullptr;
    // The button's own switch says nothing of its parents, so the panel must be showing as well.
    return ReplayControlsShowing() && save && save->IsActiveSelf();
}

// ---------------------------------------------------------------- full-screen fade

void UIManager_InGame::FadeScreenOutIn() {
    // Stays up until FadeScreenInComplete, whether the fader or the fallback in OnFrame reports
    // the end.
    mScreenFading = true;
    if (pScreenFader) {
        // Bound at each start, so a fader handed in after this manager was created reports too.
        pScreenFader->onCovered = [this] { FadeScreenOutComplete(); };
        pScreenFader->onCleared = [this] { FadeScreenInComplete(); };
        // On before the start, and off again if the start fails, so a fader that can't run isn't
        // left active.
        pScreenFader->GetGameObject().SetActive(true);
        if (pScreenFader->StartFade()) return;
        pScreenFader->GetGameObject().SetActive(false);
    }
    // Whoever waits for the cover (a reset, a skip) must not wait for ever: report it uncovered,
    // covered in the next frame and clear in the one after.
    eng::log::Error("ui", "Screen fader missing or without its image; the fade completes uncovered");
    // OnFrame counts this down: 2 reports the cover, 1 reports the clearing, 0 is idle. Nothing is
    // reported inside this call, so a caller can still set itself up after starting the fade.
    mFallbackFadeStage = 2;
}

void UIManager_InGame::KeepKiteCamClearOfTopBand(bool taken) {
    // Merely noted; OnFrame moves the picture.
    mTopBandTaken = taken;
}

void UIManager_InGame::OnFrame() {
    // The jump read-out comes in under whatever hangs over the top middle, and under the session's
    // panel where that stands in its way.
    if (Panel_JumpOSD* readout = pJumpOSD.Get()) {
        // The deeper obstacle wins: 60 taken by the session and 116 by the corner give 116.
        float below = std::max(mTopMiddleTaken, TopRightTakenOverJumpOSD());
        // The session's panel is tested against the place found so far. With 116 taken and a
        // read-out 80 high, the foot is at 116 + 10 + 80 = 206; a panel from 100 to 180 is in the
        // way and raises the value to 180, one that starts at 250 is not.
        below = std::max(below, SessionPanelOverJumpOSD(readout->FootBelowTop(below)));
        // The read-out is moved only on a change, though the obstacles are measured every frame.
        if (below != mJumpOSDBelow) {
            mJumpOSDBelow = below;
            readout->KeepBelow(below);
        }
    }
    // Whatever showed the picture, it stays out while a challenge's widgets take the top band or a
    // refused save's box would cover it, sent back as it slides in, and comes back after when the
    // player has it on, once no page of the pause is open. Slid off, it switched itself off: the
    // show switches it on again.
    if (QVASlidePanel* picture = pKiteCamPanel.Get()) {
        const bool taken = mTopBandTaken || RefusalMeetsKiteCam();
        // Tested each frame, so a picture shown by another call while the place is taken is caught
        // too. The flag records that it was sent off here and is owed a return.
        if (taken && picture->showing()) {
            picture->Hide(true);
            mKiteCamAsideForPanels = true;
        } else if (!taken && mKiteCamAsideForPanels && mState == InGameMenuState::MenuNone) {
            mKiteCamAsideForPanels = false;
            Pallix* profile = Pallix::instance();
            if (profile && profile->ActionCameraOn()) picture->Show(true);
        }
    }
    if (mFallbackFadeStage == 2) {
        // Lowered before the report, so a listener that starts another fade can set it to 2
        // without having it overwritten. The else keeps the cover and the clearing in separate
        // frames.
        mFallbackFadeStage = 1;
        FadeScreenOutComplete();
    } else if (mFallbackFadeStage == 1) {
        mFallbackFadeStage = 0;
        FadeScreenInComplete();
    }
}

void UIManager_InGame::FadeScreenOutComplete() {
    // The listeners run first, so what they let go of can be reclaimed straight after, normally
    // while the screen is still covered.
    FadeOutComplete.Raise();
    eng::Application::ReclaimMemory();
}

void UIManager_InGame::FadeScreenInComplete() {
    // Lowered before the event, so a listener that asks finds the fade over.
    mScreenFading = false;
    FadeInComplete.Raise();
    if (pScreenFader) pScreenFader->GetGameObject().SetActive(false);
}
