#include "tools/ridebot/LessonRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <optional>
#include <sstream>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Tutorials/Tutorial_AdvancedJumping.h"
#include "game/Tutorials/Tutorial_CarvingTurns.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Tutorials/Tutorial_FirstJumps.h"
#include "game/Tutorials/Tutorial_Grabs.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/WaterLessonTemplates.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/AirTrickTypeNames.h"
#include "game/Types/BoardGrabTypeNames.h"
#include "game/Types/CharacterData_Replay.h"
#include "game/Types/CharacterState.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "tools/ridebot/FreshGame.h"
#include "tools/ridebot/ScenePlayer.h"
#include "tools/ridebot/TrickPlayer.h"

namespace ridebot {
namespace {

constexpr const char* cStandInTemplate = "Tutorials/RecorderStandIn";
// s into the changing-direction demonstration's left part of the stop back between the lines.
constexpr float cStopAt = 16.0f;
// m past a line where the demonstration's rider starts to brake for the turn.
constexpr float cPastTheLine = 1.0f;
// Board control's demonstration: s into it of the turn from the downwind heading to the upwind one,
// the last seconds in which the board sinks, and the headings' degrees off straight across the wind
// (the lesson's own).
constexpr float cBoardControlUpwindAt = 9.0f;
constexpr float cBoardControlSinkTime = 4.0f;
constexpr float cBoardControlCourse = 30.0f;

// The lesson's stand-in: no panels and no demonstration; from its first frame the player's controls
// are on and the session runs, so the scripted player rides from the start locator.
class LessonStandIn : public VZLTutorial {
public:
    // The scripted player holds the device still at its own angle: a re-centring on it while the bar
    // is neutral in the water would take the steering away.
    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override {
        VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                                replayManager, followCam, uiManagerInGame);
        SetAllowAutoRecenteringAccelerometer(false);
    }
    void RunTutorialState() override {
        if (mStarted) return;
        mStarted = true;
        if (mControlManager) mControlManager->EnableGameControls();
        ShowGameControls(true, false);
        TutorialSessionStarted();
    }

private:
    bool mStarted = false;
};

// The host hands it the session's lesson type.
void RegisterStandIn() {
    eng::Templates::Register(cStandInTemplate, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject("RecorderStandIn", parent);
        root->AddComponent<LessonStandIn>();
        return root;
    });
}

// A fresh game's statics, as a new process has them.
GameState StateOf(const eng::Harness& h) {
    const GameManager* game = h.FindObjectOfType<GameManager>();
    return game ? game->CurrentGameState() : GameState::None;
}

// Which part of the demonstration `t` s falls in (the tail counts as the last part).
size_t PartAt(const Demonstration& d, float t) {
    float end = 0.0f;
    for (size_t i = 0; i < d.parts.size(); ++i) {
        end += d.parts[i];
        if (t < end) return i;
    }
    return d.parts.empty() ? 0 : d.parts.size() - 1;
}

// A tap on the trick fan's centre, which cycles the tricks it offers.
void TapFanCentre(eng::Harness& h) {
    eng::Vector2 at;
    if (h.GetEngine().GetUI().ElementScreenCentre(cTrickButtonCentreName, at)) h.TapScreenPoint(at, 5);
}

