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
//   - the speed is the read-out's number.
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
    Sight kite, rider, board, flag, arrow;
    eng::Vector2 kiteNose;                 // unit, px: where the canopy's leading edge points
    eng::Vector2 boardAxis;                // unit, px: the board's length, either way
    eng::Vector2 flagAxis;                 // unit, px: where the flag's arrow points
    eng::Vector2 arrowAxis;                // unit, px: where the arrow by the rider points
    std::vector<Sight> landmarks;          // the course's lines and buoys, which stand still
    int speed = -1;                        // the read-out's km/h, -1 when none is drawn
    std::optional<eng::Rect> knob, track;  // the edging slider's, when drawn
    std::vector<SeenGraphic> texts;        // every drawn text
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
    enum class Turn { None, Stopping, Diving };

    Glance Take() const;
    const Glance* Delayed(float delay) const;
    float Jittered(float base);
    static bool Standing(const Glance& g);
    // +1 when the still things drift left (the rider goes right), -1 the other way, 0 unknown.
    static float Travel(const Glance& now, const Glance& before);

    void ReadTask(const std::string& text, const std::string& button);
    void Ride(const Glance& now, const Glance& before, float dt);
    void FlyKite(const Glance& now, const Glance& before, float across, float elevation, float dt);
    void EdgeBoard(eng::Harness& harness, const Glance& now);
    void LiftThumb(eng::Harness& harness);
    bool ClickPanel(eng::Harness& harness, const Glance& now);
    // The home page's way to the kite school, the lesson's card, a tap through the location's
    // fly-in; true while the mouse is busy with them.
    bool ClickMenus(eng::Harness& harness, const Glance& now);
    void Click(eng::Harness& harness, eng::Vector2 at);
    void PressKeys(int turn, float dt);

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

    // Riding: the course wanted and the turn under way.
    float mTaskSide = 1.0f;    // the way the task read last sends the rider out
    float mWantedUp = 0.0f;    // degrees the board should point above straight across, as drawn
    float mEdgeWanted = 0.0f;  // -1 toe .. +1 heel
    Turn mTurn = Turn::None;
    float mTurnSince = 0.0f;     // s
    bool mTurnPrompted = false;  // the prompt to turn is on the screen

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
};

}  // namespace ridebot
