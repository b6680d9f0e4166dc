#pragma once
// The scripted rider of the challenge rides, on the real game at LeMorne: the kite flown by tilt,
// the board edged by a thumb on the edging slider, jumps popped from the trick fan. A test picks the
// challenge, the course to hold and the fan button; the rider does the rest through the inputs only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/Challenge_CompZone.h"
#include "game/Challenges/Challenge_Dblitz.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Challenge_TimeTrial.h"
#include "game/Challenges/CommonChallengeMode.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"
#include "tests/support/GameFlowFixture.h"
#include "tools/ridebot/RideBot.h"

namespace flowtest {

// How the scripted rider rides a run: a newcomer's plain reaching with straight jumps, or the best
// line with the tricks the kind rewards.
enum class RideStyle { Steady, Fast };

// What a run came to, as judged.
struct RunOutcome {
    bool ended = false;
    bool success = false;
    int score = 0;  // points, or whole seconds for a timed kind
    int stars = 0;
    float seconds = 0.0f;  // from Go to the end
};

inline constexpr int cEdgeThumb = 4;
inline constexpr int cTrickThumb = 3;

class CourseRideFixture : public GameFlowFixture {
protected:
    bool Up() const { return Coordinator()->pCharacterManager->RiderIsUpOnBoard(); }
    ActionState Action() const { return Coordinator()->CurrentActionState(); }
    CharacterPhysics& Rider() const { return *Coordinator()->pCharacterManager->Physics(); }

    // Challenge `id` of the shipped table at LeMorne, to its start page.
    void ToStartPage(ChallengeID id) {
        Boot();
        ToMenus();
        Pallix::instance()->UnlockAllTutorials();  // the kite school done: jumps are offered
        Settings().SetGameMode(GameMode::ChallengeMode);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetChallengeID(id);
        BuildSession();
        Game()->HandleLoadingScreenPlayRequest();
        harness->Step(3);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        harness->Step(40);  // the start page fades in
    }