// A fan press as the lesson makes it, in s from the demonstration's start.
struct MadePress {
    TrickSelectionButton button;
    size_t part;
    float down, up;
};
// Each press once it is due and the one before it released, as long as its part still plays.
std::vector<MadePress> MadePresses(const Demonstration& d) {
    std::vector<MadePress> out;
    float partStart = 0.0f;
    for (size_t p = 0; p < d.parts.size(); ++p) {
        const float partEnd = partStart + d.parts[p];
        float free = partStart;
        for (const FanPress& press : p < d.shows.size() ? d.shows[p].presses : std::vector<FanPress>{}) {
            const float down = std::max(partStart + press.at, free);
            if (press.at >= d.parts[p] || down >= partEnd) continue;
            out.push_back({press.button, p, down, down + press.held});
            free = down + press.held;
        }
        partStart = partEnd;
    }
    return out;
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

// One frame of the scripted player for the demonstration's part; `grab` is its hand in the air.
void Act(const Demonstration& d, float t, eng::Vector3 start, ScenePlayer& player, AirGrab& grab,
         eng::Harness& h) {
    RidePlan& plan = player.pilot.Plan();
    const size_t part = PartAt(d, t);
    switch (d.lesson) {
        case TutorialType::KiteControl: {
            // Sweeps across the window and back every 3.25 s, the rider standing on the beach, the
            // kite held high over the land behind it; aimed higher for the last 1.5 s, it ends at the
            // window's edge, where a bar let go leaves it parked.
            const int sweep = static_cast<int>(t / 3.25f);
            plan.travelSide = sweep % 2 == 0 ? 1.0f : -1.0f;
            plan.kiteElevation = t < d.parts.front() - 1.5f ? 72.0f : 80.0f;
            player.SteerByTilt(h, true);
            break;
        }
        case TutorialType::BodyDragging:
            // Dives through the power zone to the right, then to the left.
            plan.travelSide = part == 0 ? 1.0f : -1.0f;
            plan.startElevation = 40.0f;  // clear of the water, and of the land downwind
            player.SteerByTilt(h);
            break;
        case TutorialType::BoardStarts:
            if (part == 2) {
                // The kite steered straight up to the top of the window: the board slows and sinks.
                plan.kiteFloor = 90.0f;
                player.SteerByTilt(h, true);
                player.EdgeBy(h, 1.0f);  // edged hard upwind to stop
            } else {
                // Out to the right with the kite high and gentle, back to the left with it lower, so
                // the rider ends near the start.
                plan.travelSide = part == 3 ? -1.0f : 1.0f;
                plan.kiteFloor = RidePlan{}.kiteFloor;
                plan.kiteElevation = part == 3 ? 30.0f : 50.0f;
                player.SteerByTilt(h);
                player.Edge(h);
            }
            break;
        case TutorialType::BoardControl:
            // Up on the board to the right, then the edging both ways: eased off, the board runs
            // downwind; dug in, it points upwind. Last the kite steered up to the top of the window
            // lets the board sink, where the player's own start takes over (a demonstration stopped
            // just as the rider stands leaves him stalled on the board). The rider ends to the right
            // of the start, so the player's first leg, to the left, has the bay's width.
            plan.travelSide = 1.0f;
            if (t > d.parts.front() - cBoardControlSinkTime) {
                plan.kiteFloor = 90.0f;
                player.SteerByTilt(h, true);
                player.EdgeBy(h, 1.0f);
            } else {
                // The board turned up over a couple of seconds, the kite held a little higher.
                const float turned = std::clamp((t - cBoardControlUpwindAt) / 2.0f, 0.0f, 1.0f);
                plan.course = cBoardControlCourse * (2.0f * turned - 1.0f);
                plan.kiteElevation = 40.0f;
                player.SteerByTilt(h);
                player.Edge(h);
            }
            break;
        case TutorialType::ChangeDirection: {
            // Out to the right through its line, aimed at its rope's middle, and the heelside turn the
            // lesson teaches (toeside is not open yet, so no carve): the board edged hard to slow it
            // with the kite held where it rides, then the kite dived to the other side while the
            // board holds a steady edge, eased while it comes up to speed the other way. Back past
            // the start, through the left line and the same turn; back in between the lines, where
            // the kite steered up to the top of the window lets the board sink.
            if (t == 0.0f) {
                plan.travelSide = 1.0f;
                plan.brakeTo = 0.5f;
                plan.diveEdge = 0.6f;
                plan.runOutFor = 2.0f;
                plan.runOutEdge = 0.3f;
                // Turned back up before the window's edge, so it flies over the water beside the
                // tilt display in the corner rather than low behind it.
                plan.diveElevation = 30.0f;
                plan.divePassBearing = 50.0f;
            }
            const eng::Vector3 off = ScenePlayer::Coordinator(h)->RiderTransform().Position() - start;
            const eng::Vector3 line =
                plan.travelSide > 0.0f ? cChangeDirectionLineRight : cChangeDirectionLineLeft;
            const float offWind = line.z + cChangeDirectionRopeMiddle - off.z;
            plan.course = std::clamp(std::atan2(-offWind, 30.0f) * 57.29578f, -20.0f, 10.0f);
            if (!player.pilot.Turning() && (off.x - line.x) * plan.travelSide > cPastTheLine &&
                t < d.parts.front() + cStopAt)
                player.pilot.HeelsideTurn();
            if (t > d.parts.front() + cStopAt) {
                plan.kiteFloor = 90.0f;
                player.SteerByTilt(h, true);
                player.EdgeBy(h, 1.0f);
            } else {
                player.SteerByTilt(h);
                player.Edge(h);
            }
            break;
        }
        case TutorialType::AdvancedJumping: {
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
            break;
        }
        case TutorialType::Grabs: {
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
            break;
        }
        case TutorialType::CarvingTurns:
            // Out heelside, a carve onto toeside back the other way at 8 s (the water start takes some
            // 5 s, and the carve wants speed), and a carve back onto heelside at 16 s.
            if (ScenePlayer::Up(h) && !player.pilot.Turning() &&
                ((t >= 8.0f && t < 16.0f && plan.travelSide > 0.0f) ||
                 (t >= 16.0f && plan.travelSide < 0.0f)))
                player.pilot.Turn();
            player.SteerByTilt(h);
            player.Edge(h);
            break;
        case TutorialType::FirstJumps:
            // A straight jump from the fan's bottom-left button as soon as the ride is steady (some
            // 7 s in: the load and pop), and the next 5 s after its release (the load with the kite
            // sent up, then the air time and the landing in the last part).
            player.jumpEvery = t < 16.0f ? 5.0f : 0.0f;  // none that would end in the air
            player.SteerByTilt(h);
            player.Edge(h);
            player.Jump(h);
            break;
        default:
            break;
    }
}

std::string Where(eng::Vector3 v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

const char* ButtonName(TrickSelectionButton b) {
    switch (b) {
        case TrickSelectionButton::Centre:
            return "centre";
        case TrickSelectionButton::BottomLeft:
            return "bottom-left";
        case TrickSelectionButton::MiddleLeft:
            return "left-hand";
        case TrickSelectionButton::MiddleRight:
            return "right-hand";
        case TrickSelectionButton::TopRight:
            return "top-right";
        default:
            return "no";
    }
}

template <class E, size_t N>
std::string_view NameOf(const eng::json::EnumName<E> (&names)[N], E value) {
    for (const auto& n : names)
        if (n.value == value) return n.name;
    return "?";
}

// The fan's lists as the game reads them.
const TrickSelectorLists& FanLists() {
    static const TrickSelectorLists cLists =
        TrickSelectorLists::Load(RiderTuning::Load().jump.pAirTrickDescriptions);
    return cLists;
}

// The sets the fan pages through for `kind`: heelside the straight jump stays on the bottom-left
// button beside sets of three, the others are sets of four.
int SetCount(TrickSelectionType kind) {
    const TrickSelectorLists& l = FanLists();
    const size_t n = kind == TrickSelectionType::Heel   ? (l.heel.empty() ? 0 : (l.heel.size() - 1) / 3)
                     : kind == TrickSelectionType::Toe  ? l.toe.size() / 4
                     : kind == TrickSelectionType::Grab ? l.grabs.size() / 4
                                                        : 1;
    return std::max(1, static_cast<int>(n));
}
// The list entry `button` gives in `set` of `kind`, or -1.
int EntryFor(TrickSelectionType kind, int set, TrickSelectionButton button) {
    const int b = static_cast<int>(button);
    if (b < 1) return -1;
    if (kind == TrickSelectionType::Heel) return b == 1 ? 0 : b - 1 + set * 3;
    return b - 1 + set * 4;
}
AirTrickType TrickFor(TrickSelectionType kind, int set, TrickSelectionButton button) {
    const std::vector<TrickSelectorData>& list =
        kind == TrickSelectionType::Heel ? FanLists().heel : FanLists().toe;
    const int e = EntryFor(kind, set, button);
    return e >= 0 && static_cast<size_t>(e) < list.size() && kind != TrickSelectionType::Grab
               ? list[static_cast<size_t>(e)].airTrickType
               : AirTrickType::NONE;
}
BoardGrabType GrabFor(int set, TrickSelectionButton button) {
    const int e = EntryFor(TrickSelectionType::Grab, set, button);
    return e >= 0 && static_cast<size_t>(e) < FanLists().grabs.size()
               ? FanLists().grabs[static_cast<size_t>(e)].grabType
               : BoardGrabType::NONE;
}

// The fan as the lesson shows it over the recording, oldest first: the sets offered follow the
// recorded rider (back to the first whenever the kind changes) and the lesson's centre releases;
// each load must begin where the lesson shows the pop bar, after its presses, reach a pop score and
// fly the trick the held button gives; while it holds a grab button the rider must hold in the air
// the grab that button gives once the lesson's centre presses have paged the fan, and no other.
// Whether the recording, stored newest first, shows the board turned each way by the edge and ridden
// there: the edge eased to the toes and dug in to the heels while up on the board (the edge turns
// the board, and it holds the heading it was turned to), and some seconds ridden downwind and some
// upwind, each at least ten degrees off straight across the wind.
std::string CheckHeadings(const Demonstration& d, const ReplayData& recording) {
    if (!d.showsBothHeadings) return {};
    const float frameTime = cFrameTime * static_cast<float>(d.stride);
    float downwind = 0.0f, upwind = 0.0f, toe = 0.0f, heel = 0.0f;
    for (int k = recording.FrameCount() - 1; k > 0; --k) {
        const ReplayFrameData& f = recording.FrameAt(k);
        if (f.CharacterData().RiderInWater()) continue;
        const float edge = f.InputData().BoardEdgeForce();
        toe = std::min(toe, edge);
        heel = std::max(heel, edge);
        const eng::Vector3 step =
            recording.FrameAt(k - 1).CharacterData().Position() - f.CharacterData().Position();
        const float across = std::fabs(step.x);
        if (across < 0.05f || std::fabs(step.z) < 0.18f * across) continue;
        (step.z > 0.0f ? downwind : upwind) += frameTime;
    }
    if (downwind >= cHeadingShownTime && upwind >= cHeadingShownTime && toe <= -0.3f && heel >= 0.3f)
        return {};
    std::ostringstream why;
    why << d.path << ": rides " << downwind << " s downwind and " << upwind
        << " s upwind on the board, edged from " << toe << " to " << heel << "; the lesson shows "
        << cHeadingShownTime << " s each way, turned by the edge both ways";
    return why.str();
}

std::string CheckFan(const Demonstration& d, const ReplayData& recording) {
    std::ostringstream why;
    const std::vector<MadePress> presses = MadePresses(d);
    std::vector<int> loads(d.parts.size(), 0);
    std::vector<std::vector<BoardGrabType>> grabbed(presses.size());  // held in the air, each once
    std::vector<BoardGrabType> grabShown(presses.size(), BoardGrabType::NONE);
    TrickSelectionType kind = TrickSelectionType::None, loadKind = kind;
    int set = 0, loadSet = 0;
    TrickSelectionButton held = TrickSelectionButton::None;
    float loadStart = 0.0f, loadPop = 0.0f, before = -1.0f;
    ::CharacterState previous = ::CharacterState::None;
    const int n = recording.FrameCount();
    for (int k = n - 1; k >= 0; --k) {
        const ReplayFrameData& f = recording.FrameAt(k);
        const CharacterData_Replay& c = f.CharacterData();
        const float t = f.GameTime() - cFirstFrameTime;
        const size_t part = PartAt(d, t);
        const PartShows shows = part < d.shows.size() ? d.shows[part] : PartShows{};
        if (c.TricksAvailable() != kind) {
            kind = c.TricksAvailable();
            set = 0;
        }
        for (const MadePress& press : presses)
            if (press.button == TrickSelectionButton::Centre && press.up > before && press.up <= t)
                set = (set + 1) % SetCount(kind);
        const ::CharacterState state = c.CharacterState();
        if (state == ::CharacterState::Loading && previous != ::CharacterState::Loading) {
            if (shows.loadButton == TrickSelectionButton::None) {
                why << d.path << ": a load begins at " << t << " s, in part " << part
                    << ", where the lesson shows no pop bar";
                return why.str();
            }
            for (const MadePress& press : presses)
                if (press.part == part && t < press.up) {
                    why << d.path << ": a load begins at " << t << " s, before the lesson's "
                        << ButtonName(press.button) << " press at " << press.down << " s is released";
                    return why.str();
                }
            ++loads[part];
            held = shows.loadButton;
            loadStart = t;
            loadPop = 0.0f;
        }
        if (state == ::CharacterState::Loading) {
            loadKind = kind;
            loadSet = set;
            loadPop = std::max(loadPop, c.PopScoreDuringLoad());
        }
        if (state == ::CharacterState::InAir && previous != ::CharacterState::InAir &&
            held != TrickSelectionButton::None) {
            const AirTrickType want = TrickFor(loadKind, loadSet, held);
            const std::shared_ptr<const AirTrickDescriptor>& trick = c.JumpData().TrickDescription();
            const AirTrickType got = trick ? trick->TrickType() : AirTrickType::NONE;
            if (loadPop <= 0.0f || got != want) {
                why << d.path << ": the load from " << loadStart << " s shows the " << ButtonName(held)
                    << " button held in set " << loadSet << ", " << NameOf(cAirTrickTypeNames, want)
                    << "; the rider flies " << NameOf(cAirTrickTypeNames, got) << " from a pop score of "
                    << loadPop;
                return why.str();
            }
            held = TrickSelectionButton::None;
        }
        for (size_t i = 0; i < presses.size(); ++i) {
            if (presses[i].button == TrickSelectionButton::Centre || t < presses[i].down ||
                t > presses[i].up || kind != TrickSelectionType::Grab)
                continue;
            // The grab the held button gives once the lesson's centre presses have paged the
            // fan.
            grabShown[i] = GrabFor(set, presses[i].button);
            const auto held = static_cast<BoardGrabType>(f.AnimData().GrabID());
            if (state == ::CharacterState::InAir && held != BoardGrabType::NONE &&
                std::find(grabbed[i].begin(), grabbed[i].end(), held) == grabbed[i].end())
                grabbed[i].push_back(held);
        }
        previous = state;
        before = t;
    }
    for (size_t p = 0; p < d.parts.size() && p < d.shows.size(); ++p)
        if (d.shows[p].loadButton != TrickSelectionButton::None && loads[p] == 0) {
            why << d.path << ": the lesson shows the pop bar in part " << p << "; no load begins in it";
            return why.str();
        }
    for (size_t i = 0; i < presses.size(); ++i) {
        if (presses[i].button == TrickSelectionButton::Centre) continue;
        const auto wrong = std::find_if(grabbed[i].begin(), grabbed[i].end(),
                                        [&](BoardGrabType g) { return g != grabShown[i]; });
        if (!grabbed[i].empty() && wrong == grabbed[i].end()) continue;
        why << d.path << ": the lesson holds the " << ButtonName(presses[i].button) << " grab button ("
            << NameOf(cBoardGrabTypeNames, grabShown[i]) << ") from " << presses[i].down << " to "
            << presses[i].up << " s; the rider holds ";
        if (grabbed[i].empty())
            why << "no grab in the air then";
        else
            why << NameOf(cBoardGrabTypeNames, *wrong) << " then";
        return why.str();
    }
    return {};
}

// The changing-direction turns as the lesson's texts tell them: slow down, then bring the kite over.
// Before the kite crosses to the other side the board is edged hard for a while from speed; from
// then until it runs up to speed the other way it is never dug in while it is slow.
std::string CheckTurns(const Demonstration& d, const ReplayData& recording) {
    constexpr float cHard = 0.9f;      // edging that digs the board in
    constexpr float cFast = 5.0f;      // m/s: a board braked from a reach
    constexpr float cSlow = 2.5f;      // m/s: a board nearly stopped
    constexpr float cBrakeFor = 1.0f;  // s of hard edging before the dive, at least
    constexpr float cLookBack = 4.0f;  // s before the kite crosses where the braking is looked for
    constexpr float cRunOut = 3.0f;    // s after the board runs the new way that count as the turn
    struct Frame {
        float t, speed, edge, kiteSide, travel;
    };
    std::vector<Frame> f;
    const int n = recording.FrameCount();
    for (int k = n - 1; k >= 0; --k) {
        const ReplayFrameData& frame = recording.FrameAt(k);
        const CharacterData_Replay& c = frame.CharacterData();
        const eng::Vector3 kite = frame.KiteData().Position() - c.Position();
        const float dx =
            k + 1 < n ? c.Position().x - recording.FrameAt(k + 1).CharacterData().Position().x : 0.0f;
        f.push_back({frame.GameTime() - cFirstFrameTime, std::fabs(c.BoardSpeed()),
                     frame.InputData().BoardEdgeForce(), kite.x, dx});
    }
    std::ostringstream why;
    int turns = 0;
    float side = 0.0f;  // the way the board runs (+1: +x)
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i].speed < 1.0f || f[i].travel == 0.0f) continue;
        const float now = f[i].travel > 0.0f ? 1.0f : -1.0f;
        if (side == 0.0f || now == side) {
            side = now;
            continue;
        }
        // Turned: back to where the kite crossed over from the old side.
        ++turns;
        size_t cross = i;
        while (cross > 0 && f[cross - 1].kiteSide * side <= 0.0f) --cross;
        float braked = 0.0f, brakedFrom = 0.0f;
        for (size_t j = 0; j < cross; ++j)
            if (f[j].t >= f[cross].t - cLookBack && std::fabs(f[j].edge) >= cHard) {
                braked += f[j + 1].t - f[j].t;
                brakedFrom = std::max(brakedFrom, f[j].speed);
            }
        if (braked < cBrakeFor || brakedFrom < cFast) {
            why << d.path << ": turn " << turns << " at " << f[i].t << " s: the kite goes over at "
                << f[cross].t << " s after " << braked << " s of hard edging from " << brakedFrom
                << " m/s; the lesson says to slow down first";
            return why.str();
        }
        for (size_t j = cross; j < f.size() && f[j].t <= f[i].t + cRunOut; ++j)
            if (std::fabs(f[j].edge) >= cHard && f[j].speed < cSlow) {
                why << d.path << ": turn " << turns << ": the board is dug in at " << f[j].speed << " m/s, "
                    << f[j].t << " s in";
                return why.str();
            }
        side = now;
    }
    if (turns < 2) {
        why << d.path << ": " << turns << " turns; the lesson shows one on each side";
        return why.str();
    }
    return {};
}

}  // namespace

