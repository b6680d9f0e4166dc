// The recorder's checks of a recording against its lesson's table, and of two recordings against
// each other.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/math/Quaternion.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/Replay/ReplayData.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/WaterLessonTemplates.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/AirTrickTypeNames.h"
#include "game/Types/BoardGrabTypeNames.h"
#include "game/Types/CharacterData_Replay.h"
#include "game/Types/CharacterState.h"
#include "tools/ridebot/LessonRecorderParts.h"

namespace ridebot {
namespace {

using recorder::MadePress;
using recorder::MadePresses;
using recorder::PartAt;
using recorder::Where;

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

// The fan as the lesson shows it over the recording, oldest first: the sets offered follow the
// recorded rider (back to the first whenever the kind changes) and the lesson's centre releases;
// each load must begin where the lesson shows the pop bar, after its presses, reach a pop score and
// fly the trick the held button gives; while it holds a grab button the rider must hold in the air
// the grab that button gives once the lesson's centre presses have paged the fan, and no other.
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

// The recording's length and game times: the table's frames, evenly spaced from the first frame's
// time, and the window they span.
std::string CheckTiming(const Demonstration& d, const ReplayData& recording) {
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
    return {};
}

// The first frame at the lesson's start locator.
std::string CheckFirstFrame(const Demonstration& d, const ReplayData& recording, eng::Vector3 start) {
    std::ostringstream why;
    const CharacterData_Replay& first = recording.FrameAt(recording.FrameCount() - 1).CharacterData();
    const float offStart = std::hypot(first.Position().x - start.x, first.Position().z - start.z);
    if (offStart > 0.5f) {
        why << d.path << ": first frame at " << Where(first.Position()) << ", " << offStart
            << " m from the start locator " << Where(start);
        return why.str();
    }
    return {};
}

// Landed: oldest first, each load's pop score rises while the heel tricks are offered, and every
// flight ends on the board.
std::string CheckLanded(const Demonstration& d, const ReplayData& recording) {
    std::ostringstream why;
    const int frames = recording.FrameCount();
    const ReplayFrameData& last = recording.FrameAt(0);
    const eng::Vector3 rider = last.CharacterData().Position();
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
            << "the heel tricks), " << flights << " flights, " << falls << " falls; the rider ends at "
            << Where(rider) << (last.CharacterData().RiderInWater() ? " in the water" : "");
    return why.str();
}

// Grabbed: oldest first, every flight has a grab, counted once, with a grab held, a hand has left the
// bar (its weight falls as its target moves to the board) and reached the board at full weight, as
// the playback draws it; and every flight ends on the board.
std::string CheckGrabbed(const Demonstration& d, const ReplayData& recording, eng::Vector3 start) {
    std::ostringstream why;
    const int frames = recording.FrameCount();
    const ReplayFrameData& last = recording.FrameAt(0);
    const eng::Vector3 rider = last.CharacterData().Position();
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
    return why.str();
}

// Short of the gates: never as far out as the first, and up on the board at the end.
std::string CheckShortOfGates(const Demonstration& d, const ReplayData& recording, eng::Vector3 start) {
    std::ostringstream why;
    const int frames = recording.FrameCount();
    const ReplayFrameData& last = recording.FrameAt(0);
    const eng::Vector3 rider = last.CharacterData().Position();
    float furthest = -1e9f;
    for (int k = 0; k < frames; ++k)
        furthest = std::max(furthest, recording.FrameAt(k).CharacterData().Position().x - start.x);
    if (furthest >= cFirstGateReach || last.CharacterData().RiderInWater())
        why << d.path << ": the rider ends at " << Where(rider)
            << (last.CharacterData().RiderInWater() ? " in the water" : "") << ", " << furthest
            << " m out at the furthest; the gates begin " << cFirstGateReach << " m out";
    return why.str();
}

// Where the last frame leaves the rider and the kite, for the lesson's hand-over to the player.
std::string CheckHandOver(const Demonstration& d, const ReplayData& recording, eng::Vector3 start) {
    std::ostringstream why;
    const int frames = recording.FrameCount();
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
        case HandOver::Landed:
            return CheckLanded(d, recording);
        case HandOver::Grabbed:
            return CheckGrabbed(d, recording, start);
        case HandOver::ShortOfGates:
            return CheckShortOfGates(d, recording, start);
    }
    return why.str();
}

}  // namespace

std::string CheckAgainstTable(const Demonstration& d, const ReplayData& recording, eng::Vector3 start) {
    if (std::string timing = CheckTiming(d, recording); !timing.empty()) return timing;
    if (std::string first = CheckFirstFrame(d, recording, start); !first.empty()) return first;
    if (std::string fan = CheckFan(d, recording); !fan.empty()) return fan;
    if (d.lesson == TutorialType::ChangeDirection)
        if (std::string turns = CheckTurns(d, recording); !turns.empty()) return turns;
    if (std::string headings = CheckHeadings(d, recording); !headings.empty()) return headings;
    return CheckHandOver(d, recording, start);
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
