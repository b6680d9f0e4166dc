#pragma once
// The one door to the player's controls, and the owner of the control record the riding simulation
// reads. For now the bar rests in neutral and the board gets no edging: the thumb bar, tilt input,
// edging widgets and trick selector fill it in behind these same operations.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/GameControlsData.h"

namespace eng {
class Material;
}

class GameControlsManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> pInGameMenuButton;  // touches on the pause button never skip a fly-in

    // The record, refreshed from the bar and board controllers at every read; always the same object.
    GameControlsData& GameControllerData();
    // The frame's input pass.
    void UpdateGameControls(bool forceNeutralBar);
    // The device's tilt (g, device axes), for the horizon roll of the follow camera.
    eng::Vector3 GetHorizonTilt() const;
    // A touch began this frame that is not on the pause button.
    bool NewTouchDetected() const;
    // Takes the device's current tilt as the board's centre when the board is edged by tilt.
    void CentreAccelerometer();
    eng::Vector3 AccelerometerCentre() const { return mAccelerometerCentre; }

    // Session and menu life cycle.
    void InitialiseGameControls(const std::string& touchBarModelFilePath,
                                eng::Material* touchBarModelMaterial);
    void CleanupGameControls();
    void InitialiseGameControls_FrontEnd();
    void CleanupGameControls_FrontEnd();
    void EnableGameControls() { mGameControlsEnabled = true; }
    void DisableGameControls() { mGameControlsEnabled = false; }
    bool GameControlsEnabled() const { return mGameControlsEnabled; }
    void OnPauseGame() {}
    void OnResumeGame();

    // Showing and hiding the on-screen controls.
    void ShowGameControls(bool forDemo);
    void HideGameControls();
    void ShowGameControlsAfterReplay();
    void HideGameControlsForReplay();
    bool GameControlsShowing() const { return mGameControlsShowing; }
    const std::string& TouchBarModelPath() const { return mTouchBarModelPath; }

private:
    GameControlsData mGameControlsData;  // the one record
    bool mGameControlsEnabled = true;    // player input is taken
    bool mGameControlsInDemo = false;    // the demonstration flag of the last show
    bool mGameControlsShowing = false;   // the controls are on screen
    bool mForcingNeutralBar = false;     // the last frame pass forced the bar to neutral
    std::string mTouchBarModelPath;      // the bar model the thumb bar shows this session
    eng::Vector3 mAccelerometerCentre;   // g, the board's neutral tilt
};