namespace {

// The parts and presses as the lessons are authored.
std::vector<Demonstration> Rows() {
    using B = TrickSelectionButton;
    const Tutorial_ChangingDirection changing;
    const Tutorial_CarvingTurns carving;
    const Tutorial_FirstJumps first;
    const Tutorial_AdvancedJumping advanced;
    const Tutorial_Grabs grabs;
    return {
        {TutorialType::KiteControl, "TutorialReplays/KiteControl/ControlBar", {13.0f}, HandOver::LetGo},
        {TutorialType::BodyDragging,
         "TutorialReplays/BodyDrag/BodyDrag",
         {13.0f, 5.0f},
         HandOver::BeachAhead},
        {TutorialType::BoardStarts,
         "TutorialReplays/BoardStarts/BoardStarts",
         {6.0f, 4.0f, 4.5f, 15.0f},
         HandOver::BetweenLines},
        {.lesson = TutorialType::BoardControl,
         .path = "TutorialReplays/BoardControl/BoardControl",
         .parts = {cBoardControlDemonstrationTime},
         .handOver = HandOver::AfloatToTheRight,
         .showsBothHeadings = true},
        {.lesson = TutorialType::ChangeDirection,
         .path = "TutorialReplays/ChangingDirection/ChangingDirection",
         .parts = {changing.pInstructionRightCutsceneTime, changing.pInstructionLeftCutsceneTime},
         .handOver = HandOver::Afloat,
         .stride = 2},
        {.lesson = TutorialType::CarvingTurns,
         .path = "TutorialReplays/CarvingTurns/CarvingTurns",
         .parts = {carving.pInstructionIntroCutsceneTime, carving.pInstructionHeelToToeCutsceneTime,
                   carving.pInstructionToesideCutsceneTime, carving.pInstructionToeToHeelCutsceneTime},
         .handOver = HandOver::ShortOfGates},
        // The straight jump's button held while loading in the load-and-pop and send-the-kite parts.
        {.lesson = TutorialType::FirstJumps,
         .path = "TutorialReplays/FirstJumps/FirstJumps",
         .parts = {first.pInstructionIntroCutsceneTime, first.pInstructionLoadPopCutsceneTime,
                   first.pInstructionSendKiteCutsceneTime, first.pInstructionInAirCutsceneTime},
         .handOver = HandOver::Landed,
         .shows = {{}, {.loadButton = B::BottomLeft}, {.loadButton = B::BottomLeft}, {}}},
        // The intro's centre press is due past its end; two in the straight-jump part take the heel
        // sets round to the first again, whose right-hand trick is held, then its left-hand one.
        {.lesson = TutorialType::AdvancedJumping,
         .path = "TutorialReplays/AdvancedJumping/AdvancedJumping",
         .parts = {advanced.pInstructionIntroCutsceneTime, advanced.pInstructionStraightJumpCutsceneTime,
                   advanced.pInstructionNoCycleCutsceneTime, advanced.pInstructionNoJumpsCutsceneTime},
         .handOver = HandOver::Riding,
         .shows = {{.presses = {{B::Centre, advanced.pInstructionIntroCycleButtonPressTime,
                                 advanced.pCycleButtonReleaseAfterTime}}},
                   {.loadButton = B::MiddleRight,
                    .presses = {{B::Centre, advanced.pInstructionStraightJumpCycleButtonPressTime1,
                                 advanced.pCycleButtonReleaseAfterTime},
                                {B::Centre, advanced.pInstructionStraightJumpCycleButtonPressTime2,
                                 advanced.pCycleButtonReleaseAfterTime}}},
                   {.loadButton = B::MiddleLeft},
                   {}}},
        // A straight jump; a centre press and a grab button held in the air, then the left-hand
        // button while loading; a centre press and the left-hand button again.
        {.lesson = TutorialType::Grabs,
         .path = "TutorialReplays/Grabs/TutorialGrabs",
         .parts = {grabs.pInstructionIntroCutsceneTime, grabs.pInstructionButtonsCutsceneTime,
                   grabs.pInstructionNoGrabsCutsceneTime},
         .handOver = HandOver::Grabbed,
         .shows = {{.loadButton = B::BottomLeft},
                   {.loadButton = B::MiddleLeft,
                    .presses = {{B::Centre, grabs.pInstructionGrabsCycleButtonPressTime,
                                 grabs.pCycleButtonReleaseAfterTime},
                                {B::MiddleRight, grabs.pInstructionGrabButtonPressTime,
                                 grabs.pInstructionGrabButtonHoldTime}}},
                   {.loadButton = B::MiddleLeft,
                    .presses = {{B::Centre, grabs.pInstructionNoGrabsCycleButtonPressTime,
                                 grabs.pCycleButtonReleaseAfterTime}}}}},
    };
}

}  // namespace

