#include "game/UI/InGame/UIManager_InGame.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/Core/CommonStrings.h"
#include "game/Core/Pallix.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Replay/Panel_Replay.h"
#include "game/Terrain/LocationSettings.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/Panel_InGameMenu.h"
#include "game/UI/InGame/Panel_InGameMenuContent.h"
#include "game/UI/Panel_FadeOutIn.h"

namespace {
void SetActive(eng::Component* c, bool active) {
    if (c) c->GetGameObject().SetActive(active);
}
}  // namespace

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

void UIManager_InGame::OnCreate() {
    if (pScreenFader) {
        pScreenFader->onCovered = [this] { FadeScreenOutComplete(); };
        pScreenFader->onCleared = [this] { FadeScreenInComplete(); };
    }
}

// ---------------------------------------------------------------- session

void UIManager_InGame::Initialise() {
    SetActive(pKiteCamPanel.Get(), true);
    SetActive(pBoardOSD.Get(), true);
    SetActive(pLocationPanel.Get(), true);
    SetActive(pJumpOSD.Get(), true);
}

void UIManager_InGame::Cleanup() {
    if (pKiteCamPanel) pKiteCamPanel->Hide(false);
    if (pLocationPanel) pLocationPanel->Hide(false);
    HideBoardOSDPanelImmediate();
    if (pJumpOSD) pJumpOSD->HideImmediate();
    SetActive(pKiteCamPanel.Get(), false);
    SetActive(pBoardOSD.Get(), false);
    SetActive(pLocationPanel.Get(), false);
    SetActive(pJumpOSD.Get(), false);
}

// ---------------------------------------------------------------- pause menu

