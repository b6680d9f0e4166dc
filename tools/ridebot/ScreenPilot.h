#pragma once
// A player who knows only what the screen shows: each frame it looks (ScreenView), and acts on what
// it saw a reaction time before, through a desktop player's hands only: the arrow keys standing in
// for tilt (held for a person's times, through the same easing the desktop's keys get), the mouse
// on the edging slider it sees, and clicks on the buttons whose labels it reads. It never reads
// the lesson's, the rider's or the kite's state. Its timing is seeded, so a run is reproducible.
//
// What it makes of the screen:
//   - the kite's place in the wind window is its drawn position around the rider's: straight up is
//     12 o'clock, and the window's edge is the circle the kite reaches farthest out on;
//   - the kite flies where its nose points (the canopy's leading edge as drawn); a key turns the
//     nose while it is held, left anticlockwise;
//   - the rider stands when his drawn body rises well over the board, and sits in the water when
//     it lies low beside it;
//   - the board runs along its drawn length: a course is held by edging toward the wind (the
//     slider's knob down, toward the heel mark) to point it up, easing off to let it run down;
//   - which way the rider goes shows in how the course's lines and buoys drift across the screen;
//   - a line to ride out through is aimed at its middle; a gate at the point between its buoys,
//     the far buoy drawn smaller;
//   - the speed is the read-out's number, a jump's height the jump read-out's;
//   - a list of tricks to land reads each row by its text and the mark beside it, filled in once
//     the trick is landed.
// What to do comes from the panels' texts, read at a person's pace before their button is clicked.
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/TiltEmulator.h"
#include "engine/math/Vector2.h"
#include "tools/ridebot/ScreenView.h"

namespace eng {
class Harness;
}

namespace ridebot {

// A panel the pilot read: when, what it said and the button it offered.
struct Reading {
    float time = 0.0f;  // s since the pilot started looking
    std::string text;
    std::string button;  // the label, as drawn without its markup
};

// A person's timing.
struct PilotTiming {
    float reaction = 0.25f;  // s from a change on the screen to the hand's answer
    float keyHold = 0.12f;   // s a key stays down at the least once pressed
    float readRate = 40.0f;  // characters a second a panel's text is read at
    uint32_t seed = 1;       // the spread of each reaction and hold about those
};

// What the pilot takes in from one frame.
struct Glance {
    float time = 0.0f;  // s since the pilot started looking
    Sight kite, rider, board, flag, arrow, target;
    eng::Vector2 kiteNose;                 // unit, px: where the canopy's leading edge points
    eng::Vector2 boardAxis;                // unit, px: the board's length, either way
    eng::Vector2 flagAxis;                 // unit, px: where the flag's arrow points
    eng::Vector2 arrowAxis;                // unit, px: where the arrow by the rider points
    std::vector<Sight> landmarks;          // the course's lines and buoys, which stand still
    std::vector<Sight> lines;              // the lines to ride out through
    std::vector<Sight> gates;              // a course's gates in order, unseen ones not `seen`
    int speed = -1;                        // the read-out's km/h, -1 when none is drawn
    float height = -1.0f;                  // m of the jump read-out, -1 when none is drawn
    std::optional<eng::Rect> knob, track;  // the edging slider's, when drawn
    std::optional<eng::Rect> fanCentre;    // the trick fan's centre button, when drawn
    std::vector<std::string> fanTricks;    // the trick names the fan's buttons show
    std::vector<SeenGraphic> texts;        // every drawn text
    // A list of tricks to land, as its rows read, each with whether its mark is filled in.
    std::vector<std::pair<std::string, bool>> checklist;
};

class ScreenPilot {
public:
    explicit ScreenPilot(const PilotTiming& timing = {});

    // One frame: looks at the screen as the last frame left it and moves the hands for the next.
    void Frame(eng::Harness& harness);
    // Hands off the keys, the mouse and the slider.
    void LetGo(eng::Harness& harness);

