#pragma once
// Turns counted: the turn pilot rides a free ride of the real game from its home page, headless, a
// reach then a turn, again and again, and each turn is judged as a player sees it: did the rider
// stay out of the water, and did the board run the other way soon after.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/Types/GameEnums.h"
#include "tools/turnpilot/TurnPilot.h"

namespace eng {
class Harness;
}

namespace turnpilot {

// The player's progress the ride is set up for.
enum class Rider {
    Learner,  // the first five lessons done: free riding open, the board heelside only
    Schooled  // the whole kite school done: the board may ride toeside
};

struct TurnResult {
    bool started = false;     // up and riding the reach when the turn began
    bool wet = false;         // the rider lay in the water during the turn
    bool kiteDown = false;    // the kite came down on the water
    bool reversed = false;    // the board ran the other way within the time allowed
    bool reset = false;       // the ride was reset (left the area, or the kite stayed down)
    float reachSpeed = 0.0f;  // m/s when the turn began
    float offBoard = 0.0f;    // s the rider was not standing on the board, all told
    float toReverse = 0.0f;   // s from the turn's start to the board running the other way
    float diveShare = -1.0f;  // share of the reach speed left when the kite was sent over (< 0: never)
    bool Kept() const { return started && !wet && !kiteDown && reversed && !reset; }
};

// A fresh game on a fresh profile, headless, booted into its main scene (null when it does not boot),
// reading its content from `contentDir` (empty: the built-in folder). The caller's process must not
// run another game meanwhile.
std::unique_ptr<eng::Harness> BootGame(const std::string& contentDir = {});

// From boot to the menus and on into a free ride at `wind` for `rider`; false with the reason in
// `why` when it does not get there. The profile is set as the kite school would leave it.
bool ToFreeRide(eng::Harness& harness, WindSpeed wind, Rider rider, std::string& why);

// The hands of the `i`th turn of a spread: reaction delays 150-400 ms, a thumb that pushes the
// slider 80-100 % of the way, a slowing of 30-60 % (or 1.5-3 s of braking) before the dive, dives
// aimed 18-30 degrees over the water and 25-40 degrees past downwind, and every other one on the
// arrow keys.
Hands HandsOf(int i);
// Seconds of the reach ridden before the `i`th turn: short, middling and long legs.
float LegOf(int i);

// One reach of `leg` s, then the turn, flown by `pilot` until the board has run the other way for
// a while (or the time allowed is over).
TurnResult RideTurn(eng::Harness& harness, TurnPilot& pilot, TurnStyle style, const Hands& hands, float leg);

// `count` turns in a row on a ride already under way, with the spread's hands and legs; a `slowTo`
// of 0 to 1 has every edged turn dive once the board is down to that share of its speed (or after
// 6 s of braking at most).
std::vector<TurnResult> RideTurns(eng::Harness& harness, TurnPilot& pilot, TurnStyle style, int count,
                                  std::FILE* trace = nullptr, float slowTo = -1.0f);

struct Tally {
    int turns = 0, kept = 0, wet = 0, kiteDown = 0, notReversed = 0, resets = 0, notStarted = 0;
    float offBoardMin = 0.0f, offBoardMax = 0.0f;      // s, over the turns begun
    float diveShareMin = -1.0f, diveShareMax = -1.0f;  // over the turns whose kite was sent over
};
Tally Count(const std::vector<TurnResult>& results);

}  // namespace turnpilot