Panel_InGameMenuContent* UIManager_InGame::PageFor(InGameMenuState state) const {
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

void UIManager_InGame::ChangeMenuState(InGameMenuState newState) {
    if (Panel_InGameMenuContent* page = PageFor(mState)) page->HidePanel();
    if (Panel_InGameMenuContent* page = PageFor(newState)) page->ShowPanel();
    mState = newState;
    mNextState = InGameMenuState::MenuNone;
}

void UIManager_InGame::StartInGameMenus(const SessionStats* sessionStats,
                                        const ChallengeDescriptor& challengeDescriptor,
                                        bool enableReplayRestartOptions) {
    Pallix* profile = Pallix::instance();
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
    if (settingsPage && mNextState != InGameMenuState::MenuNone) ChangeMenuState(mNextState);
}

void UIManager_InGame::EndInGameMenus() {
    ChangeMenuState(InGameMenuState::MenuNone);
    if (pInGameMenu) pInGameMenu->HidePanel();
}

// ---------------------------------------------------------------- heads-up display

void UIManager_InGame::ShowInGamePanels() {
    Pallix* profile = Pallix::instance();
    if (profile && profile->ActionCameraOn() && pKiteCamPanel) pKiteCamPanel->Show(true);
    ShowBoardOSDPanel();
}

void UIManager_InGame::HideInGamePanels() {
    Pallix* profile = Pallix::instance();
    if (profile && profile->ActionCameraOn() && pKiteCamPanel) pKiteCamPanel->Hide(true);
    HideBoardOSDPanel();
    if (pJumpOSD) pJumpOSD->Hide();
}

namespace {
bool BoardOSDAllowed() {
    Pallix* profile = Pallix::instance();
    return profile && (profile->BoardOSDOn() || profile->GameSettings()->GameMode() == GameMode::Tutorial);
}
}  // namespace

void UIManager_InGame::ShowBoardOSDPanel() {
    if (pBoardOSD && BoardOSDAllowed()) pBoardOSD->Show();
    mBoardTiltWouldShow = true;
}

void UIManager_InGame::ShowBoardOSDPanelImmediate() {
    if (pBoardOSD && BoardOSDAllowed()) pBoardOSD->ShowImmediate();
    mBoardTiltWouldShow = true;
}

void UIManager_InGame::HideBoardOSDPanel() {
    if (pBoardOSD) pBoardOSD->Hide();
    mBoardTiltWouldShow = false;
}

void UIManager_InGame::HideBoardOSDPanelImmediate() {
    if (pBoardOSD) pBoardOSD->HideImmediate();
    mBoardTiltWouldShow = false;
}

void UIManager_InGame::HideInGamePanelsForReplay() {
    HideBoardOSDPanelImmediate();
    if (pJumpOSD) pJumpOSD->HideImmediate();
}

void UIManager_InGame::ShowInGamePanelsAfterReplay() {
    ShowBoardOSDPanelImmediate();
}

void UIManager_InGame::ShowInGameMenuButtonImmediate() {
    if (pInGameMenuButton) pInGameMenuButton->SetActive(true);
}

void UIManager_InGame::HideInGameMenuButtonImmediate() {
    if (pInGameMenuButton) pInGameMenuButton->SetActive(false);
}

void UIManager_InGame::UpdateIngameOSD(const GameControlsData& /*gameControlsData*/, float groundSpeed,
                                       ActionState /*actionState*/, const JumpData* /*jumpData*/) {
    if (!pBoardOSDText) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f km/h", groundSpeed * 3.6f);  // m/s to km/h
    if (pBoardOSDText->Text() != text) pBoardOSDText->SetText(text);
}

void UIManager_InGame::ShowKiteCam() {
    if (pKiteCamPanel) pKiteCamPanel->Show(true);
}

void UIManager_InGame::HideKiteCam() {
    if (pKiteCamPanel) pKiteCamPanel->Hide(false);
}

void UIManager_InGame::ShowLocationPanel() {
    Pallix* profile = Pallix::instance();
    if (pLocationText && profile)
        pLocationText->SetText(LocationSettings::GetLocationPlaceString(profile->GameSettings()->Location()));
    if (pLocationPanel) pLocationPanel->Show(true);
}

void UIManager_InGame::HideLocationPanel() {
    if (pLocationPanel) pLocationPanel->Hide(true);
}

void UIManager_InGame::HideLocationPanelImmediate() {
    if (pLocationPanel) pLocationPanel->Hide(false);
}

void UIManager_InGame::ShowBoundaryWarning(bool show, bool immediate, BoundaryWarningType warningType) {
    if (!pBoundaryWarning) return;
    if (show && pBoundaryWarningText) pBoundaryWarningText->SetText(BoundaryWarningText(warningType));
    if (immediate) {
        if (show)
            pBoundaryWarning->ShowImmediate();
        else
            pBoundaryWarning->HideImmediate();
    } else {
        if (show)
            pBoundaryWarning->Show();
        else
            pBoundaryWarning->Hide();
    }
}

// ---------------------------------------------------------------- replay controls

void UIManager_InGame::ShowReplay(bool slideIn, float startReplayTime, float endReplayTime,
                                  bool showSaveButton) {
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

void UIManager_InGame::ReplaySaveFailed() {
    if (pReplayPanel) pReplayPanel->ReplaySaveFailed();
}

void UIManager_InGame::HideReplayControlsImmediate() {
    if (pReplayPanel) {
        pReplayPanel->Hide(pReplayPanel->pOffScreenPosition,
                           false);  // the panel's own hide clears its message
        pReplayPanel->GetGameObject().SetActive(false);
    }
}

bool UIManager_InGame::ReplayControlsShowing() const {
    return pReplayPanel && pReplayPanel->GetGameObject().IsActiveInHierarchy();
}

bool UIManager_InGame::SaveButtonShowing() const {
    const eng::GameObject* save = pReplayPanel ? pReplayPanel->pSaveReplayButton.Get() : nullptr;
    return ReplayControlsShowing() && save && save->IsActiveSelf();
}

// ---------------------------------------------------------------- full-screen fade

void UIManager_InGame::FadeScreenOutIn() {
    if (!pScreenFader) return;
    pScreenFader->GetGameObject().SetActive(true);
    pScreenFader->StartFade();
    mScreenFading = true;
}

void UIManager_InGame::FadeScreenOutComplete() {
    FadeOutComplete.Raise();
    eng::Application::ReclaimMemory();
}

void UIManager_InGame::FadeScreenInComplete() {
    mScreenFading = false;
    FadeInComplete.Raise();
    if (pScreenFader) pScreenFader->GetGameObject().SetActive(false);
}