    // --- The plan, taken from the panels read; a caller may set it too. ---
    float side = 1.0f;        // -1 riding to the left of the screen, +1 to the right
    bool followFlag = false;  // edge to the flag's heading rather than a little upwind
    float parkClock = 50.0f;  // degrees from 12 o'clock the kite is kept at while riding
    bool sweepKite = false;   // swing the kite from side to side, to be dragged along
    // The trick button jumped with, by its label (none: no jumps), and a grab taken in the air.
    std::string trick;
    bool grabInAir = false;
    bool carves = false;      // turn by carving (else on the heels), once a lesson has taught it
    bool toeside = false;     // riding on the toe edge, the back to the kite
    bool clickPanels = true;  // click the panels' buttons once read
    // The lesson to take, by the name on its card: from the home page to the kite school's page,
    // and there its card.
    std::string lessonToTake;

    // What the last frame showed and the hands did, for a trace.
    const Glance* Seen() const { return mGlances.empty() ? nullptr : &mGlances.back(); }
    std::string Describe() const;
    // Every panel read, in order.
    const std::vector<Reading>& Read() const { return mRead; }
    bool Turning() const { return mTurn != Turn::None; }

private:
    enum class Turn { None, Stopping, Diving, Carving };
    struct KiteAim {
        float across;     // the side of the window the kite goes to
        float elevation;  // degrees over the water
    };
    struct Trick {
        std::string name;  // as the fan's button reads
        bool toeside;      // jumped from the toe edge
    };
    // A list row's trick ("Toeside back 360"): the fan's name for it and its edge; false when the
    // row names none.
    static bool TrickOfRow(const std::string& row, Trick& trick);
    // The list's row for `trick`, filled in or not; null when no list is drawn.
    static const std::pair<std::string, bool>* RowOf(const Glance& g, const Trick& trick);
    enum class Jump { None, Loading, Air };

    Glance Take() const;
    const Glance* Delayed(float delay) const;
    float Jittered(float base);
    static bool Standing(const Glance& g);
    // +1 when the still things drift left (the rider goes right), -1 the other way, 0 unknown.
    static float Travel(const Glance& now, const Glance& before);

    void ReadTask(const std::string& text, const std::string& button);
    void Ride(const Glance& now, const Glance& before, float dt);
    // Degrees above straight across the wind the board should point, as drawn, on the way shown.
    float WantedCourse(const Glance& now);
    // The next gate ahead of the row being ridden, or null; and whether the row out is all behind.
    const Sight* NextGate(const Glance& now) const;
    bool PastTheRowOut(const Glance& now) const;
    // The turn under way (begun when wanted): where the kite goes, the edge it takes.
    KiteAim Turning(const Glance& now, const Glance& before, float boardUp);
    void FlyKite(const Glance& now, const Glance& before, float across, float elevation, float dt);
    // The way the kite should fly on the screen: across to `across` at `elevation` degrees over the
    // water, or at a target on the window; false when the kite or the rider is not in view.
    bool WantedWay(const Glance& now, const Glance& before, float across, float elevation,
                   eng::Vector2& wanted);
    // The keys that turn the drawn nose toward `wanted`.
    void SteerNose(const Glance& now, const Glance& before, eng::Vector2 wanted, float dt);
    void EdgeBoard(eng::Harness& harness, const Glance& now);
    void LiftThumb(eng::Harness& harness);
    bool ClickPanel(eng::Harness& harness, const Glance& now);
    // The home page's way to the kite school, the lesson's card, a tap through the location's
    // fly-in; true while the mouse is busy with them.
    bool ClickMenus(eng::Harness& harness, const Glance& now);
    void Click(eng::Harness& harness, eng::Vector2 at);
    void PressKeys(int turn, float dt);
    // A jump from the trick button named by `trick`: held to load, let go to pop, a grab pressed
    // in the air; true while the mouse is busy with it.
    bool JumpFrame(eng::Harness& harness, const Glance& now);
    // A drawn, pressable text reading `text` as its plain words, or null.
    static const SeenGraphic* Label(const Glance& g, const std::string& text);

