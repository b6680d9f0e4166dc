// The lessons' tilt display: shown beside the controls in a demonstration while the kite is steered
// or the board edged by tilt, turned to the recorded bar angle or edge force, and placed clear of the
// player's thumbs.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "game/Controls/AccelerometerDisplay.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameParameters.h"
#include "game/Types/InputData_Replay.h"

// Looks at the object's own active flag, the one that ShowAccelerometerDisplay and
// HideAccelerometerDisplay set. A null display counts as not showing.
bool GameControlsManager::AccelerometerDisplayShowing() const {
    const AccelerometerDisplay* display = mAccelerometerDisplay.Get();
    return display && display->GetGameObject().IsActiveSelf();
}

// Finds the screen rectangle around the display by projecting the bounds of its renderers. On
// false the box is left untouched, so a caller may read it only after true.
bool GameControlsManager::TiltDisplayScreenBox(eng::Rect& box) const {
    if (!AccelerometerDisplayShowing() || !pTouchBarCamera) return false;
    eng::Camera* camera = pTouchBarCamera->theCamera();
    if (!camera) return false;
    // The limits start inside out, so the first projected corner replaces all four. With no
    // renderers they stay that way, and the x1 < x0 test below reports that there is no box.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::RendererComponent* r :
         mAccelerometerDisplay->GetGameObject().GetComponentsInChildren<eng::RendererComponent>()) {
        const eng::Bounds b = r->WorldBounds();
        // The three bits of the counter choose the corner: 5 is binary 101, which takes the
        // largest x, the smallest y and the largest z. All eight are projected because, seen
        // through the camera, a different corner can be outermost on each side.
        for (int corner = 0; corner < 8; ++corner) {
            const eng::Vector3 p{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                                 corner & 4 ? b.Max().z : b.Min().z};
            const eng::Vector3 s = camera->WorldToScreenPoint(p);
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
    }
    if (x1 < x0) return false;
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Picks one axis from the settings, with kite steering ahead of board edging, and hides the
// display when neither is by tilt. It may be called while the display is up: it then takes its
// axis and place anew, which OnControlSettingsChanged relies on.
void GameControlsManager::ShowAccelerometerDisplay() {
    AccelerometerDisplay* display = mAccelerometerDisplay.Get();
    if (!display) return;
    const ControlParameters* controls = Controls();
    const std::shared_ptr<GameParameters> settings = Settings();
    // The bar angle is divided by this to give a share of full deflection: half the maximum angle
    // becomes 0.5. The edge force is passed on undivided.
    const float maxBar = GameControlsData::cMaxBarAngle;
    bool show = false;
    if (controls && controls->kiteControlSetting() == CustomUserSetting_Options::KiteControl_Accelerometer) {
        // Axis and place are set before the first rotation, so the display appears already turned
        // to the current input instead of jumping to it at the next update.
        display->InitialiseForAxis(AccelerometerDisplayLayoutPosition(),
                                   pAccelerometerDisplayUILocators.Get(), AccelerometerDisplayAxis::Z,
                                   pTouchBarCamera.Get(), ScreenHeightInches());
        display->UpdateDisplayRotation(AccelerometerDisplayAxis::Z, GameControllerData().BarAngle() / maxBar);
        show = true;
    } else if (controls &&
               controls->boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer &&
               settings && settings->BoardCanCarve()) {
        display->InitialiseForAxis(AccelerometerDisplayLayoutPosition(),
                                   pAccelerometerDisplayUILocators.Get(), AccelerometerDisplayAxis::X,
                                   pTouchBarCamera.Get(), ScreenHeightInches());
        display->UpdateDisplayRotation(AccelerometerDisplayAxis::X, GameControllerData().BoardEdgeForce());
        show = true;
    }
    display->GetGameObject().SetActive(show);
    // The claim is written before the camera is switched, so it already has its new value when the
    // switch runs. HideAccelerometerDisplay keeps the same order.
    mAccelerometerDisplayWantsCamera = show;
    if (show)
        TurnOnTouchBarCamera();
    else
        TurnOffTouchBarCamera();
}

void GameControlsManager::HideAccelerometerDisplay() {
    AccelerometerDisplay* display = mAccelerometerDisplay.Get();
    if (!display) return;
    display->GetGameObject().SetActive(false);
    mAccelerometerDisplayWantsCamera = false;
    TurnOffTouchBarCamera();  // stays on while the thumb bar holds its claim
}

// Tests the kite before the board, as ShowAccelerometerDisplay does, so the rotation goes to the
// axis the display was set up for. Changing the order in one place means changing it in the other.
// It does not show or hide anything.
void GameControlsManager::UpdateAccelerometerDisplay(const InputData_Replay& inputData) {
    AccelerometerDisplay* display = mAccelerometerDisplay.Get();
    const ControlParameters* controls = Controls();
    if (!display || !controls) return;
    if (controls->kiteControlSetting() == CustomUserSetting_Options::KiteControl_Accelerometer)
        display->UpdateDisplayRotation(AccelerometerDisplayAxis::Z,
                                       inputData.BarAngle() / GameControlsData::cMaxBarAngle);
    else if (controls->boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer)
        display->UpdateDisplayRotation(AccelerometerDisplayAxis::X, inputData.BoardEdgeForce());
}

// Chooses a side by asking where the other controls stand, so it depends on their being placed
// already. Outside a tutorial it logs an error and still gives Left, so callers have a usable
// place.
ControlLayoutPosition GameControlsManager::AccelerometerDisplayLayoutPosition() const {
    const std::shared_ptr<GameParameters> settings = Settings();
    if (!settings || settings->GameMode() != GameMode::Tutorial) {
        eng::log::Error("controls", "Accelerometer display being sued for something not a tutorial????");
        return ControlLayoutPosition::Left;
    }
    const ControlParameters* controls = Controls();
    // Without control settings this is false, and the cases below then treat the kite as not
    // steered by tilt.
    const bool kiteByTilt =
        controls && controls->kiteControlSetting() == CustomUserSetting_Options::KiteControl_Accelerometer;
    switch (settings->Tutorial()) {
        case TutorialType::BoardControl:
        case TutorialType::ChangeDirection:
        case TutorialType::CarvingTurns: {
            // Across the screen from the widget the player's other thumb is on.
            if (kiteByTilt)
                return BoardControllerLayoutPosition() == ControlLayoutPosition::Left
                           ? ControlLayoutPosition::Right
                           : ControlLayoutPosition::Left;
            // The && binds before the ?:, so Right needs both tests to hold. With the board on
            // tilt and the bar on the left the answer is Right; with the bar on the right, or the
            // board not on tilt, it is Left.
            const bool boardByTilt = controls && controls->boardControlSetting() ==
                                                     CustomUserSetting_Options::BoardControl_Accelerometer;
            return boardByTilt && BarControllerLayoutPosition() == ControlLayoutPosition::Left
                       ? ControlLayoutPosition::Right
                       : ControlLayoutPosition::Left;
        }
        case TutorialType::FirstJumps:
        case TutorialType::AdvancedJumping:
        case TutorialType::Grabs: {
            // In the jump and grab lessons both the board widget and the fan may be on screen, so
            // this case places the display only for a tilted kite and logs anything else.
            if (!kiteByTilt) {
                eng::log::Error("controls",
                                "Accelerometer should NOT be being used in this instance - see VZLTutorial");
                return ControlLayoutPosition::Left;
            }
            // Board and fan both on the right give Left, and both on the left give Right. Any
            // other pair ends at TopLeft: one on each side, but also a missing control, since None
            // matches neither test.
            const ControlLayoutPosition board = BoardControllerLayoutPosition();
            const ControlLayoutPosition fan = TrickSelectorLayoutPosition();
            if (board == ControlLayoutPosition::Right && fan == ControlLayoutPosition::Right)
                return ControlLayoutPosition::Left;
            if (board == ControlLayoutPosition::Left && fan == ControlLayoutPosition::Left)
                return ControlLayoutPosition::Right;
            return ControlLayoutPosition::TopLeft;  // both bottom corners are taken
        }
        default:
            return ControlLayoutPosition::Left;
    }
}
