#pragma once
// The one door to the player's controls, and the owner of the control record the riding simulation
// reads. It sits on the "GameControlsManager" object beside the tilt and touch input, the bar
// controller and the board controller, and runs them once per frame; it also drives the thumb bar's
// camera and the trick fan.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/ControlLayoutPosition.h"
#include "game/Types/CustomUserSetting.h"
#include "game/Types/GameControlsData.h"

namespace eng {
class Material;
class RectTransform;
}  // namespace eng

class AccelerometerDisplay;
class AccelerometerDisplayLocators;
class BarController;
class BoardController;
class ControlParameters;
class GameParameters;
class InputData_Replay;
class InputManager;
class Panel_BoardEdging;
class Panel_TrickSelection;
class RideKeyHint;
class TouchBarCamera;
enum class TrickSelectionButton : int32_t;

class GameControlsManager : public eng::Component {
public:
    eng::Ref<TouchBarCamera> pTouchBarCamera;             // draws the thumb bar; on only while wanted
    eng::Ref<Panel_TrickSelection> pTrickSelectionPanel;  // the fan, in the in-game interface
    std::string pFrontEndTouchBar_ModelPath;              // the bar the menus' layout editor shows
    eng::Material* pFrontEndTouchBar_Material = nullptr;
    std::string pAccelerometerDisplayPrefab;  // template of the lessons' tilt display; none: no display
    eng::Ref<AccelerometerDisplayLocators> pAccelerometerDisplayUILocators;  // its four screen spots
    eng::Ref<RideKeyHint> pRideKeyHint;     // the keys named once as each session's ride begins
    float pScreenHeightInchesMin = 2.0f;    // inches; at or below, the widgets are at full size
    float pScreenHeightInchesMax = 6.0f;    // inches; above, at their smallest
    float pScaleForMaxScreenHeight = 0.6f;  // widget scale on a tall screen
    float pScaleForMinScreenHeight = 1.0f;  // widget scale on a small screen
    // Canvas units across and up from a bottom corner that the board's speed box takes on an upright
    // screen, where it stands in the corner away from the fan; zero: none.
    eng::Vector2 pUprightSpeedBoxReach;
    static constexpr float cUnknownScreenHeightInches = 2.25f;  // a phone's, when the screen reports no dpi

    // The record the ride reads: made from the bar and board controllers once a frame pass, as their
    // update (live or from a recording) ends, and as they are prepared, enabled or disabled; always
    // the same object.
    const GameControlsData& GameControllerData() const { return mGameControlsData; }
    // The frame's input pass, the bar held at centre when `barHeldNeutral`: the caller's decision for
    // the frame, the controls being off included (the ride's pass makes it).
    void UpdateGameControls(bool barHeldNeutral);
    // The filtered, unscaled tilt (g, device axes), for the horizon roll of the follow camera.
    eng::Vector3 GetHorizonTilt() const;
    // The horizon roll the player chose for the follow camera; Off unless the kite is steered by tilt.
    HorizonTilt HorizonTiltChoice() const;
    // A touch began this frame that is not on the pause button. Runs a touches-only input pass.
    bool NewTouchDetected();
    // Takes the device's current tilt as the board's centre when the board is edged by tilt.
    void CentreAccelerometer();

    // Session and menu life cycle.
    void InitialiseGameControls(const std::string& touchBarModelFilePath,
                                eng::Material* touchBarModelMaterial);
    void CleanupGameControls();
    void InitialiseGameControls_FrontEnd();
    void CleanupGameControls_FrontEnd();
    void EnableGameControls();
    void DisableGameControls();
    bool GameControlsEnabled() const { return mGameControlsEnabled; }
    // The pause menu over the ride, and back.
    void OnPauseGame();
    void OnResumeGame();
    // The thumb bar and the tilt display, which the bar camera draws, left undrawn under a page of
    // the pause; what shows and what is wanted stay as they were.
    void HideBarCameraPicture(bool hidden);

    // Showing and hiding the on-screen controls.
    void ShowGameControls(bool forDemo);
    void HideGameControls();
    void ShowGameControlsAfterReplay();
    void HideGameControlsForReplay();
    void ShowGameControlsForLayout();
    void HideGameControlsForLayout();
    void ResetLayouts();
    void FlipLayouts();
    bool GameControlsShowing() const { return mGameControlsShowing; }
    bool GameControlsInDemo() const { return mGameControlsInDemo; }  // shown for a demonstration

    // The trick selector on its own, for lessons and challenges.
    void ShowTrickSelector();
    void HideTrickSelector();
    void ShowTrickSelectionImmediate();
    void HideTrickSelectionImmediate();
    void SetTrickSelectorDemoMode(bool isInDemo);
    void DisableTrickSelector();
    // The fan back to its first heelside set, hidden until the rider offers tricks again: after a
    // reset of the rider, which tells it nothing.
    void ResetTrickSelector();
    // A lesson's demonstration of a press; raises no trick event.
    void SimulateTrickSelectorButtonPress(TrickSelectionButton theButton, bool isPressed,
                                          bool performButtonFunction);
    // The layout editor's per-frame check: the fan mirrors once dragged across the middle.
    void CheckControlsForScreenSide();
    const std::string& TouchBarModelPath() const { return mTouchBarModelPath; }

