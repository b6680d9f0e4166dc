#pragma once
// A ride of the real game flown the way a player holds the device: the bar set by tipping it
// sideways, the kite steered by the rule-based pilot, the board edged by a thumb on the edging
// slider, buttons reached by taps where they are drawn. The ride scenarios' one set of helpers for
// flying and waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Replay/ReplayData.h"
#include "game/Types/KiteData.h"
#include "support/GameFlowFixture.h"
#include "tools/ridebot/RideBot.h"

namespace flowtest {

class TiltRideFixture : public GameFlowFixture {
protected:
    // The device held still at 45 degrees, tipped sideways for a bar of `bar` degrees: full steering
    // needs 0.3 g at the default sensitivity, after a dead zone of 0.1 g; tipping right pulls left.
    void TiltFor(float bar) {
        const float r = -bar / 55.0f;
        const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
        harness->Input().SetAcceleration({x, -0.7f, -0.7f});
    }
    bool Up() const { return Coordinator()->pCharacterManager->RiderIsUpOnBoard(); }
    ActionState Action() const { return Coordinator()->CurrentActionState(); }
    bool Airborne() const { return Action() == ActionState::Pop || Action() == ActionState::Jump; }
    KiteManager* Kite() const { return harness->FindObjectOfType<KiteManager>(); }

    // The kite flown by the pilot through the tilt, minding a jump in flight.
    void SteerByTilt() {
        KiteSurfManager* k = Coordinator();
        const eng::Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const eng::Vector3 nose = Kite()->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
        TiltFor(pilot.SteerKite(offset, nose, Up(), Airborne(), harness->FrameTime()));
    }
    // One frame of the ride: the kite by tilt and, while `holdUpwind`, the thumb holding the course.
    virtual void Fly() {
        SteerByTilt();
        if (holdUpwind) HoldUpwind();
        harness->Step();
    }
    // Flies for `seconds`; true when `done` held at some frame (it stops there).
    template <class Done>
    bool FlyFor(float seconds, Done done) {
        const int frames = static_cast<int>(seconds / harness->FrameTime());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Fly();
        }
        return done();
    }
    void FlyFor(float seconds) {
        FlyFor(seconds, [] { return false; });
    }

    // The edging slider's knob while the slider is shown, or null.
    eng::RectTransform* ShownEdgingKnob() const {
        auto* slider = harness->FindObjectOfType<BoardController_EdgingSlider>();
        if (!slider || !slider->GetGameObject().IsActiveInHierarchy()) return nullptr;
        return eng::RectTransform::Of(slider->GetGameObject());
    }
    // A thumb held on the edging slider's knob, moved each frame so the knob gives `edge`; lifted
    // while the slider is not shown. False when the knob is not on screen to put the thumb on.
    bool EdgeBy(float edge) {
        eng::RectTransform* knob = ShownEdgingKnob();
        if (!knob) {
            LiftEdgeThumb();
            return true;
        }
        if (!edgeThumbDown) {
            if (!harness->GetEngine().GetUI().ElementScreenCentre(BoardController_EdgingSlider::cKnobName,
                                                                  edgeThumb))
                return false;
            edgeThumbDown = true;
        } else {
            const auto* slider = harness->FindObjectOfType<BoardController_EdgingSlider>();
            const float pixelsPerUnit = knob->ScreenRect().height / knob->Height();
            edgeThumb.y += (-edge * slider->MaxTravel() - knob->AnchoredPosition().y) * pixelsPerUnit;
        }
        harness->Input().SetTouch(edgeFinger, edgeThumb);
        return true;
    }
    void LiftEdgeThumb() {
        if (edgeThumbDown) harness->Input().ReleaseTouch(edgeFinger);
        edgeThumbDown = false;
    }
    // The thumb put on the knob where it rests, to hold the course a little upwind from the next
    // frame on; false when the knob is not on screen.
    bool PutThumbOnKnob() {
        eng::UISystem* ui = eng::UISystem::ForScene(harness->GetScene());
        if (!ui->ElementScreenCentre(BoardController_EdgingSlider::cKnobName, knobRest)) return false;
        edgeThumb = knobRest;
        holdUpwind = true;
        return true;
    }
    // The thumb holding a course a little upwind, as the scripted rider does: it moves until the
    // slider gives the edging wanted, within 80 px of the knob's rest.
    void HoldUpwind() {
        const CharacterPhysics* rider = harness->FindObjectOfType<CharacterPhysics>();
        const eng::Vector3 v =
            rider->Velocity().SqrMagnitude() > 1e-4f ? rider->Velocity() : rider->RightFootDirection();
        const float heading = std::atan2(-v.z, std::fabs(v.x)) * 57.29578f;
        float want = std::clamp((5.0f - heading) * 0.05f, -1.0f, 1.0f);
        if (CommonPhysics::RidingToeside(rider->RightFootDirection())) want = -want;
        const float edge = Controls()->GameControllerData().BoardEdgeForce();
        edgeThumb.y = std::clamp(edgeThumb.y - (want - edge) * 12.0f, knobRest.y - 80.0f, knobRest.y + 80.0f);
        harness->Input().SetTouch(edgeFinger, edgeThumb);
    }

    // Up on the board (a water start within 20 s), then the other thumb holding the course until the
    // fan offers the heelside set and can be pressed; false, with the reason, when either never comes.
    bool UpWithTheFanOffering() {
        if (!FlyFor(20.0f, [&] { return Up(); })) {
            ADD_FAILURE() << "no water start";
            return false;
        }
        if (!PutThumbOnKnob()) {
            ADD_FAILURE() << "no slider knob on screen";
            return false;
        }
        Panel_TrickSelection* fan = Controls()->TrickSelection();
        if (!FlyFor(20.0f, [&] {
                return fan->CurrentTrickAvailability() == TrickSelectionType::Heel &&
                       fan->SelectorAvailable();
            })) {
            ADD_FAILURE() << "the fan never offered tricks";
            return false;
        }
        return true;
    }

    // From the menus' home page into a free ride through its pages and play, a touch skipping the
    // fly-ins; true once riding.
    bool ToFreeRide() {
        for (const char* page :
             {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
            Press(page);
        if (!harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900)) {
            ADD_FAILURE() << "the free ride never finished loading";
            return false;
        }
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        if (!StepUntilState(GameState::InGame, 400)) {
            ADD_FAILURE() << "the fly-ins did not end";
            return false;
        }
        return true;
    }

    // The live recording's newest frame: the rider as this frame left it.
    const ReplayFrameData* Newest() const {
        const ReplayData* recording = Recorder()->AllReplayData();
        return recording ? recording->GetFrameLast() : nullptr;
    }
    float Speed() const { return Newest() ? Newest()->CharacterData().BoardSpeedNormalised() : 0.0f; }
    // A tap where the named element is drawn, and the frame after it.
    void Tap(const std::string& name) {
        eng::Vector2 at;
        ASSERT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre(name, at)) << name;
        harness->TapScreenPoint(at);
        harness->Step();
    }

    ridebot::RideBot pilot;
    int edgeFinger = 1;          // the edging thumb's finger
    eng::Vector2 edgeThumb;      // px
    bool edgeThumbDown = false;  // EdgeBy's thumb is on the knob
    eng::Vector2 knobRest;       // px, the knob's centre when PutThumbOnKnob found it
    bool holdUpwind = false;     // Fly moves the thumb to hold the course
};

}  // namespace flowtest
