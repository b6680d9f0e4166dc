#pragma once
// The scripted player's rotated jumps from the trick fan, the way a player works it: once up and
// riding steadily at speed, the fan's centre tapped until the set on screen holds the trick, its
// button held through the whole load and lifted to pop, the kite sent up in the air (the pilot's
// plan) for the hang time a rotation needs. The kite and the edging are the scene player's.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"

namespace eng {
class Harness;
}
class Panel_TrickSelection;

namespace ridebot {
class ScenePlayer;

// A trick from one side: what a lesson or a challenge asks for, or what a landing was.
struct TrickAsk {
    AirTrickType trick = AirTrickType::JUMP;
    bool toeside = false;
    bool operator==(const TrickAsk&) const = default;
};

class TrickPlayer {
public:
    // One frame before the step: the kite flown and the board edged by `player`, and the fan worked
    // toward a jump of `trick` from the side the rider is on (NONE: only riding).
    void Frame(eng::Harness& harness, ScenePlayer& player, AirTrickType trick);
    // A jump under way: from the first touch on the fan until the rider is back on the board.
    bool Jumping() const { return mStep != Step::Ride; }
    // The thumb off the fan and the jump forgotten.
    void Lift(eng::Harness& harness);

    int finger = 3;             // the thumb on the trick fan
    float loadFor = 0.8f;       // s the button is held: the whole load, for the highest pop
    float steadyFor = 2.0f;     // s up and riding before a jump
    float takeoffSpeed = 6.0f;  // m/s: from a board planing at speed, not one still getting going
    float pastLanding = 0.5f;   // s after the touchdown before the next jump is thought of

private:
    enum class Step { Ride, Tapping, Load, Air };
    // The fan button (1-4) of `trick` in the set on screen; 0 when another set holds it, -1 when no
    // set of this side has it.
    int ButtonFor(eng::Harness& harness, AirTrickType trick) const;
    bool Press(eng::Harness& harness, const std::string& name);

    Step mStep = Step::Ride;
    bool mPressed = false;
    eng::Vector2 mAt;     // px, where the thumb is down
    float mTimer = 0.0f;  // s held, then s since the touchdown
    float mUpFor = 0.0f;  // s up and riding without a break
    int mTaps = 0;        // centre taps for this jump: a set that never shows the trick stops them
};

// A grab from the fan in the air, as a player holds one: once the fan offers the grabs after the
// take-off, the grab's button pressed (the centre tapped first where another set holds it) and held
// until the hand has been on the board for `gripFor`, and let go at the latest when the landing is
// near: a landing with the board in hand is a fall.
class AirGrab {
public:
    // One frame before the step, in any phase of the ride; does nothing unless airborne.
    void Frame(eng::Harness& harness, BoardGrabType grab);
    // The same with fan button `button` (1-4) held, whatever grab the set on screen gives there: the
    // game takes any grab on a trick that has grabs, as a lesson's demonstration shows one.
    void FrameOnButton(eng::Harness& harness, int button);
    void Lift(eng::Harness& harness);

    int finger = 3;             // the thumb on the trick fan, free once the pop is lifted
    float gripFor = 0.4f;       // s the hand stays on the board
    float letGoBefore = 0.45f;  // s before the predicted touchdown at the latest

private:
    // The phases of the ride kept, and a held or tapped button seen to; true when that was all.
    bool Holding(eng::Harness& harness);
    bool LandingNear(const eng::Harness& harness) const;
    // The fan while it offers this jump a grab and the hand is still free for one, or null.
    const Panel_TrickSelection* OfferedFan(const eng::Harness& harness) const;
    void Press(eng::Harness& harness, int button);  // 0: a tap on the centre

    bool mPressed = false;
    bool mTapping = false;  // a centre tap, lifted in the next frame
    bool mDone = false;     // this jump's grab held and let go
    bool mAirborne = false;
    float mGripped = 0.0f;  // s the hand has been on the board
    eng::Vector2 mAt;
};

// The trick a rider on that side goes for: the first still asked for from it, else a back 180,
// which lands him riding the other side.
AirTrickType NextTrick(const std::vector<TrickAsk>& left, bool toeside);

// Rides until every ask has been landed clean, or `seconds` pass, taking the asks as the sides come
// (a back 180 between them where the rider is on the wrong side); any of `okButtons` (a failure
// panel's) is tapped once it has shown for half a second. `afterLanding` hears each clean landing
// in the frame after it. Gives every clean landing in order, the side changes among them; the asks
// are met when each is among them.
std::vector<TrickAsk> LandTricks(eng::Harness& harness, ScenePlayer& player,
                                 const std::vector<TrickAsk>& asks, float seconds,
                                 const std::vector<std::string>& okButtons = {},
                                 const std::function<void(const TrickAsk&)>& afterLanding = {});

// The advanced-jumping lesson's task from its your-turn panel's tap on: a heelside back 180, a
// heelside front 360 and a toeside back 360 landed, its failure panels tapped away, within
// `seconds`. True once all three are landed; the lesson's end panel comes in the next frame.
bool RideAdvancedJumpingTask(eng::Harness& harness, ScenePlayer& player, float seconds = 150.0f,
                             const std::function<void(const TrickAsk&)>& afterLanding = {});

}  // namespace ridebot
