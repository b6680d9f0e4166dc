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
#include "engine/math/Vector2.h"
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
#include "tools/ridebot/ScenePlayer.h"

namespace flowtest {

class TiltRideFixture : public GameFlowFixture {
protected:
    // The scripted player's moves (tools/ridebot/ScenePlayer.h) on this fixture's game.
    void TiltFor(float bar) { ridebot::ScenePlayer::TiltFor(*harness, bar); }
    // A finger pressed at `from`, moved to `to` over eight frames and lifted.
    void Drag(eng::Vector2 from, eng::Vector2 to) {
        constexpr int finger = 4, steps = 8;
        harness->Input().SetTouch(finger, from);
        harness->Step();
        for (int i = 1; i <= steps; ++i) {
            harness->Input().SetTouch(finger, from + (to - from) * (static_cast<float>(i) / steps));
            harness->Step();
        }
        harness->Input().ReleaseTouch(finger);
        harness->Step();
    }
    bool Up() const { return ridebot::ScenePlayer::Up(*harness); }
    ActionState Action() const { return ridebot::ScenePlayer::Action(*harness); }
    bool Airborne() const { return ridebot::ScenePlayer::Airborne(*harness); }
    KiteManager* Kite() const { return ridebot::ScenePlayer::Kite(*harness); }
    void SteerByTilt() { player.SteerByTilt(*harness); }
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

    eng::RectTransform* ShownEdgingKnob() const { return ridebot::ScenePlayer::ShownEdgingKnob(*harness); }
    bool EdgeBy(float edge) { return player.EdgeBy(*harness, edge); }
    void LiftEdgeThumb() { player.LiftEdgeThumb(*harness); }
    bool PutThumbOnKnob() { return player.PutThumbOnKnob(*harness); }
    void HoldUpwind() { player.HoldUpwind(*harness); }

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
        return PlayThroughFlyIns("the free ride");
    }
    // Once the session (`what`) has loaded, play and a touch skipping the fly-ins; true once riding.
    bool PlayThroughFlyIns(const char* what) {
        if (!harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900)) {
            ADD_FAILURE() << what << " never finished loading";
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

    // From the menus' home page into a lesson's ride by the settings its card sets, the session
    // built and played, a touch skipping the fly-ins.
    void ToLessonRide(TutorialType lesson) {
        Settings().SetGameMode(GameMode::Tutorial);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetTutorial(lesson);
        Settings().SetKiteID(1);
        Settings().SetBoardID(0);
        BuildSession();
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }

    // The pilot's course at `target`: above or below straight across the wind, whichever points at
    // it, on the side it stands.
    void SteerAt(const eng::Vector3& target) {
        const eng::Vector3 to = target - Coordinator()->RiderTransform().Position();
        pilot.Plan().travelSide = to.x < 0.0f ? -1.0f : 1.0f;
        pilot.Plan().course = std::atan2(-to.z, std::fabs(to.x)) * 57.29578f;
    }

    // Through the free ride's pages by taps where their buttons are drawn.
    void TapFreeRidePages() {
        for (const char* page :
             {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
            Tap(page);
    }
    // Play tapped once the session has loaded: the fly-ins begin.
    void TapPlayOnceLoaded() {
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
        Tap("LoadingPlayButton");
        ASSERT_EQ(State(), GameState::InGameFlyIn);
    }
    // From the ride into the pause menu's replay by taps.
    void TapIntoReplay() {
        Tap("InGameMenuButton");
        ASSERT_EQ(State(), GameState::InGameMenus);
        Tap("ReplayButton");
        ASSERT_EQ(State(), GameState::Replay);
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

    ridebot::ScenePlayer player;
    // The player's state under the names the ride scenarios use.
    ridebot::RideBot& pilot = player.pilot;
    int& edgeFinger = player.edgeFinger;
    bool& edgeThumbDown = player.edgeThumbDown;
    bool& holdUpwind = player.holdUpwind;  // Fly moves the thumb to hold the course
};

}  // namespace flowtest
