/*
 * Works the trick fan with scripted touches to land rotated jumps and to hold board grabs in the
 * air. TrickPlayer and AirGrab are small state machines whose Frame runs once before each step: it
 * reads the rider's action, then sets or releases a touch that the step will see. LandTricks
 * drives a TrickPlayer in a loop, choosing the trick by the side the rider is on, and learns of
 * landings from the game's landing event. The two classes use the same finger by default; that
 * works because the load's touch is released for the pop, and AirGrab presses in the jump state
 * alone.
 */
#include "tools/ridebot/TrickPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/ScriptedInput.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/ActionState.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/JumpData.h"
#include "tools/ridebot/ScenePlayer.h"

namespace ridebot {
namespace {

Panel_TrickSelection* Fan(const eng::Harness& harness) {
    const GameControlsManager* controls = ScenePlayer::Controls(harness);
    return controls ? controls->TrickSelection() : nullptr;
}

}  // namespace

// Any side but Heel reads the toe list, so Frame makes sure the side is Heel or Toe before asking.
int TrickPlayer::ButtonFor(eng::Harness& harness, AirTrickType trick) const {
    const Panel_TrickSelection* fan = Fan(harness);
    if (!fan) return -1;
    const bool heel = fan->CurrentTrickAvailability() == TrickSelectionType::Heel;
    const std::vector<TrickSelectorData>& list =
        heel ? fan->pHeelTrickSelectorData : fan->pToeTrickSelectorData;
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [trick](const TrickSelectorData& d) { return d.airTrickType == trick; });
    // Told apart from 0 so that the caller does not tap through sets that cannot hold the trick.
    if (!listed) return -1;
    for (int b = 1; b <= 4; ++b) {
        const int e = fan->EntryForButton(b);
        // A button may have no entry in this set, so the index is checked at both ends before use.
        if (e >= 0 && static_cast<size_t>(e) < list.size() &&
            list[static_cast<size_t>(e)].airTrickType == trick)
            return b;
    }
    return 0;
}

bool TrickPlayer::Press(eng::Harness& harness, const std::string& name) {
    // When the element has no screen position nothing is touched and the step stays as it was, so
    // the next frame tries again.
    if (!harness.GetEngine().GetUI().ElementScreenCentre(name, mAt)) return false;
    harness.Input().SetTouch(finger, mAt);
    mPressed = true;
    return true;
}

// Leaves mTaps alone: Tapping ends through here too, and the count has to last from one tap to the
// next.
void TrickPlayer::Lift(eng::Harness& harness) {
    if (mPressed) harness.Input().ReleaseTouch(finger, mAt);
    mPressed = false;
    mStep = Step::Ride;
}

void TrickPlayer::Frame(eng::Harness& harness, ScenePlayer& player, AirTrickType trick) {
    player.SteerByTilt(harness);
    player.Edge(harness);
    const float dt = harness.FrameTime();
    const ActionState action = ScenePlayer::Action(harness);
    const bool riding = ScenePlayer::Up(harness) && action == ActionState::Default;
    // Any break in riding, a load or a jump included, starts the steady time again from zero.
    mUpFor = riding ? mUpFor + dt : 0.0f;
    switch (mStep) {
        case Step::Ride: {
            const Panel_TrickSelection* fan = Fan(harness);
            // Speed can be negative, hence its size is compared. Until all of these hold the rider
            // just rides on.
            if (trick == AirTrickType::NONE || !fan || !riding || mUpFor < steadyFor ||
                std::fabs(ScenePlayer::Rider(harness).Speed()) < takeoffSpeed || !fan->SelectorAvailable())
                break;
            const TrickSelectionType side = fan->CurrentTrickAvailability();
            if (side != TrickSelectionType::Heel && side != TrickSelectionType::Toe) break;
            const int button = ButtonFor(harness, trick);
            if (button < 0) break;
            if (button == 0) {
                // Another set holds it: a tap on the centre shows the next, lifted in the next frame.
                if (mTaps < fan->NumSets() && Press(harness, cTrickButtonCentreName)) {
                    ++mTaps;
                    mStep = Step::Tapping;
                }
                break;
            }
            if (Press(harness, std::string(cTrickButtonName) + std::to_string(button))) {
                mStep = Step::Load;
                mTimer = 0.0f;
            }
            break;
        }
        case Step::Tapping:
            Lift(harness);
            break;
        case Step::Load:
            mTimer += dt;
            // The load may not show in the action right after the touch, so the first 0.1 s is let
            // pass. With 0.04 s frames the third is the first in which another action counts as
            // cancelled.
            if (action != ActionState::Load && mTimer > 0.1f) {
                Lift(harness);  // the load was cancelled
            } else if (mTimer >= loadFor) {
                // Releasing is what pops the rider. Lift is not used here, as it would go back to
                // Ride and lose the jump under way.
                harness.Input().ReleaseTouch(finger, mAt);
                mPressed = false;
                mStep = Step::Air;
                mTimer = 0.0f;
                mTaps = 0;
            }
            break;
        case Step::Air:
            // Back to riding a while after the touchdown, or a fall.
            if (action == ActionState::Pop || action == ActionState::Jump) {
                // Held at zero through the pop and the flight, so the time counts from the last
                // airborne frame. It also bridges a short gap between the release and the pop, as
                // long as that stays under pastLanding.
                mTimer = 0.0f;
            } else if ((mTimer += dt) >= pastLanding) {
                // The next jump still waits for steadyFor of riding: after a clean landing the 2 s
                // run from the first riding frame, with the 0.5 s here passing inside them.
                mStep = Step::Ride;
            }
            break;
    }
}

