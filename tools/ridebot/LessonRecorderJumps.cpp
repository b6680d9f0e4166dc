// The jump lessons' demonstrations: first jumps, advanced jumping and grabs, with the lesson's own
// presses on the trick fan.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "engine/testing/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "tools/ridebot/LessonRecorderParts.h"
#include "tools/ridebot/ScenePlayer.h"
#include "tools/ridebot/TrickPlayer.h"

namespace ridebot::recorder {
namespace {

// A tap on the trick fan's centre, which cycles the tricks it offers.
void TapFanCentre(eng::Harness& h) {
    eng::Vector2 at;
    if (h.GetEngine().GetUI().ElementScreenCentre(cTrickButtonCentreName, at)) h.TapScreenPoint(at, 5);
}

// The recorded rider taps the fan's centre in the frame the lesson presses it, so the sets on the
// fan agree: the frame whose span holds the press, or the next one where the frames' rounded times
// leave the press between one frame's end and the next one's start.
void TapFanCentreAsTheLessonDoes(const Demonstration& d, float t, eng::Harness& h) {
    const float previous = static_cast<float>(std::lround(t / cFrameTime) - 1) * cFrameTime;
    for (const MadePress& press : MadePresses(d)) {
        const float p = press.down;
        if (press.button == TrickSelectionButton::Centre &&
            ((t <= p && t + cFrameTime > p) || (previous + cFrameTime <= p && t > p)))
            TapFanCentre(h);
    }
}

// s from the start of a jump's load until the rider is in the air: the load held 0.8 s, the pop.
constexpr float cLoadToAir = 1.5f;
// s from the start of a load to the landing: a jump begun later would still be in the air, or
// loading, when the demonstration ends.
constexpr float cLoadToLanding = 3.0f;

// The lesson's first grab-button press, from when the centre presses released before its end have
// paged the fan (the grab it shows from then on), or none.
std::optional<MadePress> ShownGrabPress(const Demonstration& d) {
    const std::vector<MadePress> presses = MadePresses(d);
    const auto grab = std::find_if(presses.begin(), presses.end(), [](const MadePress& p) {
        return p.button != TrickSelectionButton::Centre;
    });
    if (grab == presses.end()) return std::nullopt;
    MadePress shown = *grab;
    for (const MadePress& p : presses)
        if (p.button == TrickSelectionButton::Centre && p.part == shown.part && p.up <= shown.up)
            shown.down = std::max(shown.down, p.up);
    return shown;
}

}  // namespace

void ActFirstJumps(float t, ScenePlayer& player, eng::Harness& h) {
    // A straight jump from the fan's bottom-left button as soon as the ride is steady (some
    // 7 s in: the load and pop), and the next 5 s after its release (the load with the kite
    // sent up, then the air time and the landing in the last part).
    player.jumpEvery = t < 16.0f ? 5.0f : 0.0f;  // none that would end in the air
    player.SteerByTilt(h);
    player.Edge(h);
    player.Jump(h);
}

void ActAdvancedJumping(const Demonstration& d, float t, ScenePlayer& player, eng::Harness& h) {
    const size_t part = PartAt(d, t);
    // Riding on a reach; the centre tapped 1 s and 2 s into the second part, as the lesson
    // shows it, then a jump with the right-hand trick held, one with the left-hand one in the
    // third part, and none in the last.
    player.SteerByTilt(h);
    player.Edge(h);
    const float partStart = d.parts[0];
    TapFanCentreAsTheLessonDoes(d, t, h);
    player.trickButton = part == 1 ? 3 : 2;
    player.jumpEvery = (part == 1 && t > partStart + 2.5f) || part == 2 ? 1.0f : 0.0f;
    player.Jump(h);
}

void ActGrabs(const Demonstration& d, float t, ScenePlayer& player, AirGrab& grab, eng::Harness& h) {
    const size_t part = PartAt(d, t);
    // Riding on a reach: a jump from the bottom-left button in the first part; the centre
    // tapped half a second into the second part and 3 s into the last, as the lesson shows it,
    // each followed by a jump from the left-hand button once the part's presses are released
    // (the lesson shows none of its loads before). The first jump is held back so its
    // flight spans the lesson's grab button, whose grab the hand takes once the lesson's
    // centre press has paged the fan to it; the other jumps have the mute (or a grab their
    // trick allows). Every grab is let go before the landing, and no jump is begun that
    // would not land before the demonstration ends.
    player.SteerByTilt(h);
    player.Edge(h);
    TapFanCentreAsTheLessonDoes(d, t, h);
    const std::optional<MadePress> shown = ShownGrabPress(d);
    player.trickButton = part == 0 ? 1 : 2;
    const std::vector<MadePress> presses = MadePresses(d);
    const bool pressing = std::any_of(presses.begin(), presses.end(),
                                      [&](const MadePress& p) { return p.part == part && t < p.up; });
    const float end = std::accumulate(d.parts.begin(), d.parts.end(), 0.0f);
    player.jumpEvery =
        pressing || (shown && t < shown->down - cLoadToAir) || t > end - cLoadToLanding ? 0.0f : 1.0f;
    player.Jump(h);
    if (!shown || t >= shown->up)
        grab.Frame(h, BoardGrabType::FRONT_MUTE);
    else if (t >= shown->down)
        grab.FrameOnButton(h, static_cast<int>(shown->button));
    else
        grab.Frame(h, BoardGrabType::NONE);
}

}  // namespace ridebot::recorder
