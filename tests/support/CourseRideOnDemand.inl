// Tricks on demand: each request read off its panel and met through the trick fan. A steady rider
// only pops straight jumps; a fast one presses the asked trick on the side it asks for, with its grab.
#pragma once

#include <string>
#include <vector>

#include "game/Types/ChallengeTrickRequirement.h"
#include "game/Types/JumpData.h"

namespace flowtest {

inline void CourseRideFixture::RideOnDemand(Challenge_OnDemand& kind, RideStyle style, RunOutcome& out) {
    // A broad reach: the water start comes quickest downwind, and speed makes the height asked for.
    pilot.Plan().course = -25.0f;
    const std::vector<ChallengeTrickRequirement>& asks = kind.Descriptor().TricksRequired();
    // Every request may use its whole countdown before the run ends on it.
    float longest = 10.0f;
    for (const ChallengeTrickRequirement& r : asks) longest += r.timeLimit + 2.0f;
    auto over = [&] { return kind.ChallengeInEndState(); };
    if (style == RideStyle::Steady) {
        // Straight jumps every few seconds whatever is asked: a rotation, a grab or a toeside take-off
        // is beyond this rider.
        jumpEvery = 4.0f;
        trickButton = 1;
        FlyFor(longest, over);
        out.score = kind.TotalScore();
        return;
    }

    jumpEvery = 0.0f;  // the fan is worked here, not by the fixture's plain jumps
    VZLChallenge_UI* ui = harness->FindObjectOfType<VZLChallenge_UI>();
    Panel_TrickSelection* fan = Controls()->TrickSelection();
    eng::UISystem* screen = eng::UISystem::ForScene(harness->GetScene());
    if (!ui || !fan || !screen) {
        ADD_FAILURE() << "no request panel or trick fan";
        return;
    }
    // Jumps wait for this speed: slower take-offs fall short of the later rows' heights.
    constexpr float cTakeoffSpeed = 7.0f;  // m/s
    enum class Step { Ride, Load, Air };
    Step step = Step::Ride;
    bool pressed = false;  // the trick thumb is down on a button
    bool tapping = false;  // ... for a tap on the centre, lifted on the next frame
    bool grabbed = false;  // the grab for this jump was held and let go
    float heldFor = 0.0f;  // s the trick button has been held, then s since the take-off
    float gripFor = 0.0f;  // s the hand has been on the board
    BoardGrabType grab = BoardGrabType::NONE;
    eng::Vector2 at;
    const float dt = harness->FrameTime();

    auto press = [&](const std::string& name) {
        if (!screen->ElementScreenCentre(name, at)) return false;
        harness->Input().SetTouch(cTrickThumb, at);
        pressed = true;
        return true;
    };
    auto lift = [&] {
        if (pressed) harness->Input().ReleaseTouch(cTrickThumb, at);
        pressed = false;
    };
    // A tap on the fan's centre shows its next set.
    auto cycle = [&] { tapping = press(cTrickButtonCentreName); };
    // The fan button (1-4) that shows `matches` in the set on screen; 0 when another set holds it.
    auto buttonFor = [&](auto matches) {
        for (int b = 1; b <= 4; ++b) {
            const int e = fan->EntryForButton(b);
            if (e >= 0 && matches(static_cast<size_t>(e))) return b;
        }
        return 0;
    };
    auto trickButtonFor = [&](AirTrickType t) {
        const bool heel = fan->CurrentTrickAvailability() == TrickSelectionType::Heel;
        const std::vector<TrickSelectorData>& list =
            heel ? fan->pHeelTrickSelectorData : fan->pToeTrickSelectorData;
        return buttonFor([&](size_t e) { return e < list.size() && list[e].airTrickType == t; });
    };
    auto grabButtonFor = [&](BoardGrabType g) {
        const std::vector<GrabSelectorData>& list = fan->pGrabSelectorData;
        return buttonFor([&](size_t e) { return e < list.size() && list[e].grabType == g; });
    };

    FlyFor(longest, [&] {
        if (over()) return true;
        if (tapping) {
            lift();
            tapping = false;
            return false;
        }
        const ActionState a = Action();
        switch (step) {
            case Step::Ride: {
                const size_t i = static_cast<size_t>(kind.TrickRequestIndex());
                const bool open =
                    kind.AwaitingTrickFulfillment() && ui->TrickRequesterShowing() && i < asks.size();
                const TrickSelectionType side = fan->CurrentTrickAvailability();
                if (!open || !Up() || a != ActionState::Default || upFor < 1.0f ||
                    !fan->SelectorAvailable() ||
                    (side != TrickSelectionType::Heel && side != TrickSelectionType::Toe) ||
                    std::fabs(Rider().Speed()) < cTakeoffSpeed)
                    break;
                const ChallengeTrickRequirement& r = asks[i];
                const bool onItsSide = r.fromToeside == (side == TrickSelectionType::Toe);
                // On the wrong side a back 180 turns the rider round first; it scores nothing.
                grab = onItsSide ? r.grabType : BoardGrabType::NONE;
                const int b = trickButtonFor(onItsSide ? r.jumpType : AirTrickType::BACK_180);
                if (b == 0) {
                    cycle();
                } else if (press(std::string(cTrickButtonName) + std::to_string(b))) {
                    step = Step::Load;
                    heldFor = 0.0f;
                }
                break;
            }
            case Step::Load:
                // Held through the whole load for the highest pop, then lifted.
                heldFor += dt;
                if (a != ActionState::Load && heldFor > 0.1f) {
                    lift();  // the load was cancelled
                    step = Step::Ride;
                } else if (heldFor >= 0.8f) {
                    lift();
                    step = Step::Air;
                    heldFor = 0.0f;
                    grabbed = false;
                }
                break;
            case Step::Air:
                heldFor += dt;
                if (a != ActionState::Pop && a != ActionState::Jump) {
                    lift();
                    if (heldFor > 0.5f) step = Step::Ride;  // landed, or fell
                    break;
                }
                if (grab == BoardGrabType::NONE || grabbed || a != ActionState::Jump) break;
                if (pressed) {
                    // Held until the hand is on the board, and let go before touchdown: a landing with
                    // the board in hand is a fall.
                    if (Coordinator()->RiderIsGrabbingBoard()) gripFor += dt;
                    const JumpData* j = Coordinator()->GetJumpData();
                    if (gripFor >= 0.05f || (j && j->Velocity().y < 0.0f && j->TimeToLand() < 0.3f)) {
                        lift();
                        grabbed = true;
                    }
                    break;
                }
                if (fan->CurrentTrickAvailability() != TrickSelectionType::Grab) break;
                if (const int b = grabButtonFor(grab); b == 0) {
                    cycle();
                } else {
                    press(std::string(cTrickButtonName) + std::to_string(b));
                    gripFor = 0.0f;
                }
                break;
        }
        return false;
    });
    lift();
    out.score = kind.TotalScore();
}

}  // namespace flowtest
