#include "tools/ridebot/ScreenPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/input/ScriptedInput.h"
#include "engine/testing/Harness.h"

namespace ridebot {
namespace {

constexpr float cRad = 57.29578f;
constexpr int cMouse = 0;  // the desktop's one pointer

// The things the pilot knows by their look.
constexpr const char* cKite = "CanopyMesh";
constexpr const char* cRider = "RiderModel";
constexpr const char* cBoard = "TwinTip";
constexpr const char* cHeadingFlag = "BoardControl HeadingFlag";
constexpr const char* cHeadingFlagArrow = "BoardControl HeadingFlag Arrow";
constexpr const char* cArrow = "BoardStartsOffscreenMarker";   // the arrow by the rider to the next line
constexpr const char* cTarget = "KiteControlTarget";           // a hoop on the window to fly the kite through
constexpr const char* cOutLine = "ChangeDirectionFinishLine";  // a line to ride out through and turn past
// A carving course: a row of orange gates out, then a row of yellow ones back, each a pair of buoys.
constexpr int cGates = 6;
constexpr int cGatesOut = 3;
constexpr const char* cKnob = "BoardController_EdgingSlider";
// A heelside turn as the changing-direction demonstration shows it: the kite held low while the
// board brakes, so that its dive to the other side passes low through the pull; the slider's knob
// at a steady bite of its travel toward the heel mark through the dive.
constexpr float cBrakeElevation = 25.0f;  // degrees over the water, as drawn
constexpr float cDiveElevation = 28.0f;
constexpr float cDiveEdge = 0.6f;
constexpr float cGrabHeldCurled = 0.05f;  // s a grab is held on once the rider is seen curled up
// Over the top in a carve, the kite is brought back up toward the middle once it is this far out
// (degrees round the window, as drawn): further out it pulls too little to drive the board out.
constexpr float cCarveOut = 30.0f;
// Seconds seen off the board after a landing that make it a wipeout.
constexpr float cWipedOut = 1.0f;
constexpr const char* cTrack = "EdgingSlider Track";
// Out toward the window's side the water is drawn some way up from the rider: a kite chasing a
// target goes no further down once it looks this high over the water.
constexpr float cLowTarget = 30.0f;  // degrees, as drawn
// The courses' lines and buoys, which stand still on the water.
constexpr const char* cLandmarks[] = {"ChangeDirectionFinishLine", "ChangeDirectionComeBackLine",
                                      "BoardStartsFinishLine"};

float Angle(eng::Vector2 v) {
    return std::atan2(v.y, v.x) * cRad;
}
float DeltaAngle(float from, float to) {
    return std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
}
// Degrees from `a` round to `b`, anticlockwise positive.
float SignedAngle(eng::Vector2 a, eng::Vector2 b) {
    return DeltaAngle(Angle(a), Angle(b));
}
std::string Plain(const std::string& label) {
    std::string out;
    bool tag = false;
    for (char c : label) {
        if (c == '<') tag = true;
        if (!tag) out += c;
        if (c == '>') tag = false;
    }
    return out;
}
// The button labels a panel offers: its bold words, but for the pause and the rank's "?".
// A button's label, not a title: the interface is scaled to the screen's height, upright too, where
// a button stands 107 px tall at 960.
bool ButtonLabel(const SeenGraphic& g, float screenHeight) {
    return g.text.rfind("<b>", 0) == 0 && g.text != "<b>II</b>" && g.text != "<b>?</b>" &&
           g.rect.height <= 0.12f * screenHeight;
}
bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
// How far above straight across the wind a drawn direction points, toward the viewer (upwind)
// positive, for a rider going `side` (a direction the other way counts as turned right round),
// the drawn depth stretched by `depth` to the look of a landscape screen.
float Upwindness(eng::Vector2 v, float side, float depth) {
    if (v.SqrMagnitude() < 1e-8f) return 0.0f;
    if (v.x * side < 0.0f) v = v * -1.0f;
    return std::atan2(-v.y * depth, std::fabs(v.x)) * cRad;
}
// How much flatter than on a landscape screen the water looks: on a narrower one the follow camera
// takes in the wind window's width by standing further back, so it looks across the water more
// nearly level, by about the screen's height over its width against 720 over 1280 (a heading of
// 15 degrees on a landscape screen is drawn at 5 upright at 540 x 960).
float DepthLook(eng::Vector2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    return std::max(1.0f, (screen.y / screen.x) / (720.0f / 1280.0f));
}

}  // namespace

ScreenPilot::ScreenPilot(const PilotTiming& timing)
    : mTiming(timing), mRandom(timing.seed), mReaction(timing.reaction), mKeyHold(timing.keyHold) {}

float ScreenPilot::Jittered(float base) {
    std::uniform_real_distribution<float> spread(0.8f, 1.2f);
    return base * spread(mRandom);
}

Glance ScreenPilot::Take() const {
    Glance g;
    g.time = mTime;
    g.kite = mView.Of(cKite);
    g.kiteNose = mView.AxisOf(cKite, {0.0f, 0.0f, -1.0f});
    g.rider = mView.Of(cRider);
    g.board = mView.Of(cBoard);
    g.boardAxis = mView.LongAxisOf(cBoard);
    g.flag = mView.Of(cHeadingFlag);
    g.flagAxis = mView.AxisOf(cHeadingFlagArrow, {0.0f, 0.0f, 1.0f});
    for (const Sight& t : mView.EachOf(cTarget))
        if (!g.target.seen || t.box.width * t.box.height > g.target.box.width * g.target.box.height)
            g.target = t;
    g.arrow = mView.Of(cArrow);
    g.arrowAxis = mView.AxisOf(cArrow, {0.0f, 0.0f, 1.0f});
    for (const char* name : cLandmarks)
        for (const Sight& s : mView.EachOf(name)) g.landmarks.push_back(s);
    g.lines = mView.EachOf(cOutLine);
    // A gate's middle between its buoys, the far one drawn smaller: weighed by how far each looks.
    for (int i = 0; i < cGates; ++i) {
        const std::string name = "Gate " + std::to_string(i);
        const Sight a = mView.Of(name + " Buoy A"), b = mView.Of(name + " Buoy B");
        Sight gate;
        if (a.seen && b.seen && a.box.height > 1.0f && b.box.height > 1.0f) {
            const float wa = 1.0f / a.box.height, wb = 1.0f / b.box.height;
            gate = mView.Of(name);
            gate.centre = (a.centre * wa + b.centre * wb) / (wa + wb);
        }
        g.gates.push_back(gate);
    }
    const SeenGraphic* tens = mView.Element("BoardOSD Tens");
    const SeenGraphic* units = mView.Element("BoardOSD Units");
    if (const SeenGraphic* height = mView.Element("JumpOSD Height")) {
        // Kept whole: strtof's end pointer looks into it after the call.
        const std::string text = Plain(height->text);
        char* end = nullptr;
        const float h = std::strtof(text.c_str(), &end);
        if (end && *end == '\0') g.height = h;
    }
    if (tens && units) {
        const std::string digits = Plain(tens->text) + Plain(units->text);
        g.speed = 0;
        for (char c : digits)
            if (c >= '0' && c <= '9') g.speed = g.speed * 10 + (c - '0');
    }
    if (const SeenGraphic* knob = mView.Element(cKnob)) g.knob = knob->rect;
    if (const SeenGraphic* centre = mView.Element("TrickButton Centre Arrow")) g.fanCentre = centre->rect;
    for (const SeenGraphic& t : mView.Graphics())
        if (t.name.rfind("TrickLabel ", 0) == 0 && !t.text.empty() && t.alpha >= 0.5f)
            g.fanTricks.push_back(t.text);
    if (const SeenGraphic* track = mView.Element(cTrack, 0.2f)) g.track = track->rect;
    for (const SeenGraphic& t : mView.Graphics())
        if (!t.text.empty() && t.alpha >= 0.5f) g.texts.push_back(t);
    // A list of tricks: each row's text with the round mark drawn just left of it, on its line.
    Trick trick;
    for (const SeenGraphic& row : g.texts) {
        if (!TrickOfRow(Plain(row.text), trick)) continue;
        const SeenGraphic* beside = nullptr;
        for (const SeenGraphic& mark : mView.Graphics())
            if (mark.middle >= 0.0f && mark.rect.XMax() <= row.rect.XMin() + 4.0f &&
                row.rect.XMin() - mark.rect.XMax() < 200.0f &&
                std::fabs(mark.rect.Center().y - row.rect.Center().y) < 0.5f * row.rect.height &&
                (!beside || mark.rect.XMax() > beside->rect.XMax()))
                beside = &mark;
        if (beside) g.checklist.emplace_back(Plain(row.text), beside->middle > 0.5f);
    }
    return g;
}

bool ScreenPilot::TrickOfRow(const std::string& row, Trick& trick) {
    const bool heel = row.rfind("Heelside ", 0) == 0, toe = row.rfind("Toeside ", 0) == 0;
    if (!heel && !toe) return false;
    const bool back = Has(row, " back "), front = Has(row, " front ");
    if (back == front) return false;
    // The fan names a full turn a roll.
    if (Has(row, " 360"))
        trick.name = back ? "Back Roll" : "Front Roll";
    else if (Has(row, " 180"))
        trick.name = back ? "Back 180" : "Front 180";
    else
        return false;
    trick.toeside = toe;
    return true;
}

const std::pair<std::string, bool>* ScreenPilot::RowOf(const Glance& g, const Trick& trick) {
    Trick row;
    for (const auto& r : g.checklist)
        if (TrickOfRow(r.first, row) && row.name == trick.name && row.toeside == trick.toeside) return &r;
    return nullptr;
}

const Glance* ScreenPilot::Delayed(float delay) const {
    const Glance* best = nullptr;
    for (const Glance& g : mGlances)
        if (g.time <= mTime - delay + 1e-4f) best = &g;
    return best ? best : (mGlances.empty() ? nullptr : &mGlances.front());
}

bool ScreenPilot::Standing(const Glance& g) {
    // Standing, the head is high over the board, most of its length; sitting in the water the body
    // is a low heap beside it.
    if (!g.rider.seen || !g.board.seen) return false;
    const float board = std::max(g.board.box.width, g.board.box.height);
    return g.rider.box.YMax() - g.board.centre.y > 0.55f * board;
}

float ScreenPilot::Travel(const Glance& now, const Glance& before) {
    const float span = now.time - before.time;
    if (span <= 0.0f) return 0.0f;
    float drift = 0.0f;
    int matched = 0;
    for (const Sight& s : now.landmarks) {
        const Sight* was = nullptr;
        for (const Sight& b : before.landmarks)
            if (!was || (b.centre - s.centre).SqrMagnitude() < (was->centre - s.centre).SqrMagnitude())
                was = &b;
        // The same thing a moment before, and not cut by the screen's edge.
        if (!was || (was->centre - s.centre).Magnitude() > 80.0f ||
            std::fabs(was->box.width - s.box.width) > 8.0f)
            continue;
        drift += s.centre.x - was->centre.x;
        ++matched;
    }
    if (matched == 0 || std::fabs(drift / static_cast<float>(matched)) / span < 6.0f) return 0.0f;
    return drift < 0.0f ? 1.0f : -1.0f;
}

void ScreenPilot::Frame(eng::Harness& harness) {
    const float dt = harness.FrameTime();
    mTime += dt;
    mView.Look(harness);
    mGlances.push_back(Take());
    while (!mGlances.empty() && mGlances.front().time < mTime - 2.0f) mGlances.pop_front();
    // A person's reaction wanders from moment to moment.
    if (std::fmod(mTime, 1.0f) < dt) mReaction = Jittered(mTiming.reaction);

    const Glance* now = Delayed(mReaction);
    const Glance* before = Delayed(mReaction + 0.1f);
    if (!now || !before) return;
    const bool clicking = clickPanels && (ClickPanel(harness, *now) || ClickMenus(harness, *now));
    const bool jumping = !clicking && JumpFrame(harness, *now);
    // Told to turn, or warned off the riding area's edge: turn round.
    if (std::any_of(now->texts.begin(), now->texts.end(), [](const SeenGraphic& t) {
            return Has(t.text, "Turn round now") || Has(t.text, "LEAVING THE RIDING AREA");
        }))
        mTurnWanted = true;
    // The last gate out passed: carve round for the row back.
    if (PastTheRowOut(*now) && mTurn == Turn::None) mTurnWanted = true;
    Ride(*now, *before, dt);
    if (!clicking && !jumping) EdgeBoard(harness, *now);
    harness.Input().SetAcceleration(mTilt.Step(dt));
}

const SeenGraphic* ScreenPilot::Label(const Glance& g, const std::string& text) {
    for (const SeenGraphic& t : g.texts)
        if (t.pressable && Plain(t.text) == text) return &t;
    return nullptr;
}

bool ScreenPilot::JumpFrame(eng::Harness& harness, const Glance& now) {
    const float dt = harness.FrameTime();
    mUpFor = Standing(now) ? mUpFor + dt : 0.0f;
    switch (mJump) {
        case Jump::None: {
            // A rider seen sitting in the water after the landing wiped out, told or not: the
            // trick is not done, and he starts again on his heels.
            if (mLandedAt >= 0.0f && !Standing(now)) mDownSinceLanding += dt;
            if (mLandedAt >= 0.0f && mDownSinceLanding > cWipedOut) {
                mPendingTrick.clear();
                mLandedAt = -1.0f;
                toeside = false;
            }
            // The jump landed last is clean once no wipeout is told of it: its trick is done, and a
            // 180 lands the rider on his other edge.
            if (mLandedAt >= 0.0f && mTime - mLandedAt > 2.5f) {
                std::erase_if(mTricks, [&](const Trick& t) {
                    return t.name == mPendingTrick && t.toeside == mPendingToeside;
                });
                if (mPendingTrick == "Back 180") toeside = !toeside;
                // A clean landing the list does not fill in was jumped from the other edge than
                // the one it was taken for.
                const std::pair<std::string, bool>* row = RowOf(now, {mPendingTrick, mPendingToeside});
                if (mPendingListed && row && !row->second) toeside = !toeside;
                mPendingTrick.clear();
                mLandedAt = -1.0f;
            }
            // The list on the screen says what is still to land.
            if (!now.checklist.empty()) {
                mTricks.clear();
                Trick t;
                for (const auto& row : now.checklist)
                    if (!row.second && TrickOfRow(row.first, t)) mTricks.push_back(t);
            }
            std::string wanted = trick;
            if (!mTricks.empty()) {
                // The next trick asked for on the edge ridden; for one on the other edge, a 180
                // first takes the rider over to it.
                wanted = "Back 180";
                for (const Trick& t : mTricks)
                    if (t.toeside == toeside) {
                        wanted = t.name;
                        break;
                    }
            }
            // From a steady ride at speed, some seconds after the last landing.
            if (wanted.empty() || mTurn != Turn::None || mUpFor < 2.0f || now.speed < 15 ||
                mTime - mLastJump < 5.0f)
                return false;
            const SeenGraphic* button = Label(now, wanted);
            if (!button) {
                // The fan shows another set: its centre button pages on to the next.
                if (now.fanCentre && !now.fanTricks.empty() && mTime - mCentreTapAt > 0.8f) {
                    LiftThumb(harness);
                    Click(harness, now.fanCentre->Center());
                    mCentreTapAt = mTime;
                    return true;
                }
                return false;
            }
            mJumpTrick = wanted;
            {
                const std::pair<std::string, bool>* row = RowOf(now, {wanted, toeside});
                mJumpListed = row && !row->second;
            }
            LiftThumb(harness);
            harness.Input().SetTouch(cMouse, button->rect.Center());
            mJump = Jump::Loading;
            mJumpSince = mTime;
            mGrabbed = mGrabbing = false;
            return true;
        }
        case Jump::Loading:
            // The button held while the lines load, then let go to pop.
            if (mTime - mJumpSince >= Jittered(0.8f)) {
                harness.Input().ReleaseTouch(cMouse);
                mJump = Jump::Air;
                mJumpSince = mTime;
            }
            return true;
        case Jump::Air:
            // A grab button pressed once the height read-out shows the rider well up in the air.
            if (grabInAir && !mGrabbed && now.height >= 0.5f && mTime - mJumpSince < 1.5f) {
                for (const SeenGraphic& t : now.texts)
                    if (t.pressable && Plain(t.text).ends_with(" Grab")) {  // the fan's grabs, by name
                        harness.Input().SetTouch(cMouse, t.rect.Center());
                        mGrabbed = mGrabbing = true;
                        mGrabAt = mTime;
                        mGrabHeight = now.rider.box.height;
                        mCurledAt = -1.0f;
                        break;
                    }
            }
            // Let go once the rider has been seen curled up over the board a moment (the hand takes
            // that long to reach it, and the grab counts only once it has), or after a second
            // whatever.
            if (mGrabbing && now.time > mGrabAt && now.rider.box.height <= 0.65f * mGrabHeight &&
                mCurledAt < 0.0f)
                mCurledAt = now.time;
            if (mGrabbing &&
                ((mCurledAt >= 0.0f && now.time - mCurledAt >= cGrabHeldCurled) || mTime - mGrabAt >= 1.0f)) {
                harness.Input().ReleaseTouch(cMouse);
                mGrabbing = false;
            }
            if (mTime - mJumpSince >= 2.5f && !mGrabbing) {
                mJump = Jump::None;
                mLastJump = mTime;
                mPendingTrick = mJumpTrick;
                mPendingToeside = toeside;
                mPendingListed = mJumpListed;
                mLandedAt = mTime;
                mDownSinceLanding = 0.0f;
                return false;
            }
            return true;
    }
    return false;
}

void ScreenPilot::LetGo(eng::Harness& harness) {
    LiftThumb(harness);
    if (mClicking) harness.Input().ReleaseTouch(cMouse, mClickPoint);
    mClicking = false;
    mKey = 0;
    mTilt.SetTarget(0.0f, 0.0f);
    harness.Input().SetAcceleration(mTilt.Step(harness.FrameTime()));
}

void ScreenPilot::ReadTask(const std::string& text, const std::string& button) {
    mRead.push_back({mTime, text, button});
    // The targets are flown in the follow camera's view, which draws the window smaller than the
    // demonstration's flights round it did.
    if (Has(text, "through each target")) mWindowRadius = 0.0f;
    // The way to go is the side the text names last.
    const auto last = [&text](const char* a, const char* b) {
        const size_t x = text.rfind(a), y = text.rfind(b);
        if (x == std::string::npos) return y == std::string::npos ? -1 : static_cast<int>(y);
        return y == std::string::npos ? static_cast<int>(x) : static_cast<int>(std::max(x, y));
    };
    const int left = last("to the left", "on the left");
    const int right = last("to the right", "on the right");
    if (left > right) mTaskSide = -1.0f;
    if (right > left) mTaskSide = 1.0f;
    // A failure's panel sends the rider back to try the same again; a task's names the way.
    side = mTaskSide;
    mTurn = Turn::None;
    mTurnWanted = false;
    mEdgeOverride.reset();
    // A lesson that asks for carving is ridden with carves from then on; its courses start on the
    // heels.
    if (Has(text, "carve round")) carves = true;
    // A failure puts the rider back in the water on his heels; so does a course begun afresh.
    if (button == "TRY AGAIN" || Has(text, "Ride through the")) toeside = false;
    // A jump that ends in a wipeout's panel did not land its trick, and the rider starts again
    // on his heels.
    if (Has(text, "Wipeout") || Has(text, "grabbing as you landed")) {
        mPendingTrick.clear();
        mLandedAt = -1.0f;
        toeside = false;
    }
    // The rotations asked for, by the names on the fan's buttons: a roll is a 360.
    if (Has(text, "heelside back 180"))
        mTricks = {{"Back 180", false}, {"Front Roll", false}, {"Back Roll", true}};
    if (Has(text, "flag")) followFlag = true;
    if (Has(text, "from side to side")) sweepKite = true;
    if (Has(text, "jumps over 2 metres") || Has(text, "jumps with a grab")) trick = "Jump";
    if (Has(text, "jumps with a grab")) grabInAir = true;
}

float ScreenPilot::WantedCourse(const Glance& now) {
    float wanted = 2.0f;  // a little above straight across the wind
    // An arrow by the rider points at the line to ride to: its way while it points ahead; once it
    // points back the line is passed, and the board runs a little downwind, which the turn's edging
    // up into the wind will take back.
    if (now.arrow.seen)
        wanted = now.arrowAxis.x * side > 0.2f ? Upwindness(now.arrowAxis, side, DepthLook(mView.Screen()))
                                               : -4.0f;
    // A line in sight ahead: at its middle, not far off straight across, for room to turn beyond it
    // on either side.
    if (!now.arrow.seen && now.rider.seen)
        for (const Sight& line : now.lines)
            if ((line.centre.x - now.rider.centre.x) * side > 30.0f)
                wanted =
                    std::clamp(Upwindness(line.centre - now.rider.centre, side, DepthLook(mView.Screen())),
                               -20.0f, 10.0f);
    // Gates: through the middle of the next one ahead of the row ridden (out on the heels, back on
    // the toes).
    // Close by, the course set for it is held through it.
    if (const Sight* gate = NextGate(now)) {
        const eng::Vector2 to = gate->centre - (now.board.seen ? now.board.centre : now.rider.centre);
        if (std::fabs(to.x) > 80.0f)
            mGateCourse = std::clamp(Upwindness(to, side, DepthLook(mView.Screen())), -30.0f, 25.0f);
        wanted = mGateCourse;
    }
    if (followFlag && now.flag.seen) {
        const eng::Vector2 flag =
            now.flagAxis.SqrMagnitude() > 0.0f ? now.flagAxis : now.flag.centre - now.rider.centre;
        wanted = Upwindness(flag, side, DepthLook(mView.Screen()));
    }
    return wanted;
}

const Sight* ScreenPilot::NextGate(const Glance& now) const {
    if (!now.rider.seen) return nullptr;
    const int first = toeside ? cGatesOut : 0;
    const Sight* next = nullptr;
    for (int i = first; i < first + cGatesOut && i < static_cast<int>(now.gates.size()); ++i) {
        const Sight& gate = now.gates[static_cast<size_t>(i)];
        const float ahead = (gate.centre.x - now.rider.centre.x) * side;
        if (gate.seen && ahead > 10.0f && (!next || ahead < (next->centre.x - now.rider.centre.x) * side))
            next = &gate;
    }
    return next;
}

bool ScreenPilot::PastTheRowOut(const Glance& now) const {
    if (!carves || toeside || !now.rider.seen || now.gates.size() < static_cast<size_t>(cGatesOut))
        return false;
    const Sight& last = now.gates[cGatesOut - 1];
    return last.seen && (last.centre.x - now.rider.centre.x) * side < -20.0f;
}

ScreenPilot::KiteAim ScreenPilot::Turning(const Glance& now, const Glance& before, float boardUp) {
    const eng::Vector2 d = now.kite.centre - now.rider.centre;
    const float radius = std::max(mWindowRadius, 1.0f);
    if (mTurn == Turn::None) {
        // A carve wants speed to carry it round; slow, the turn is made on the heels.
        mTurn = carves && now.speed >= 15 ? Turn::Carving : Turn::Stopping;
        mTurnSince = now.time;
        mTurnSpeed = now.speed;
        mPassedAlong = false;
        mPassReturning = false;
    }
    const auto done = [&] {
        side = -side;
        mBoardUpKnown = false;  // read afresh for the new way
        if (mTurn == Turn::Carving) toeside = !toeside;
        mTurn = Turn::None;
        mEdgeOverride.reset();
    };
    KiteAim aim{side, cBrakeElevation};
    switch (mTurn) {
        case Turn::Stopping: {
            // A turn on the heels, as the changing-direction lesson says: slow down with the board
            // dug in hard against the pull and the kite held low, as the demonstration holds it...
            mWantedUp = 90.0f;
            const bool slowed = now.speed >= 0 && now.speed <= 0.45f * static_cast<float>(mTurnSpeed);
            if (slowed || now.time - mTurnSince > 2.5f) mTurn = Turn::Diving;
            return aim;
        }
        case Turn::Diving: {
            // ... then the kite brought low across to the other side, whose pull takes the board back
            // the other way, the board held on a steady edge as the demonstration shows, not dug in
            // while it is slow. A kite that gets out to the far side pulls too little: back up
            // toward the middle and down again.
            mWantedUp = 90.0f;
            mEdgeOverride = toeside ? -cDiveEdge : cDiveEdge;
            const float outward = std::asin(std::clamp(-d.x * side / radius, -1.0f, 1.0f)) * cRad;
            if (!mPassReturning && outward > 30.0f) mPassReturning = true;
            if (mPassReturning && outward < 15.0f) mPassReturning = false;
            aim = mPassReturning ? KiteAim{side, 50.0f} : KiteAim{-side, cDiveElevation};
            if ((Travel(now, before) == -side && now.speed >= 3) || now.time - mTurnSince > 9.0f) done();
            return aim;
        }
        case Turn::Carving: {
            // A carve, as the carving lesson says: the kite taken up over 12 o'clock to the other
            // side, the weight on the other edge (the toes from the heels, the heels from the toes)
            // so the board carves round downwind and comes out riding the other way.
            mEdgeOverride = toeside ? 1.0f : -1.0f;
            const bool over = d.x * side < 0.0f;
            aim = {-side, 65.0f};
            if (over) {
                // Over the top, low through the pull on the new side to drive the board out of the
                // carve; back up toward the middle before it gets out to the window's edge.
                const float out = std::asin(std::clamp(-d.x * side / radius, -1.0f, 1.0f)) * cRad;
                if (!mPassReturning && out > cCarveOut) mPassReturning = true;
                if (mPassReturning && out < cCarveOut - 20.0f) mPassReturning = false;
                aim = mPassReturning ? KiteAim{side, 45.0f} : KiteAim{-side, 30.0f};
            }
            // The board's drawn length swings from across the screen to along it and back across.
            const float along =
                now.boardAxis.SqrMagnitude() > 0.0f
                    ? std::fabs(std::atan2(now.boardAxis.y, std::fabs(now.boardAxis.x))) * cRad
                    : 0.0f;
            if (along > 50.0f) mPassedAlong = true;
            if ((mPassedAlong && along < 25.0f && over) || now.time - mTurnSince > 7.0f) done();
            return aim;
        }
        default:
            (void)boardUp;
            return aim;
    }
}

void ScreenPilot::Ride(const Glance& now, const Glance& before, float dt) {
    const bool up = Standing(now);
    // The drawn length reads the same either way round: pointing near along the wind, the board
    // is taken to have gone on turning the way it was, not to have flicked over.
    float boardUp = Upwindness(now.boardAxis, side, DepthLook(mView.Screen()));
    const bool drawn = now.boardAxis.SqrMagnitude() > 0.0f;
    if (up && drawn && mBoardUpKnown) {
        float on = boardUp;
        if (boardUp - mSeenBoardUp > 120.0f) on -= 180.0f;
        if (boardUp - mSeenBoardUp < -120.0f) on += 180.0f;
        if (std::fabs(on) <= 120.0f) boardUp = on;
    }
    mSeenBoardUp = boardUp;
    // Not across a jump: the board spins in the air.
    mBoardUpKnown = up && drawn && mJump == Jump::None;
    mWantedUp = WantedCourse(now);
    const eng::Vector2 d = now.kite.centre - now.rider.centre;
    const float radius = std::max(mWindowRadius, 1.0f);
    KiteAim aim{side, 90.0f - parkClock};
    if (mJump != Jump::None) {
        // Sent up toward 12 o'clock while loading; in the air back the way the rider goes, so it
        // catches him.
        aim = {side, mJump == Jump::Loading ? 75.0f : 45.0f};
    } else if (sweepKite) {
        // Dragged through the water: the kite swung across the window and back, kept well clear of
        // the water, the way it is going turned once it is out toward the side (or once it stops
        // going that way: the edge of the window the drag leaves it).
        const float outward = std::asin(std::clamp(d.x * mSweepSide / radius, -1.0f, 1.0f)) * cRad;
        const float span = now.time - before.time;
        const float going =
            span > 1e-4f ? (now.kite.centre.x - before.kite.centre.x) * mSweepSide / span : 0.0f;
        if (outward > 30.0f || (outward > 8.0f && going < 20.0f)) mSweepSide = -mSweepSide;
        aim = {mSweepSide, 42.0f};
    } else if (mTurn != Turn::None || (mTurnWanted && up)) {
        mTurnWanted = false;
        aim = Turning(now, before, boardUp);
    } else if (!up) {
        // A water start: the kite dived low toward the way to go, then back up high. Out toward
        // the window's side the drawn kite looks higher over the water than it flies: the dive is
        // aimed high enough to keep it clear of the water there.
        const float outward = std::asin(std::clamp(d.x * side / radius, -1.0f, 1.0f)) * cRad;
        if (!mPassReturning && outward > 35.0f) mPassReturning = true;
        if (mPassReturning && outward < 0.0f) mPassReturning = false;
        aim = mPassReturning ? KiteAim{-side, 48.0f} : KiteAim{side, 30.0f};
    } else {
        // Riding: the kite held toward the way to go, brought back in from out by the window's edge,
        // where it pulls too little.
        mPassReturning = false;
        const float outward = std::asin(std::clamp(d.x * side / radius, -1.0f, 1.0f)) * cRad;
        if (!mComingIn && outward > 55.0f) mComingIn = true;
        if (mComingIn && outward < 35.0f) mComingIn = false;
        if (mComingIn) aim.across = -side;
    }
    FlyKite(now, before, aim.across, aim.elevation, dt);
}

void ScreenPilot::PressKeys(int turn, float dt) {
    // `turn` +1 turns the nose anticlockwise: the left key.
    const int key = -turn;
    mKeyHeldFor += dt;
    if (key != mKey && (mKey == 0 || mKeyHeldFor >= mKeyHold)) {
        mKey = key;
        mKeyHeldFor = 0.0f;
        mKeyHold = Jittered(mTiming.keyHold);
    }
    mTilt.SetTarget(static_cast<float>(mKey), 0.0f);
}

void ScreenPilot::FlyKite(const Glance& now, const Glance& before, float across, float wantedElevation,
                          float dt) {
    eng::Vector2 wanted;
    if (!WantedWay(now, before, across, wantedElevation, wanted)) {
        PressKeys(0, dt);
        return;
    }
    SteerNose(now, before, wanted, dt);
}

bool ScreenPilot::WantedWay(const Glance& now, const Glance& before, float across, float wantedElevation,
                            eng::Vector2& wanted) {
    if (!now.kite.seen || !now.rider.seen) return false;
    const eng::Vector2 d = now.kite.centre - now.rider.centre;
    mWindowRadius = std::max(mWindowRadius, d.Magnitude());
    const float radius = std::max(mWindowRadius, 1.0f);
    const auto elevationOf = [&](const Glance& g) {
        const eng::Vector2 off = g.kite.centre - g.rider.centre;
        return std::asin(std::clamp(off.y / radius, -1.0f, 1.0f)) * cRad;
    };
    const float elevation = elevationOf(now);
    // Where the kite will be by the time the hand has answered.
    const float span = now.time - before.time;
    const float climbRate = span > 1e-4f && before.kite.seen && before.rider.seen
                                ? (elevation - elevationOf(before)) / span
                                : 0.0f;
    const float ahead = elevation + climbRate * (mReaction + 0.3f);
    mSeenElevation = elevation;

    wanted = {across, std::clamp((wantedElevation - ahead) / 15.0f, -0.6f, 1.0f)};
    // A target on the window: the kite aimed at it, where it will be drawn by the time the hand
    // has answered.
    if (now.target.seen) {
        const eng::Vector2 drift =
            span > 1e-4f && before.kite.seen ? (now.kite.centre - before.kite.centre) / span : eng::Vector2{};
        wanted = now.target.centre - (now.kite.centre + drift * mReaction);
        // Low down, never further down; higher, a dive at one below is no steeper than across.
        wanted.y = std::max(wanted.y, ahead < cLowTarget ? 0.0f : -std::fabs(wanted.x));
    }
    if (ahead < 12.0f) wanted = {0.0f, 1.0f};  // near the water: straight up
    return true;
}

void ScreenPilot::SteerNose(const Glance& now, const Glance& before, eng::Vector2 wanted, float dt) {
    const float span = now.time - before.time;
    eng::Vector2 nose = now.kiteNose;
    if (nose.SqrMagnitude() < 1e-6f) nose = now.kite.centre - before.kite.centre;
    if (nose.SqrMagnitude() < 1e-6f) {
        PressKeys(0, dt);
        return;
    }
    float error = SignedAngle(nose, wanted);
    // Round through the sky, never down through the sea.
    if (std::fabs(error) > 90.0f && std::fabs(SignedAngle(nose, {0.0f, 1.0f})) > 60.0f)
        error = SignedAngle(nose, {0.0f, 1.0f});
    if (span > 1e-4f && before.kiteNose.SqrMagnitude() > 1e-6f)
        mNoseRate = DeltaAngle(Angle(before.kiteNose), Angle(nose)) / span;
    // The nose has turned on while the eye caught up: lead it by that.
    const float lead = error - mNoseRate * mReaction;
    int turn = -mKey;  // between pressing and letting go, the key held stays held
    if (lead > 12.0f)
        turn = 1;
    else if (lead < -12.0f)
        turn = -1;
    else if (std::fabs(lead) < 4.0f)
        turn = 0;
    PressKeys(turn, dt);
}

void ScreenPilot::EdgeBoard(eng::Harness& harness, const Glance& now) {
    const float dt = harness.FrameTime();
    mDownFor = Standing(now) ? 0.0f : mDownFor + dt;
    if (!now.knob || !now.track || mDownFor > 0.5f) {
        LiftThumb(harness);
        return;
    }
    // More edge the more the board points below where it should, on a little of the riding edge
    // (the heels, or the toes riding toeside, which edge the other way on the slider).
    mEdgeWanted = std::clamp(0.25f + (mWantedUp - mSeenBoardUp) * 0.06f, -0.5f, 1.0f);
    if (toeside) mEdgeWanted = -mEdgeWanted;
    if (mEdgeOverride) mEdgeWanted = *mEdgeOverride;

    const eng::Rect track = *now.track;
    const eng::Vector2 knob = now.knob->Center();
    // The knob runs about the track's middle, toward the heel mark at its foot for a heel edge.
    const float middle = track.y + track.height * 0.5f;
    const float travel = 0.4f * (track.height - now.knob->height);
    // Where the thumb was when this frame was drawn: the knob left behind means it slipped off.
    while (mThumbHistory.size() > 1 && mThumbHistory[1].first <= now.time) mThumbHistory.pop_front();
    if (mThumbDown && !mThumbHistory.empty() && std::fabs(knob.y - mThumbHistory.front().second) > 25.0f)
        LiftThumb(harness);
    if (!mThumbDown) {
        mThumb = knob;
        mThumbDown = true;
    } else {
        const float target = middle - mEdgeWanted * travel;
        const float step = 500.0f * dt;
        mThumb.y += std::clamp(target - mThumb.y, -step, step);
    }
    mThumbHistory.push_back({mTime, mThumb.y});
    harness.Input().SetTouch(cMouse, mThumb);
}

void ScreenPilot::LiftThumb(eng::Harness& harness) {
    if (mThumbDown) harness.Input().ReleaseTouch(cMouse);
    mThumbDown = false;
    mThumbHistory.clear();
}

bool ScreenPilot::ClickPanel(eng::Harness& harness, const Glance& now) {
    if (mClicking) {
        if (mTime >= mClickAt + 0.1f) {
            harness.Input().ReleaseTouch(cMouse, mClickPoint);
            mClicking = false;
        }
        return true;
    }
    // The panel is its longest text; it is read, then its button clicked.
    const SeenGraphic* text = nullptr;
    for (const SeenGraphic& t : now.texts)
        if (t.text.size() > 25 && (!text || t.text.size() > text->text.size())) text = &t;
    // Its button is the one drawn nearest to it.
    const SeenGraphic* button = nullptr;
    const auto distance = [&](const SeenGraphic& t) {
        return (t.rect.Center() - text->rect.Center()).SqrMagnitude();
    };
    if (text)
        for (const SeenGraphic& t : now.texts)
            if (ButtonLabel(t, mView.Screen().y) && t.pressable && !Has(Plain(t.text), "SKIP") &&
                (!button || distance(t) < distance(*button)))
                button = &t;
    if (!text || !button) {
        mPanel.clear();
        return false;
    }
    if (text->text != mPanel) {
        mPanel = text->text;
        mReadSince = now.time;
        // A panel that flickers off and on again is the same one.
        const bool again =
            !mRead.empty() && mRead.back().text == mPanel && now.time - mRead.back().time < 2.0f;
        if (!again) ReadTask(mPanel, Plain(button->text));
    }
    if (now.time - mReadSince < static_cast<float>(mPanel.size()) / mTiming.readRate) return true;
    if (mThumbDown) {
        LiftThumb(harness);
        return true;
    }
    Click(harness, button->rect.Center());
    mReadSince = 1e9f;  // this panel is done
    return true;
}

void ScreenPilot::Click(eng::Harness& harness, eng::Vector2 at) {
    mClickPoint = at;
    harness.Input().SetTouch(cMouse, mClickPoint);
    mClicking = true;
    mClickAt = mTime;
}

bool ScreenPilot::ClickMenus(eng::Harness& harness, const Glance& now) {
    // A page is looked over for a moment before a click, and clicked once.
    if (now.time - mMenuClickAt < 1.5f) return false;
    const auto shown = [&](const std::string& text) -> const SeenGraphic* {
        for (const SeenGraphic& t : now.texts)
            if (Plain(t.text) == text && t.pressable) return &t;
        return nullptr;
    };
    const SeenGraphic* target = nullptr;
    if (!lessonToTake.empty()) {
        if (shown("CHOOSE YOUR LESSON"))
            target = shown(lessonToTake);
        else
            target = shown("KITE SCHOOL");
    }
    // The location's name over a flying camera: a tap skips to the ride.
    const bool flyIn = std::any_of(now.texts.begin(), now.texts.end(),
                                   [](const SeenGraphic& t) { return t.name == "LocationPanel Place"; });
    if (!target && !flyIn) return false;
    if (mThumbDown) {
        LiftThumb(harness);
        return true;
    }
    // A lesson's card: what was learnt of the last lesson's task does not carry over.
    if (target && Plain(target->text) == lessonToTake) {
        followFlag = sweepKite = grabInAir = toeside = false;
        side = mTaskSide = 1.0f;
        // Each lesson has its camera, so the window's drawn size is learnt again.
        mWindowRadius = 0.0f;
        trick.clear();
        mTricks.clear();
        mPendingTrick.clear();
    }
    Click(harness,
          target ? target->rect.Center() : eng::Vector2{0.5f * mView.Screen().x, 0.4f * mView.Screen().y});
    mMenuClickAt = now.time;
    return true;
}

std::string ScreenPilot::Describe() const {
    const Glance* g = Seen();
    if (!g) return "nothing seen";
    char line[512];
    std::snprintf(line, sizeof line,
                  "side %+.0f turn %d kite %s(%.0f,%.0f) nose(%.2f,%.2f) elev %.0f rider %s(%.0f,%.0f) up %d "
                  "board up %.0f want %.0f flag %s speed %d key %d edge %.2f thumb %d",
                  side, static_cast<int>(mTurn), g->kite.seen ? "" : "-", g->kite.centre.x, g->kite.centre.y,
                  g->kiteNose.x, g->kiteNose.y, mSeenElevation, g->rider.seen ? "" : "-", g->rider.centre.x,
                  g->rider.centre.y, Standing(*g), mSeenBoardUp, mWantedUp, g->flag.seen ? "seen" : "-",
                  g->speed, mKey, mEdgeWanted, mThumbDown);
    std::string out = line;
    out += toeside ? " toeside" : " heelside";
    if (mJump != Jump::None) out += " jump " + mJumpTrick;
    for (const Trick& t : mTricks) out += " [" + t.name + (t.toeside ? " toe]" : " heel]");
    for (const auto& row : g->checklist) out += " {" + row.first + (row.second ? " done}" : "}");
    for (size_t i = 0; i < g->gates.size(); ++i)
        if (g->gates[i].seen) {
            std::snprintf(line, sizeof line, " g%zu(%.0f,%.0f %.0fx%.0f)", i, g->gates[i].centre.x,
                          g->gates[i].centre.y, g->gates[i].box.width, g->gates[i].box.height);
            out += line;
        }
    return out;
}

}  // namespace ridebot