void AirGrab::Lift(eng::Harness& harness) {
    // Without a touch of its own down it releases nothing, so a thumb another player has on the
    // same finger is left in place.
    if (mPressed || mTapping) harness.Input().ReleaseTouch(finger, mAt);
    mPressed = mTapping = false;
}

// True means the frame is used up and the caller must not press; false means airborne with the
// thumb free.
bool AirGrab::Holding(eng::Harness& harness) {
    const ActionState action = ScenePlayer::Action(harness);
    if (action != ActionState::Jump) {
        // A take-off starts a new jump; on the water the thumb is the fan's again.
        if (action == ActionState::Pop) mDone = false;
        // Coming down with the button still held lets it go in the first frame out of the jump
        // state.
        if (mAirborne) Lift(harness);
        mAirborne = false;
        return true;
    }
    mAirborne = true;
    if (mTapping) {
        // The tap has been down for one step, which is enough to change the set; the grab is
        // looked for again in the next frame.
        Lift(harness);
        return true;
    }
    if (mPressed) {
        KiteSurfManager* coordinator = ScenePlayer::Coordinator(harness);
        // Counts just the time the hand is on the board, not the reach before it, so gripFor
        // measures the grab itself.
        if (coordinator->RiderIsGrabbingBoard()) mGripped += harness.FrameTime();
        if (mGripped >= gripFor || LandingNear(harness)) {
            Lift(harness);
            // Bars a second grab in this jump; the next pop clears it.
            mDone = true;
        }
        return true;
    }
    return false;
}

bool AirGrab::LandingNear(const eng::Harness& harness) const {
    const JumpData* jump = ScenePlayer::Coordinator(harness)->GetJumpData();
    // Not near while still rising, whatever the time left. Falling with 0.4 s to go is near, with
    // 0.5 s it is not.
    return jump && jump->Velocity().y < 0.0f && jump->TimeToLand() < letGoBefore;
}

void AirGrab::Press(eng::Harness& harness, int button) {
    const std::string name = button == 0 ? std::string(cTrickButtonCentreName)
                                         : std::string(cTrickButtonName) + std::to_string(button);
    // If the button is not found no flag is set, so the caller's next frame tries again.
    if (!harness.GetEngine().GetUI().ElementScreenCentre(name, mAt)) return;
    harness.Input().SetTouch(finger, mAt);
    if (button == 0) {
        mTapping = true;
    } else {
        mPressed = true;
        mGripped = 0.0f;
    }
}

const Panel_TrickSelection* AirGrab::OfferedFan(const eng::Harness& harness) const {
    const Panel_TrickSelection* fan = Fan(harness);
    const JumpData* jump = ScenePlayer::Coordinator(harness)->GetJumpData();
    // Refusing near the landing keeps a new grab from starting that would have to be let go at
    // once.
    if (mDone || LandingNear(harness) || !fan || !jump || !jump->TrickDescription() ||
        fan->CurrentTrickAvailability() != TrickSelectionType::Grab || !fan->SelectorAvailable())
        return nullptr;
    return fan;
}

void AirGrab::Frame(eng::Harness& harness, BoardGrabType grab) {
    // Holding runs even for NONE, so a button already held is still timed and released.
    if (Holding(harness) || grab == BoardGrabType::NONE) return;
    const Panel_TrickSelection* fan = OfferedFan(harness);
    if (!fan) return;
    // Not null here: OfferedFan gave a fan, so it has found both the jump and its trick
    // description.
    const JumpData* jump = ScenePlayer::Coordinator(harness)->GetJumpData();
    const std::vector<GrabSelectorData>& list = fan->pGrabSelectorData;
    // A grab this trick does not allow gives way to the first it does that the fan offers.
    const std::vector<BoardGrabType>& allowed = jump->TrickDescription()->Grabs();
    const auto offered = [&](BoardGrabType g) {
        return std::any_of(list.begin(), list.end(),
                           [g](const GrabSelectorData& d) { return d.grabType == g; });
    };
    if (std::find(allowed.begin(), allowed.end(), grab) == allowed.end()) {
        // The trick's own order decides: asked for C, with A and B allowed and the fan offering B
        // and C, this settles on B. The choice is made again in each frame that gets here and
        // lasts for that frame.
        const auto other = std::find_if(allowed.begin(), allowed.end(), offered);
        if (other == allowed.end()) return;
        grab = *other;
    }
    if (!offered(grab)) return;
    // Stays 0 when the grab is in another set, and Press takes 0 as a tap on the centre to bring
    // up the next one.
    int button = 0;
    for (int b = 1; b <= 4 && button == 0; ++b) {
        const int e = fan->EntryForButton(b);
        if (e >= 0 && static_cast<size_t>(e) < list.size() && list[static_cast<size_t>(e)].grabType == grab)
            button = b;
    }
    Press(harness, button);
}