const std::vector<Demonstration>& Demonstrations() {
    static const std::vector<Demonstration> cDemonstrations = Rows();
    return cDemonstrations;
}

const Demonstration* FindDemonstration(std::string_view path) {
    for (const Demonstration& d : Demonstrations())
        if (d.path == path) return &d;
    return nullptr;
}

int FrameCount(const Demonstration& demonstration) {
    const float seconds =
        std::accumulate(demonstration.parts.begin(), demonstration.parts.end(), 0.0f) + cTailTime;
    return static_cast<int>(std::lround(seconds / (cFrameTime * static_cast<float>(demonstration.stride))));
}

std::string ContentFile(std::string_view contentRoot, std::string_view path) {
    return std::string(contentRoot) + "/" + std::string(path) + ".bytes";
}

Recorded Record(const Demonstration& d, std::FILE* trace) {
    Recorded out;
    ResetForFreshGame();
    RegisterTemplates();
    RegisterStandIn();
    eng::HarnessOptions options;
    options.buildList = {cSplashScene, cMainScene};
    options.firstScene = 1;
    options.frameTime = cFrameTime;
    eng::Harness h(options);
    auto fail = [&](const std::string& why) {
        out.failure = d.path + ": " + why;
        out.recording.reset();
        return std::move(out);
    };
    if (!h.Booted()) return fail("the main scene did not boot");
    if (!h.StepUntil([&] { return StateOf(h) == GameState::OutGameMenus; }, 1200))
        return fail("the menus never opened");
    h.Step();

    // The lesson swapped for the stand-in, then the kite school's road into it.
    TutorialManager* host = h.FindObjectOfType<TutorialManager>();
    UIManager_OutGame* menus = h.FindObjectOfType<UIManager_OutGame>();
    if (!host || !menus) return fail("no tutorial host or menus in the main scene");
    const auto index = static_cast<size_t>(d.lesson);
    if (host->pTutorials.size() <= index) host->pTutorials.resize(index + 1);
    host->pTutorials[index] = cStandInTemplate;
    menus->KiteSchoolRequested();
    h.Step();
    menus->HandleTutorialRequested(d.lesson);
    const Panel_Loading* loading = h.FindObjectOfType<Panel_Loading>();
    if (!loading || !h.StepUntil([&] { return loading->PlayButtonShowing(); }, 900))
        return fail("the lesson never finished loading");
    if (!h.PressElement("LoadingPlayButton")) return fail("no play button on the loading screen");
    h.Step(3);
    h.TapScreenPoint({640.0f, 300.0f});  // the fly-ins skipped
    if (!h.StepUntil([&] { return StateOf(h) == GameState::InGame; }, 400))
        return fail("the fly-ins did not end");

    KiteSurfManager* kite = h.FindObjectOfType<KiteSurfManager>();
    GameControlsManager* controls = h.FindObjectOfType<GameControlsManager>();
    TerrainManager* terrain = h.FindObjectOfType<TerrainManager>();
    if (!kite || !controls || !terrain) return fail("no session in the scene");
    out.start = terrain->GetKitesurferStartPosition(*Pallix::instance()->GameSettings());

    int crashes = 0;
    KiteManager::KiteCollidedWithTerrain.Add(&crashes, [&crashes, trace](const std::string& tag) {
        ++crashes;
        if (trace) std::fprintf(trace, "the kite hit %s\n", tag.c_str());
    });
    ReplayData ring;
    ScenePlayer player;
    player.jumpEvery = 0.0f;
    AirGrab grab;
    const int frames = FrameCount(d);
    std::vector<std::unique_ptr<ReplayFrameData>> oldestFirst;
    oldestFirst.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames * d.stride; ++i) {
        if (i % d.stride == 0) {
            kite->PopulateReplayData(ring.CharacterDataFrameReference(), ring.KiteDataFrameReference(),
                                     ring.AnimDataFrameReference());
            InputData_Replay& input = ring.InputDataFrameReference();
            input.SetBoardEdgeForce(controls->GameControllerData().BoardEdgeForce());
            input.SetBarAngle(controls->GameControllerData().BarAngle());
            ring.SaveFrame(cFirstFrameTime + static_cast<float>(i) * cFrameTime);
            // Kept apart from the ring, which holds only the last 35 s.
            oldestFirst.push_back(
                std::make_unique<ReplayFrameData>(ring.FrameAt(ring.CurrentSaveFrame() - 1)));
        }
        Act(d, static_cast<float>(i) * cFrameTime, out.start, player, grab, h);
        if (trace && i % 30 == 0) {
            const ReplayFrameData& f = *oldestFirst.back();
            std::fprintf(trace,
                         "%6.2f s  state %d/%d  rider %s  kite %s  bar %5.1f  edge %5.2f  in water %d  up %d "
                         " crashes %d\n",
                         static_cast<double>(f.GameTime()), static_cast<int>(StateOf(h)),
                         static_cast<int>(ScenePlayer::Action(h)),
                         Where(f.CharacterData().Position()).c_str(),
                         Where(f.KiteData().Position() - f.CharacterData().Position()).c_str(),
                         static_cast<double>(f.InputData().BarAngle()),
                         static_cast<double>(f.InputData().BoardEdgeForce()),
                         f.CharacterData().RiderInWater(), ScenePlayer::Up(h), crashes);
        }
        h.Step();
    }
    out.kiteCrashes = crashes;
    // The lesson's let-go from where the demonstration ends: the bar neutral for its seconds.
    if (d.handOver == HandOver::LetGo) {
        player.TiltFor(h, 0.0f);
        h.StepSeconds(cLetGoTime);
        if (trace)
            std::fprintf(trace, "let go for %.1f s: kite %s\n", static_cast<double>(cLetGoTime),
                         Where(kite->GetKiteData().Position() - kite->RiderTransform().Position()).c_str());
    }
    KiteManager::KiteCollidedWithTerrain.Remove(&crashes);
    out.letGoCrashes = crashes - out.kiteCrashes;

    // Newest first, as the lessons load it.
    std::vector<std::unique_ptr<ReplayFrameData>> newestFirst(std::make_move_iterator(oldestFirst.rbegin()),
                                                              std::make_move_iterator(oldestFirst.rend()));
    const float end = newestFirst.empty() ? cFirstFrameTime : newestFirst.front()->GameTime();
    out.recording = std::make_unique<ReplayData>(std::move(newestFirst), frames, cFirstFrameTime, end);
    return out;
}