    // One frame of the scripted rider: the kite by tilt, the board by the slider, and a straight jump
    // from the fan every `jumpEvery` seconds once up and riding.
    void Fly() {
        KiteSurfManager* k = Coordinator();
        KiteManager* kite = harness->FindObjectOfType<KiteManager>();
        const eng::Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const eng::Vector3 nose = kite->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
        const ActionState a = Action();
        const bool airborne = a == ActionState::Pop || a == ActionState::Jump;
        const float bar = pilot.SteerKite(offset, nose, Up(), airborne, harness->FrameTime());
        const float r = -bar / 55.0f;
        const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
        harness->Input().SetAcceleration({x, -0.7f, -0.7f});
        Edge();
        Jump();
        harness->Step();
    }
    // A thumb held on the edging slider's knob, moved each frame so the knob gives the plan's edging
    // (as the live ride does it); lifted while the rider is down or in a trick.
    void Edge() {
        auto* slider = harness->FindObjectOfType<BoardController_EdgingSlider>();
        eng::RectTransform* knob = slider ? eng::RectTransform::Of(slider->GetGameObject()) : nullptr;
        const ActionState a = Action();
        const bool riding = Up() && a != ActionState::Load && a != ActionState::Pop && a != ActionState::Jump;
        if (!knob || !slider->GetGameObject().IsActiveInHierarchy() || !riding) {
            if (thumbDown) harness->Input().ReleaseTouch(cEdgeThumb);
            thumbDown = false;
            return;
        }
        const float edge = pilot.EdgeBoard(Rider(), rideTime);
        if (!thumbDown) {
            if (!harness->GetEngine().GetUI().ElementScreenCentre(BoardController_EdgingSlider::cKnobName,
                                                                  thumb))
                return;
            thumbDown = true;
        } else {
            const float pixelsPerUnit = knob->ScreenRect().height / knob->Height();
            thumb.y += (-edge * slider->MaxTravel() - knob->AnchoredPosition().y) * pixelsPerUnit;
        }
        harness->Input().SetTouch(cEdgeThumb, thumb);
    }
    void Jump() {
        rideTime += harness->FrameTime();
        upFor = Up() && Action() == ActionState::Default ? upFor + harness->FrameTime() : 0.0f;
        Panel_TrickSelection* fan = Controls()->TrickSelection();
        if (trickHeld) {
            heldFor += harness->FrameTime();
            if (heldFor >= 0.8f || Action() != ActionState::Load) {
                harness->Input().ReleaseTouch(cTrickThumb, trickAt);
                trickHeld = false;
                lastJump = rideTime;
            }
            return;
        }
        // Only from a steady ride at speed: some seconds up since the last landing.
        if (jumpEvery <= 0.0f || rideTime - lastJump < jumpEvery || upFor < 2.0f ||
            std::fabs(Rider().Speed()) < 4.0f)
            return;
        if (!fan ||
            (fan->CurrentTrickAvailability() != TrickSelectionType::Heel &&
             fan->CurrentTrickAvailability() != TrickSelectionType::Toe) ||
            !fan->SelectorAvailable())
            return;
        eng::UISystem* ui = eng::UISystem::ForScene(harness->GetScene());
        if (!ui->ElementScreenCentre(std::string(cTrickButtonName) + std::to_string(trickButton), trickAt))
            return;
        harness->Input().SetTouch(cTrickThumb, trickAt);
        trickHeld = true;
        heldFor = 0.0f;
    }
    template <class Done>
    bool FlyFor(float seconds, Done done) {
        const int frames = static_cast<int>(seconds / harness->FrameTime());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Fly();
        }
        return done();
    }
    // OK on the start page, the count, then the run flown until it ends; the score it was judged on.
    void RideTheRun(VZLChallenge* kind, float maxSeconds) {
        ASSERT_TRUE(Press("ChallengeStart OK"));
        ASSERT_TRUE(FlyFor(10.0f, [&] { return kind->State() == ChallengeState::Challenge; }));
        rideTime = 0.0f;
        lastJump = 0.0f;
        ASSERT_TRUE(FlyFor(maxSeconds, [&] { return kind->ChallengeInEndState(); })) << "the run never ended";
    }

public:
    // From the start page on screen: OK, the count, and the run ridden to its end by the kind's own
    // line in `style`.
    RunOutcome RideRun(RideStyle style) {
        RunOutcome out;
        VZLChallenge* kind = harness->FindObjectOfType<VZLChallenge>();
        if (!kind) {
            ADD_FAILURE() << "no challenge in the scene";
            return out;
        }
        if (!Press("ChallengeStart OK")) {
            ADD_FAILURE() << "no start page";
            return out;
        }
        if (!FlyFor(10.0f, [&] { return kind->State() == ChallengeState::Challenge; })) {
            ADD_FAILURE() << "no Go";
            return out;
        }
        rideTime = 0.0f;
        lastJump = 0.0f;
        switch (kind->Descriptor().challengeType) {
            case ChallengeType::DownwindBlitz:
                RideBlitz(static_cast<Challenge_Dblitz&>(*kind), style, out);
                break;
            case ChallengeType::CompZone:
                RideZone(static_cast<Challenge_CompZone&>(*kind), style, out);
                break;
            case ChallengeType::TimeTrial:
                RideTimeTrial(static_cast<Challenge_TimeTrial&>(*kind), style, out);
                break;
            case ChallengeType::OnDemand:
                RideOnDemand(static_cast<Challenge_OnDemand&>(*kind), style, out);
                break;
            default:
                ADD_FAILURE() << "no line for this kind";
                return out;
        }
        out.seconds = rideTime;
        out.ended = kind->ChallengeInEndState();
        out.success = kind->ChallengeEndedInSuccess();
        out.stars =
            out.success ? CommonChallengeMode::StarsForChallengeScore(kind->Descriptor(), out.score) : 0;
        return out;
    }

    // Each kind's line (CourseRide*.inl beside this header); each rides until the run is over and
    // sets the score it was judged on.
    void RideBlitz(Challenge_Dblitz& kind, RideStyle style, RunOutcome& out);
    void RideZone(Challenge_CompZone& kind, RideStyle style, RunOutcome& out);
    void RideTimeTrial(Challenge_TimeTrial& kind, RideStyle style, RunOutcome& out);
    void RideOnDemand(Challenge_OnDemand& kind, RideStyle style, RunOutcome& out);

    ridebot::RideBot pilot;
    float jumpEvery = 6.0f;  // s between jumps (0: none)
    int trickButton = 1;     // the fan button pressed for a jump (1: the straight jump)
    float rideTime = 0.0f;   // s since Go
    float lastJump = 0.0f;
    float heldFor = 0.0f;
    float upFor = 0.0f;  // s up and riding without a break
    bool trickHeld = false;
    bool thumbDown = false;
    eng::Vector2 thumb, trickAt;
};

}  // namespace flowtest

#include "tests/support/CourseRideBlitz.inl"
#include "tests/support/CourseRideOnDemand.inl"
#include "tests/support/CourseRideTimeTrial.inl"
#include "tests/support/CourseRideZone.inl"