void AirGrab::FrameOnButton(eng::Harness& harness, int button) {
    // Holding comes first so that a held button is seen to whatever is passed. Button 0 is refused
    // because Press would take it as a centre tap.
    if (Holding(harness) || button < 1 || button > 4 || !OfferedFan(harness)) return;
    Press(harness, button);
}

AirTrickType NextTrick(const std::vector<TrickAsk>& left, bool toeside) {
    for (const TrickAsk& a : left)
        if (a.toeside == toeside) return a.trick;
    // With just a toeside trick left and the rider heelside, the back 180 changes his side so that
    // the trick can follow. With nothing left he only rides.
    return left.empty() ? AirTrickType::NONE : AirTrickType::BACK_180;
}

std::vector<TrickAsk> LandTricks(eng::Harness& harness, ScenePlayer& player,
                                 const std::vector<TrickAsk>& asks, float seconds,
                                 const std::vector<std::string>& okButtons,
                                 const std::function<void(const TrickAsk&)>& afterLanding) {
    std::vector<TrickAsk> landed;
    std::vector<TrickAsk> left = asks;
    KiteSurfManager* coordinator = ScenePlayer::Coordinator(harness);
    if (!coordinator) return landed;
    int owner = 0;
    // The handler writes to this function's locals, so it has to be removed before returning; the
    // address of owner is the key for that.
    KiteSurfManager::JumpLandedInSuccess.Add(&owner, [&] {
        const JumpData* jump = coordinator->GetJumpData();
        if (!jump || !jump->TrickDescription()) return;
        const TrickAsk got{jump->TrickDescription()->TrickType(), jump->ToesideTakeoff()};
        landed.push_back(got);
        // Removes every equal ask, so an ask given twice is met by one landing. The side is part
        // of the comparison: a toeside back 180 does not meet a heelside one.
        left.erase(std::remove(left.begin(), left.end(), got), left.end());
    });
    TrickPlayer jumper;
    constexpr int cOkFinger = 6;
    float panelFor = 0.0f;  // s an ok button has been on screen
    bool tapping = false;
    size_t heard = 0;  // landings passed to afterLanding
    // Counted from the frame time at the start: 150 s at 60 frames a second is about 9000 steps.
    const int frames = static_cast<int>(seconds / harness.FrameTime());
    for (int i = 0; i < frames && !left.empty(); ++i) {
        // Released one step after it was set, which makes the touch a tap.
        if (tapping) {
            harness.Input().ReleaseTouch(cOkFinger);
            tapping = false;
        }
        eng::Vector2 at;
        // The search stops at the first button on screen, which leaves that one's centre in at.
        const auto shown = std::find_if(okButtons.begin(), okButtons.end(), [&](const std::string& b) {
            return harness.GetEngine().GetUI().ElementScreenCentre(b, at);
        });
        panelFor = shown != okButtons.end() ? panelFor + harness.FrameTime() : 0.0f;
        if (panelFor > 0.5f) {
            harness.Input().SetTouch(cOkFinger, at);
            tapping = true;
            // Starting again from zero leaves another half second before a second tap if the panel
            // stays up.
            panelFor = 0.0f;
        }
        const Panel_TrickSelection* fan = Fan(harness);
        // In the air the fan may offer grabs, which reads as heelside here; that does no harm, as
        // Frame looks at the trick in the Ride step alone.
        const bool toeside = fan && fan->CurrentTrickAvailability() == TrickSelectionType::Toe;
        jumper.Frame(harness, player, NextTrick(left, toeside));
        harness.Step();
        // Called after the step rather than inside the landing event, and before the loop's test,
        // so the landing that ends the run is heard too.
        for (; heard < landed.size(); ++heard)
            if (afterLanding) afterLanding(landed[heard]);
    }
    // The run can end with a finger down, so both touches are taken off before the caller goes on.
    if (tapping) harness.Input().ReleaseTouch(cOkFinger);
    jumper.Lift(harness);
    KiteSurfManager::JumpLandedInSuccess.Remove(&owner);
    return landed;
}

bool RideAdvancedJumpingTask(eng::Harness& harness, ScenePlayer& player, float seconds,
                             const std::function<void(const TrickAsk&)>& afterLanding) {
    const std::vector<TrickAsk> asks = {
        {AirTrickType::BACK_180, false}, {AirTrickType::FRONT_360, false}, {AirTrickType::BACK_360, true}};
    const std::vector<TrickAsk> landed =
        LandTricks(harness, player, asks, seconds,
                   {"AdvancedJumping Wipeout Ok", "AdvancedJumping TerrainCrash Ok"}, afterLanding);
    // Looks for each ask among the landings, since these also hold side changes and repeats;
    // running out of time with one missing gives false.
    return std::all_of(asks.begin(), asks.end(), [&](const TrickAsk& a) {
        return std::find(landed.begin(), landed.end(), a) != landed.end();
    });
}

}  // namespace ridebot