    // Replays and lessons: the recorded bar angle and edge force drive the controllers.
    void UpdateGameControlsFromReplay(const InputData_Replay& inputData, bool updateAccelerometerDisplay);

    // The lessons' tilt display: shown beside the controls during a demonstration when the kite is
    // steered or the board edged by tilt.
    void ShowAccelerometerDisplay();
    void HideAccelerometerDisplay();
    void UpdateAccelerometerDisplay(const InputData_Replay& inputData);
    ControlLayoutPosition AccelerometerDisplayLayoutPosition() const;
    AccelerometerDisplay* TiltDisplay() const { return mAccelerometerDisplay.Get(); }
    // Where the tilt display is drawn on the screen (pixels, y up); false while it is not shown.
    bool TiltDisplayScreenBox(eng::Rect& box) const;

    // Layout queries.
    eng::RectTransform* EdgingSlider_Transform() const;
    ControlLayoutPosition BarControllerLayoutPosition() const;
    ControlLayoutPosition BoardControllerLayoutPosition() const;
    ControlLayoutPosition TrickSelectorLayoutPosition() const;
    eng::RectTransform* TrickSelector_Transform() const;
    // The scale the edging and trick widgets take for the screen's height.
    float WidgetScale() const { return mWidgetScale; }
    // On a canvas too narrow for the authored layout (an upright screen) the controls in force stand
    // in one row along the bottom, made smaller together: the bar at the left corner, the edging
    // widget as far from the right edge as authored, the fan between. 1 where the authored one fits.
    float ShapeScale() const { return mShapeScale; }
    static float WidgetScaleForScreen(float heightPixels, float dpi, float inchesMin, float inchesMax,
                                      float scaleAtMin, float scaleAtMax);

    InputManager* Input() const { return mInputManager.Get(); }
    BarController* Bar() const { return mBarController.Get(); }
    BoardController* Board() const { return mBoardController.Get(); }
    Panel_TrickSelection* TrickSelection() const { return pTrickSelectionPanel.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // A window resized or a phone turned: the controls follow (GameControlsManager_Fit.cpp).
    void OnLateFrame() override;

private:
    // The profile's game settings and control scheme; none before the profile is made.
    static std::shared_ptr<GameParameters> Settings();
    static ControlParameters* Controls();
    static float ScreenHeightInches();
    void FindSiblings();
    // The row's scale and default places for the canvas and the control scheme now, given to the
    // controls (GameControlsManager_Fit.cpp).
    void FitControlsToCanvas();
    // A window resized or a phone turned: the fit again, the controls carried from the width last
    // fitted to, those on show from where they stand, those off screen from the places they were moved to.
    void RefitControls();
    Panel_BoardEdging* EdgingWidgetInUse() const;
    eng::Vector2 CanvasSize() const;
    // The widget scale for the screen's height now.
    void ScaleForScreen();
    void OnControlSettingsChanged(CustomUserSetting setting);
    void OnReplicatePreV111ControlLayout();
    void OnFadeOutComplete();
    // The bar camera is wanted by the thumb bar and by the lessons' tilt display.
    void PlaceTouchBarCamera();
    void TurnOnTouchBarCamera();
    void TurnOffTouchBarCamera();
    void ShowBarController(bool forLayout);
    void HideBarController(bool forLayout);
    void HideBarControllerAll();
    bool SessionCanJump() const;
    bool AccelerometerDisplayShowing() const;

    eng::Ref<InputManager> mInputManager;
    eng::Ref<BarController> mBarController;
    eng::Ref<BoardController> mBoardController;
    GameControlsData mGameControlsData;  // the one record
    // Packs the controllers' state into the record.
    void MakeControlRecord();
    bool mGameControlsEnabled = true;   // player input is taken
    bool mGameControlsInDemo = false;   // the demonstration flag of the last show
    bool mGameControlsShowing = false;  // the controls are on screen
    bool mRideControls = false;         // set up for a ride (not the menus' preview), until its clean-up
    bool mTouchBarCameraPlaced = false;
    bool mTouchBarWantsCamera = false;
    bool mAccelerometerDisplayWantsCamera = false;
    bool mAccelerometerDisplayOnPreLayout = false;         // showing when the layout editor opened
    eng::Ref<AccelerometerDisplay> mAccelerometerDisplay;  // made for a lesson's session only
    float mWidgetScale = 1.0f;
    float mShapeScale = 1.0f;
    eng::Vector2 mFittedCanvas;      // canvas units the layout was last fitted to
    std::string mTouchBarModelPath;  // the bar model the thumb bar shows this session
};
