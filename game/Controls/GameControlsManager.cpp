#include "game/Controls/GameControlsManager.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/ControlParameters.h"
#include "game/Core/Pallix.h"

GameControlsData& GameControlsManager::GameControllerData() {
    // Bar centred and at rest, no edging; forced while the controls are off or the caller forced it.
    mGameControlsData.UpdateGameControlsData(0.0f, true, false, mForcingNeutralBar || !mGameControlsEnabled,
                                             0.0f);
    return mGameControlsData;
}

void GameControlsManager::UpdateGameControls(bool forceNeutralBar) {
    mForcingNeutralBar = forceNeutralBar;
}

eng::Vector3 GameControlsManager::GetHorizonTilt() const {
    return eng::Input::Acceleration();
}

bool GameControlsManager::NewTouchDetected() const {
    eng::RectTransform* button = pInGameMenuButton && pInGameMenuButton->IsActiveInHierarchy()
                                     ? eng::RectTransform::Of(*pInGameMenuButton)
                                     : nullptr;
    for (const eng::Touch& t : eng::Input::Touches()) {
        if (t.phase != eng::TouchPhase::Began) continue;
        if (button && button->ContainsScreenPoint(t.position)) continue;
        return true;
    }
    return false;
}

void GameControlsManager::CentreAccelerometer() {
    Pallix* profile = Pallix::instance();
    if (profile && profile->ControlSettings().boardControlSetting() ==
                       CustomUserSetting_Options::BoardControl_Accelerometer)
        mAccelerometerCentre = eng::Input::Acceleration();
}

void GameControlsManager::InitialiseGameControls(const std::string& touchBarModelFilePath,
                                                 eng::Material* /*touchBarModelMaterial*/) {
    mTouchBarModelPath = touchBarModelFilePath;
    mGameControlsEnabled = false;  // the game flow, lesson or challenge enables them for the ride
}

void GameControlsManager::CleanupGameControls() {
    HideGameControls();
    mTouchBarModelPath.clear();
    EnableGameControls();
}

void GameControlsManager::InitialiseGameControls_FrontEnd() {}

void GameControlsManager::CleanupGameControls_FrontEnd() {}

void GameControlsManager::OnResumeGame() {
    mForcingNeutralBar = false;
}

void GameControlsManager::ShowGameControls(bool forDemo) {
    mGameControlsInDemo = forDemo;
    mGameControlsShowing = true;
}

void GameControlsManager::HideGameControls() {
    mGameControlsShowing = false;
}

void GameControlsManager::ShowGameControlsAfterReplay() {
    mGameControlsShowing = true;
}

void GameControlsManager::HideGameControlsForReplay() {
    mGameControlsShowing = false;
}