    PilotTiming mTiming;
    std::mt19937 mRandom;
    ScreenView mView;
    std::deque<Glance> mGlances;
    float mTime = 0.0f;
    float mReaction = 0.25f;  // s: this moment's reaction, redrawn now and then

    // Keys: -1 left held, +1 right held, 0 none.
    eng::TiltEmulator mTilt;
    int mKey = 0;
    float mKeyHeldFor = 0.0f;
    float mKeyHold = 0.12f;
    float mNoseRate = 0.0f;       // degrees/s the drawn nose turns at
    float mWindowRadius = 0.0f;   // px: the farthest out the kite has been drawn from the rider
    bool mPassReturning = false;  // a low pass of the kite on its way back up
    bool mComingIn = false;       // the kite on its way back in from the window's edge
    float mSweepSide = 1.0f;      // the way the swung kite is going

    // Riding: the course wanted and the turn under way.
    float mTaskSide = 1.0f;    // the way the task read last sends the rider out
    float mWantedUp = 0.0f;    // degrees the board should point above straight across, as drawn
    float mEdgeWanted = 0.0f;  // -1 toe .. +1 heel
    float mGateCourse = 0.0f;  // degrees: the course set for the next gate
    Turn mTurn = Turn::None;
    float mTurnSince = 0.0f;             // s
    int mTurnSpeed = 0;                  // km/h the read-out showed as the turn began
    bool mTurnWanted = false;            // a panel or the area's warning says to turn round
    bool mPassedAlong = false;           // the carving board has swung along the wind
    std::optional<float> mEdgeOverride;  // the edge a turn holds, whatever the course

    // Jumping.
    Jump mJump = Jump::None;
    float mJumpSince = 0.0f;     // s the phase began
    float mLastJump = -100.0f;   // s the last jump came down
    float mUpFor = 0.0f;         // s the rider has been seen standing
    bool mGrabbing = false;      // a grab button held in the air
    bool mGrabbed = false;       // this jump's grab taken
    float mGrabAt = 0.0f;        // s the grab button went down
    float mGrabHeight = 0.0f;    // px the rider stood in the air as the grab went down
    float mCurledAt = -1.0f;     // s the rider was first seen curled up over the grab
    std::vector<Trick> mTricks;  // the tricks a lesson asks for, not yet landed
    std::string mJumpTrick;      // the trick of the jump under way
    std::string mPendingTrick;   // the trick of the last landing, until no wipeout is told of it
    bool mPendingToeside = false;
    bool mPendingListed = false;     // its row on the list was not filled in before the jump
    bool mJumpListed = false;        // the same for the jump under way
    float mLandedAt = -1.0f;         // s the last jump came down, until its landing is taken as clean
    float mDownSinceLanding = 0.0f;  // s the rider has been seen off the board since then
    float mCentreTapAt = -10.0f;     // s of the last tap on the fan's centre

    // The mouse: on the slider's knob, or clicking.
    bool mThumbDown = false;
    eng::Vector2 mThumb;
    std::deque<std::pair<float, float>> mThumbHistory;  // (s, px y) of the thumb's last moves
    float mDownFor = 0.0f;                              // s the rider has been seen down
    std::string mPanel;                                 // the panel text being read
    float mReadSince = -1.0f;                           // s when it was first seen
    float mClickAt = -1.0f;                             // s when the click went down
    bool mClicking = false;
    float mMenuClickAt = -10.0f;  // s of the last click on a menu
    eng::Vector2 mClickPoint;
    std::vector<Reading> mRead;

    // For the trace.
    float mSeenElevation = 0.0f, mSeenBoardUp = 0.0f;
    bool mBoardUpKnown = false;  // the last frame's board reading follows on to this one's
};

}  // namespace ridebot