bool RecordingBytes(const ReplayData& recording, std::vector<std::uint8_t>& out) {
    return ReplayFileFormat::WriteRecordingFile(recording, out);
}

std::string CheckAgainstTable(const Demonstration& d, const ReplayData& recording, eng::Vector3 start) {
    std::ostringstream why;
    const int frames = FrameCount(d);
    if (recording.FrameCount() != frames || recording.CurrentSaveFrame() != frames) {
        why << d.path << ": " << recording.FrameCount() << " frames, write index "
            << recording.CurrentSaveFrame() << "; the table asks for " << frames;
        return why.str();
    }
    // Stored newest first: position frames - 1 is the first frame.
    for (int k = 0; k < frames; ++k) {
        const float want = cFirstFrameTime + static_cast<float>(k * d.stride) * cFrameTime;
        const float got = recording.FrameAt(frames - 1 - k).GameTime();
        if (std::fabs(got - want) > 1e-4f) {
            why << d.path << ": frame " << k << " at " << got << " s, not " << want << " s";
            return why.str();
        }
    }
    if (std::fabs(recording.StartGameTime() - cFirstFrameTime) > 1e-4f ||
        std::fabs(recording.EndGameTime() - recording.FrameAt(0).GameTime()) > 1e-4f) {
        why << d.path << ": window " << recording.StartGameTime() << " to " << recording.EndGameTime()
            << " s";
        return why.str();
    }
    const CharacterData_Replay& first = recording.FrameAt(frames - 1).CharacterData();
    const float offStart = std::hypot(first.Position().x - start.x, first.Position().z - start.z);
    if (offStart > 0.5f) {
        why << d.path << ": first frame at " << Where(first.Position()) << ", " << offStart
            << " m from the start locator " << Where(start);
        return why.str();
    }
    if (std::string fan = CheckFan(d, recording); !fan.empty()) return fan;
    if (d.lesson == TutorialType::ChangeDirection)
        if (std::string turns = CheckTurns(d, recording); !turns.empty()) return turns;
    if (std::string headings = CheckHeadings(d, recording); !headings.empty()) return headings;
    const ReplayFrameData& last = recording.FrameAt(0);
    const eng::Vector3 rider = last.CharacterData().Position();
    const eng::Vector3 lines = last.KiteData().Position() - rider;
    const float elevation = std::asin(std::fabs(lines.y) / std::max(lines.Magnitude(), 1e-3f)) * 57.29578f;
    switch (d.handOver) {
        case HandOver::LetGo: {
            // Above the window's floor, not diving: a neutral bar leaves it flying.
            const ReplayFrameData& before = recording.FrameAt(std::min(frames - 1, 30));
            const float climb = last.KiteData().Position().y - before.KiteData().Position().y;
            if (elevation < 30.0f || climb < -0.5f)
                why << d.path << ": the kite ends at " << elevation << " degrees, " << climb
                    << " m of climb in the last half second: no place to let go";
            break;
        }
        case HandOver::BeachAhead:
            if (rider.z - start.z < 2.0f || !last.CharacterData().RiderInWater())
                why << d.path << ": the rider ends at " << Where(rider)
                    << ", not dragged downwind in the water from " << Where(start);
            break;
        case HandOver::Afloat:
            // On the sea (sitting in it or on the board), within reach of the start.
            if (std::fabs(rider.x - start.x) > cAfloatReach || std::fabs(rider.y - start.y) > 1.0f)
                why << d.path << ": the rider ends at " << Where(rider) << ", not on the water within "
                    << cAfloatReach << " m of the start " << Where(start);
            break;
        case HandOver::AfloatToTheRight:
            // On the sea, to the right of the start within the bay.
            if (rider.x - start.x < cRightOfStart || rider.x - start.x > cAfloatRightReach ||
                std::fabs(rider.y - start.y) > 1.0f)
                why << d.path << ": the rider ends at " << Where(rider) << ", not on the water "
                    << cRightOfStart << " to " << cAfloatRightReach << " m right of the start "
                    << Where(start);
            break;
        case HandOver::BetweenLines: {
            // On the sea, short of both lines by more than their contact and across the wind from
            // them, so the player's reach meets the right line, under a kite in the air: the
            // hand-over sits the rider in the water there for a water start.
            const eng::Vector3 off = rider - start;
            const bool between = off.x > cFinishLineLeft.x + cLineClearance &&
                                 off.x < cFinishLineRight.x - cLineClearance &&
                                 std::fabs(off.z - cFinishLineRight.z) < cFinishLineLength / 2.0f;
            if (!between || std::fabs(off.y) > 1.0f || elevation < cHandOverKiteElevation)
                why << d.path << ": the rider ends at " << Where(rider) << " under a kite at " << elevation
                    << " degrees, not on the water between the lines of the start " << Where(start)
                    << " under a kite in the air";
            break;
        }
        case HandOver::Riding:
            if (std::fabs(rider.y - start.y) > 1.0f ||
                last.CharacterData().CharacterState() == CharacterState::InAir)
                why << d.path << ": the rider ends at " << Where(rider) << ", not on the water";
            break;
        case HandOver::Landed: {
            // Oldest first: each load's pop score rises while the heel tricks are offered, and every
            // flight ends on the board.
            int loads = 0, flights = 0, falls = 0, flatLoads = 0;
            float loadStart = 0.0f, loadPeak = 0.0f;
            ::CharacterState previous = ::CharacterState::None;
            for (int k = frames - 1; k >= 0; --k) {
                const CharacterData_Replay& c = recording.FrameAt(k).CharacterData();
                const ::CharacterState state = c.CharacterState();
                if (state == ::CharacterState::Loading && previous != ::CharacterState::Loading) {
                    ++loads;
                    loadStart = loadPeak = c.PopScoreDuringLoad();
                }
                if (state == ::CharacterState::Loading) loadPeak = std::max(loadPeak, c.PopScoreDuringLoad());
                if (state != ::CharacterState::Loading && previous == ::CharacterState::Loading &&
                    loadPeak <= loadStart)
                    ++flatLoads;
                if (state == ::CharacterState::Loading && c.TricksAvailable() != TrickSelectionType::Heel)
                    ++flatLoads;
                flights += state == ::CharacterState::InAir && previous != ::CharacterState::InAir;
                falls += state == ::CharacterState::Wipeout || state == ::CharacterState::Crashing;
                previous = state;
            }
            if (loads < 2 || flights < 1 || falls > 0 || flatLoads > 0 || last.CharacterData().RiderInWater())
                why << d.path << ": " << loads << " loads (" << flatLoads << " without a rising pop score or "
                    << "the heel tricks), " << flights << " flights, " << falls
                    << " falls; the rider ends at " << Where(rider)
                    << (last.CharacterData().RiderInWater() ? " in the water" : "");
            break;
        }
        case HandOver::Grabbed: {
            // Oldest first: every flight has a grab, counted once, with a grab held, a hand has left
            // the bar (its weight falls as its target moves to the board) and reached the board at
            // full weight, as the playback draws it; and every flight ends on the board.
            int flights = 0, grabbed = 0, falls = 0;
            bool reaching[2] = {false, false}, held = false;
            ::CharacterState previous = ::CharacterState::None;
            for (int k = frames - 1; k >= 0; --k) {
                const ReplayFrameData& f = recording.FrameAt(k);
                const ::CharacterState state = f.CharacterData().CharacterState();
                const AnimData_Replay& a = f.AnimData();
                if (state == ::CharacterState::InAir && previous != ::CharacterState::InAir) {
                    reaching[0] = reaching[1] = held = false;
                    ++flights;
                }
                if (state == ::CharacterState::InAir && a.GrabID() != 0) {
                    const float weights[2] = {a.LeftHandWeight(), a.RightHandWeight()};
                    for (int hand = 0; hand < 2; ++hand) {
                        if (weights[hand] < 0.5f) reaching[hand] = true;
                        if (reaching[hand] && weights[hand] > 0.99f && !held) {
                            held = true;
                            ++grabbed;
                        }
                    }
                }
                falls += state == ::CharacterState::Wipeout || state == ::CharacterState::Crashing;
                previous = state;
            }
            if (flights < 1 || grabbed < flights || falls > 0 || std::fabs(rider.y - start.y) > 1.0f ||
                last.CharacterData().CharacterState() == CharacterState::InAir)
                why << d.path << ": " << grabbed << " of " << flights << " flights with a hand on the board, "
                    << falls << " falls; the rider ends at " << Where(rider);
            break;
        }
        case HandOver::ShortOfGates: {
            float furthest = -1e9f;
            for (int k = 0; k < frames; ++k)
                furthest = std::max(furthest, recording.FrameAt(k).CharacterData().Position().x - start.x);
            if (furthest >= cFirstGateReach || last.CharacterData().RiderInWater())
                why << d.path << ": the rider ends at " << Where(rider)
                    << (last.CharacterData().RiderInWater() ? " in the water" : "") << ", " << furthest
                    << " m out at the furthest; the gates begin " << cFirstGateReach << " m out";
            break;
        }
    }
    return why.str();
}

