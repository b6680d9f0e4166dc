#include "tools/ridebot/ScreenPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
constexpr const char* cArrow = "BoardStartsOffscreenMarker";  // the arrow by the rider to the next line
constexpr const char* cKnob = "BoardController_EdgingSlider";
constexpr const char* cTrack = "EdgingSlider Track";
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
// The button labels a panel offers: its bold one-liners, but for the pause button.
bool ButtonLabel(const SeenGraphic& g) {
    return g.text.rfind("<b>", 0) == 0 && g.text != "<b>II</b>" && g.rect.height <= 80.0f;
}
bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
// How far above straight across the wind a drawn direction points, toward the viewer (upwind)
// positive, for a rider going `side` (a direction the other way counts as turned right round).
float Upwindness(eng::Vector2 v, float side) {
    if (v.SqrMagnitude() < 1e-8f) return 0.0f;
    if (v.x * side < 0.0f) v = v * -1.0f;
    return std::atan2(-v.y, std::fabs(v.x)) * cRad;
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
    g.arrow = mView.Of(cArrow);
    g.arrowAxis = mView.AxisOf(cArrow, {0.0f, 0.0f, 1.0f});
    for (const char* name : cLandmarks)
        for (const Sight& s : mView.EachOf(name)) g.landmarks.push_back(s);
    const SeenGraphic* tens = mView.Element("BoardOSD Tens");
    const SeenGraphic* units = mView.Element("BoardOSD Units");
    if (tens && units) {
        const std::string digits = Plain(tens->text) + Plain(units->text);
        g.speed = 0;
        for (char c : digits)
            if (c >= '0' && c <= '9') g.speed = g.speed * 10 + (c - '0');
    }
    if (const SeenGraphic* knob = mView.Element(cKnob)) g.knob = knob->rect;
    if (const SeenGraphic* track = mView.Element(cTrack, 0.2f)) g.track = track->rect;
    for (const SeenGraphic& t : mView.Graphics())
        if (!t.text.empty() && t.alpha >= 0.5f) g.texts.push_back(t);
    return g;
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
    mTurnPrompted = std::any_of(now->texts.begin(), now->texts.end(),
                                [](const SeenGraphic& t) { return Has(t.text, "Turn round now"); });
    Ride(*now, *before, dt);
    if (!clicking) EdgeBoard(harness, *now);
    harness.Input().SetAcceleration(mTilt.Step(dt));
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
    if (Has(text, "flag")) followFlag = true;
}

void ScreenPilot::Ride(const Glance& now, const Glance& before, float dt) {
    const bool up = Standing(now);
    const float boardUp = Upwindness(now.boardAxis, side);
    mWantedUp = 2.0f;  // a little above straight across the wind
    // An arrow by the rider points at the line to ride to: its way while it points ahead; once it
    // points back the line is passed, and the board runs a little downwind, which the turn's edging
    // up into the wind will take back.
    if (now.arrow.seen) mWantedUp = now.arrowAxis.x * side > 0.2f ? Upwindness(now.arrowAxis, side) : -4.0f;
    if (followFlag && now.flag.seen) {
        const eng::Vector2 flag =
            now.flagAxis.SqrMagnitude() > 0.0f ? now.flagAxis : now.flag.centre - now.rider.centre;
        mWantedUp = Upwindness(flag, side);
    }
    float across = side;
    float elevation = 90.0f - parkClock;
    const eng::Vector2 d = now.kite.centre - now.rider.centre;
    const float radius = std::max(mWindowRadius, 1.0f);

    // A turn on the heels: the board edged up into the wind until it slows, then the kite dived low
    // across to the other side, whose pull takes the board back the other way.
    if (mTurn == Turn::None && mTurnPrompted && up) {
        mTurn = Turn::Stopping;
        mTurnSince = now.time;
    }
    if (mTurn == Turn::Stopping) {
        mWantedUp = 20.0f;
        if (boardUp > 12.0f || now.time - mTurnSince > 1.5f) {
            mTurn = Turn::Diving;
            mPassReturning = false;
        }
    } else if (mTurn == Turn::Diving) {
        mWantedUp = 20.0f;
        const float outward = std::asin(std::clamp(-d.x * side / radius, -1.0f, 1.0f)) * cRad;
        if (!mPassReturning && outward > 35.0f) mPassReturning = true;
        if (mPassReturning && outward < 10.0f) mPassReturning = false;
        across = mPassReturning ? side : -side;
        elevation = mPassReturning ? 50.0f : 25.0f;
        const bool goingBack = Travel(now, before) == -side && now.speed >= 6;
        if (goingBack || now.time - mTurnSince > 8.0f) {
            side = -side;
            mTurn = Turn::None;
        }
    }
    if (!up && mTurn == Turn::None) {
        // A water start: the kite dived low toward the way to go, then back up high.
        const float outward = std::asin(std::clamp(d.x * side / radius, -1.0f, 1.0f)) * cRad;
        if (!mPassReturning && outward > 35.0f) mPassReturning = true;
        if (mPassReturning && outward < 0.0f) mPassReturning = false;
        elevation = mPassReturning ? 48.0f : 22.0f;
        if (mPassReturning) across = -side;
    } else if (mTurn == Turn::None) {
        mPassReturning = false;
    }
    mSeenBoardUp = boardUp;
    FlyKite(now, before, across, elevation, dt);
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
    if (!now.kite.seen || !now.rider.seen) {
        PressKeys(0, dt);
        return;
    }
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

    eng::Vector2 wanted{across, std::clamp((wantedElevation - ahead) / 15.0f, -0.6f, 1.0f)};
    if (ahead < 12.0f) wanted = {0.0f, 1.0f};  // near the water: straight up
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
    // More edge the more the board points below where it should, on a little heel edge.
    mEdgeWanted = std::clamp(0.25f + (mWantedUp - mSeenBoardUp) * 0.06f, -0.5f, 1.0f);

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
    const SeenGraphic* button = nullptr;
    for (const SeenGraphic& t : now.texts)
        if (ButtonLabel(t) && t.pressable && !Has(Plain(t.text), "SKIP")) button = &t;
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
    return line;
}

}  // namespace ridebot
