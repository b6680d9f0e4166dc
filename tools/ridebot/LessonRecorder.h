#pragma once
// The demonstration recorder: rides each lesson's demonstration on the real game and gives it as a
// canned recording. Each lesson starts in a fresh game through the game flow's lesson road (the kite
// school's choice of lesson, kite and board), with the lesson itself swapped for a stand-in that
// hands the rider to the scripted player; the player rides the demonstration's parts and every
// frame is captured from the scene's public state. The recording is stored as the lessons load
// it: frames newest first, the write index equal to the frame count, game times from
// `cFirstFrameTime` (the lessons start their demonstration at 0 s of it).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Types/TutorialType.h"

class ReplayData;

namespace ridebot {

// How a demonstration leaves the rider, for the lesson's hand-over to the player.
enum class HandOver {
    LetGo,             // the trainer kite climbing, so a bar let go leaves it flying
    BeachAhead,        // dragged downwind, the beach ahead
    BetweenLines,      // in the water between the two finish lines
    Afloat,            // on the sea within reach of the start
    AfloatToTheRight,  // on the sea to the right of the start, within the bay
    Riding,            // on the water, off the last landing, for a lesson that starts the rider standing
    ShortOfGates,      // up and riding, never as far out as the carving course's first gate
    Landed,            // up and riding after jumps loaded with a rising pop score and landed clean
    Grabbed,           // up and riding after jumps with a hand held on the board in the air, let go in time
};

// A trick-fan button the lesson presses while a part plays: due `at` s into the part, made once the
// button pressed before it is released, and held for `held` s.
struct FanPress {
    TrickSelectionButton button = TrickSelectionButton::Centre;
    float at = 0.0f;    // s into the part; at or past the part's end it is never made
    float held = 0.0f;  // s
};

// What the lesson shows on the trick fan over one part of its demonstration, which the recording
// must bear out: the button held while the recorded rider loads (the pop bar up), in the set its
// centre presses leave on the fan, and a grab button held while he is in the air.
struct PartShows {
    // None: the lesson shows no pop bar in this part, so no load may begin in it.
    TrickSelectionButton loadButton = TrickSelectionButton::None;
    std::vector<FanPress> presses = {};  // in the order the lesson makes them
};

// One canned demonstration: its lesson, resource path and the play time of each of its parts.
struct Demonstration {
    TutorialType lesson = TutorialType::None;
    std::string path;          // resource path of the recording
    std::vector<float> parts;  // s each part plays
    HandOver handOver = HandOver::LetGo;
    // Ride frames per stored frame: 2 keeps a demonstration longer than 35 s inside the frames a
    // recording may hold; the lessons play it by time all the same.
    int stride = 1;
    // Per part what the lesson shows on the fan; empty for a lesson that shows nothing there (no
    // load may begin in its recording).
    std::vector<PartShows> shows = {};
    // The rider shown up on the board, turned by the edge both ways (eased to the toes, dug in to
    // the heels) and riding `cHeadingShownTime` s at the least downwind and upwind.
    bool showsBothHeadings = false;
};

inline constexpr float cFirstFrameTime = 0.25f;  // s: game time of the first frame
inline constexpr float cTailTime = 0.5f;         // s recorded after the last part
inline constexpr float cFrameTime = 1.0f / 60.0f;
inline constexpr float cLetGoTime = 3.5f;  // s the kite-control lesson leaves the bar neutral after it
// m from the start a rider left afloat may be (the changing-direction lines stand 60 and 40 m out).
inline constexpr float cAfloatReach = 40.0f;
// m to the right of the start a rider left afloat to the right may be: past the start's own water,
// short of the bay's edge.
inline constexpr float cRightOfStart = 20.0f;
inline constexpr float cAfloatRightReach = 200.0f;
// m a board-start hand-over keeps clear of either finish line, whose contact is a metre wide.
inline constexpr float cLineClearance = 2.0f;
// degrees over the water the board starts' kite stands at least when the player takes it.
inline constexpr float cHandOverKiteElevation = 20.0f;
// s a demonstration that shows both headings rides each of them at the least.
inline constexpr float cHeadingShownTime = 3.0f;
// m along the first reach from the start short of which the carving course's gates begin.
inline constexpr float cFirstGateReach = 42.0f;

const std::vector<Demonstration>& Demonstrations();
// The demonstration recorded at `path`, or null.
const Demonstration* FindDemonstration(std::string_view path);
// Frames a demonstration's recording holds: its parts and the tail at 60 per second over its stride.
int FrameCount(const Demonstration& demonstration);
// The file under the content folder a recording at `path` is stored in.
std::string ContentFile(std::string_view contentRoot, std::string_view path);

struct Recorded {
    std::unique_ptr<ReplayData> recording;  // null on failure
    std::string failure;                    // why there is none
    eng::Vector3 start;                     // the lesson's start locator
    int kiteCrashes = 0;                    // kite contacts with the ground or sea while recording
    int letGoCrashes = 0;                   // and in the let-go after it, where the lesson has one
};

// Rides `demonstration` in a fresh game, with a line of the ride every half second to `trace` when
// given. The caller's process must not run another game meanwhile.
Recorded Record(const Demonstration& demonstration, std::FILE* trace = nullptr);

// The recording file's bytes (false when it cannot be written).
bool RecordingBytes(const ReplayData& recording, std::vector<std::uint8_t>& out);

// What is wrong with `recording` against its demonstration's table (length, times, first frame at
// `start`, the loads, tricks and grabs its lesson shows on the fan, hand-over); empty when nothing
// is. `recording` is stored newest first.
std::string CheckAgainstTable(const Demonstration& demonstration, const ReplayData& recording,
                              eng::Vector3 start);

// The first frame (oldest first, from 0) where `a` and `b` differ beyond small tolerances, with what
// differs; empty when they agree. Both are stored newest first.
std::string FirstDifference(const ReplayData& a, const ReplayData& b);

}  // namespace ridebot
