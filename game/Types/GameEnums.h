#pragma once
// Enumerations of the game flow that the whole game shares. Their values are
// stored in preferences and saved recordings: never renumber them.
#include <cstdint>

enum class GameMode : int32_t {
    None = 0,
    Tutorial = 1,
    Freeride = 2,
    ChallengeMode = 3,
    WorldTour = 4,  // never set by the game
    WatchSavedReplay = 5
};

enum class GameState : int32_t {
    None = 0,
    Loading = 1,
    OutGameMenus = 2,
    GameInitialisation = 3,
    InGameFlyIn = 4,
    InGame = 5,
    InGameMenus = 6,
    Replay = 7,
    InGameToOutGame = 8
};

enum class UpdateState : int32_t { PhysicsStepPass = 0, FramePass = 1, LateFramePass = 2 };

enum class WeatherTime : int32_t { Sunny = 0, Dawn = 1, Dusk = 2, Overcast = 3, Patchy = 4, Last = 5 };

enum class WindDirection : int32_t { N = 0, NE = 1, E = 2, SE = 3, S = 4, SW = 5, W = 6, NW = 7, Last = 8 };

// Named after the knots of the kite sizes, not the labels shown (16, 20, 28).
enum class WindSpeed : int32_t { kt16 = 0, kt24 = 1, kt32 = 2, Last = 3 };

// Features that lessons unlock; bit (value + 6) of the stored unlock word.
enum class UnlockType : int32_t {
    Freeride = 0,
    Jumps = 1,
    Grabs = 2,
    Challenge = 3,
    BoardOffs = 4,
    Unhooked = 5,
    Toeside = 6
};

// Interface languages; the value is stored under "CurrentLanguage".
enum class VzLLanguage : int32_t {
    None = 0,  // not chosen yet
    English = 1,
    French = 2,
    Spanish = 3,
    Italian = 4,
    German = 5,
    Dutch = 6,
    Swedish = 7,
    Portuguese = 8,
    Polish = 9,
    Last = 10
};