std::string FirstDifference(const ReplayData& a, const ReplayData& b) {
    std::ostringstream why;
    if (a.FrameCount() != b.FrameCount() || a.CurrentSaveFrame() != b.CurrentSaveFrame()) {
        why << a.FrameCount() << " frames against " << b.FrameCount();
        return why.str();
    }
    const int n = a.FrameCount();
    constexpr float cMetres = 2e-3f, cDegrees = 0.05f, cBar = 0.05f;
    for (int k = 0; k < n; ++k) {
        const ReplayFrameData& fa = a.FrameAt(n - 1 - k);
        const ReplayFrameData& fb = b.FrameAt(n - 1 - k);
        const char* what = nullptr;
        if (std::fabs(fa.GameTime() - fb.GameTime()) > 1e-5f)
            what = "game time";
        else if ((fa.CharacterData().Position() - fb.CharacterData().Position()).Magnitude() > cMetres)
            what = "rider position";
        else if (eng::Quaternion::Angle(fa.CharacterData().Rotation(), fb.CharacterData().Rotation()) >
                 cDegrees)
            what = "rider rotation";
        else if ((fa.KiteData().Position() - fb.KiteData().Position()).Magnitude() > cMetres)
            what = "kite position";
        else if (eng::Quaternion::Angle(fa.KiteData().LinesRotation(), fb.KiteData().LinesRotation()) >
                 cDegrees)
            what = "lines rotation";
        else if (std::fabs(fa.InputData().BarAngle() - fb.InputData().BarAngle()) > cBar ||
                 std::fabs(fa.InputData().BoardEdgeForce() - fb.InputData().BoardEdgeForce()) > 0.01f)
            what = "input";
        else if (fa.CharacterData().CharacterState() != fb.CharacterData().CharacterState() ||
                 fa.CharacterData().RiderInWater() != fb.CharacterData().RiderInWater())
            what = "rider state";
        else if (fa.AnimData().GrabID() != fb.AnimData().GrabID() ||
                 std::fabs(fa.AnimData().LeftHandWeight() - fb.AnimData().LeftHandWeight()) > 0.01f ||
                 std::fabs(fa.AnimData().RightHandWeight() - fb.AnimData().RightHandWeight()) > 0.01f)
            what = "grab or hands";
        if (what) {
            why << "frame " << k << " (" << fa.GameTime() << " s) differs in its " << what << ": rider at "
                << Where(fa.CharacterData().Position()) << " against " << Where(fb.CharacterData().Position())
                << ", kite at " << Where(fa.KiteData().Position()) << " against "
                << Where(fb.KiteData().Position()) << ", bar " << fa.InputData().BarAngle() << " against "
                << fb.InputData().BarAngle();
            return why.str();
        }
    }
    return {};
}

}  // namespace ridebot
