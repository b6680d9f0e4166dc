/*
 * Plays both tacks in one loop: the lesson's state is read, turned into a plan or a turn for the
 * pilot, and Frame then flies that plan and steps the game. Two flags hold the progress: which
 * tack is on, and whether its turn has been made. player.pilot is replaced at the start and again
 * for the left tack, so a plan set on it beforehand is lost.
 */
#include "tools/ridebot/LessonRides.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Types/CharacterState.h"
#include "tools/ridebot/ScenePlayer.h"

namespace ridebot {
namespace {

// One frame of the player: a rider the lesson left standing on the board is flown as one riding.
void Frame(eng::Harness& harness, ScenePlayer& player) {
    const KiteSurfManager* k = ScenePlayer::Coordinator(harness);
    player.SteerByTilt(harness, ScenePlayer::Up(harness) || k->CharacterState() == CharacterState::OnBoard);
    player.Edge(harness);
    harness.Step();
}

bool Shown(eng::Harness& harness, const char* button, eng::Vector2& at) {
    return harness.GetEngine().GetUI().ElementScreenCentre(button, at);
}

}  // namespace

std::string RideChangingDirectionTacks(eng::Harness& harness, ScenePlayer& player, float seconds) {
    auto* lesson = harness.FindObjectOfType<Tutorial_ChangingDirection>();
    if (!lesson) return "no changing-direction lesson";
    const int frames = static_cast<int>(seconds / harness.FrameTime());
    bool leftTack = false, turned = false;
    float panelUpFor = 0.0f;
    player.pilot = RideBot();
    for (int i = 0; i < frames; ++i) {
        const ChangingDirectionState state = lesson->State();
        if (state == ChangingDirectionState::TutorialEnd) return {};
        if (state == ChangingDirectionState::ResetAfterCollision)
            return leftTack ? "a failure on the left tack" : "a failure on the right tack";
        eng::Vector2 at;
        if (state == ChangingDirectionState::YourTurnLeft) {
            // The panel read, its button tapped past the half second a press is held off.
            if (Shown(harness, "ChangeDirection YourTurnLeft Ok", at) &&
                (panelUpFor += harness.FrameTime()) > 0.6f) {
                harness.TapScreenPoint(at);
                // Counted from zero again: if the panel is still up after the tap, the next tap
                // waits another 0.6 s.
                panelUpFor = 0.0f;
                leftTack = true;
                turned = false;
                // A new pilot, so the right tack's turn and course don't carry over into the left
                // one.
                player.pilot = RideBot();
            }
        } else if (state == ChangingDirectionState::Normal) {
            // Out and back aimed at the line's middle over the next 30 m; the turn once through it.
            RidePlan& plan = player.pilot.Plan();
            const eng::GameObject* line = leftTack ? lesson->FinishLineLeft() : lesson->FinishLineRight();
            const float offWind = line->GetTransform().Position().z -
                                  ScenePlayer::Coordinator(harness)->RiderTransform().Position().z;
            plan.course = std::clamp(std::atan2(-offWind, 30.0f) * 57.29578f, -20.0f, 10.0f);
            // Once a tack, and travelSide is left alone after the turn, or the way back would be
            // set to the outward side again.
            if (!turned) {
                plan.travelSide = leftTack ? -1.0f : 1.0f;
                if (leftTack ? lesson->GoneThroughLeft() : lesson->GoneThroughRight()) {
                    player.pilot.HeelsideTurn();
                    turned = true;
                }
            }
        }
        Frame(harness, player);
    }
    return leftTack ? "the left tack ran out of time" : "the right tack ran out of time";
}

}  // namespace ridebot
