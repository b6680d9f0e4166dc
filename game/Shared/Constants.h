#pragma once
// The game's global compile-time constants. No state, no operations.
#include "game/Shared/PhysicsLayers.h"

class Constants {
public:
    // Loading and replays
    static constexpr float MAX_LOADING_BAR_FILL_ON_STARTUP = 0.75f;  // fraction of the bar the splash reaches
    static constexpr int MAX_REPLAY_FRAMES_STD = 1800;  // frames of a recording that can be played
    static constexpr int MAX_REPLAY_FRAMES_SIM = 300;   // older frames kept to rebuild board effects
    static constexpr const char* REPLAY_HEADER_FILEPATH = "/savedReplays.vzl";  // in the data folder

    // World
    static constexpr float WATER_POS_Y = -0.08f;        // m, height of the water surface
    static constexpr float TERRAIN_BOUNDARY_Y = 60.0f;  // m, height of the riding-area boundary

    // Screen aspect-ratio steps (width / height); the lowest two are the same on purpose
    static constexpr float ASPECT_RATIO_HIGHEST = 1.8f;
    static constexpr float ASPECT_RATIO_HIGH = 1.66f;
    static constexpr float ASPECT_RATIO_MEDIUM = 1.5f;
    static constexpr float ASPECT_RATIO_LOW = 1.33f;
    static constexpr float ASPECT_RATIO_LOWEST = 1.33f;

    // Units
    static constexpr float SPEED_SCALE = 1.0f;                     // factor
    static constexpr float KNOTS_TO_METRES_PER_SECOND = 0.51444f;  // (m/s) per knot
    // m per displayed "km": 1600, not 1000. Stored lifetime distances and speeds
    // are in this unit, so changing it would rescale every player's statistics.
    static constexpr float METRES_TO_KM = 1600.0f;

    // Camera and input
    static constexpr float CAMERA_DEFAULT_FOV = 65.0f;               // degrees
    static constexpr int QVA_INPUT_FINGER_NOT_TOUCHING = -999;       // finger id of a free touch slot
    static constexpr float MAX_BAR_ANGLE_FROM_HARNESS_FRWD = 75.0f;  // degrees, held bar from harness forward

    // XP
    static constexpr int CURRENT_XP_MAX_VALUE = 3100;  // XP, the XP bar's full scale
    static constexpr int OVERALL_XP_MAX_VALUE = 3500;  // XP, divisor of the normalised XP
    // XP a star stands for: each newly earned challenge star, and each star or burst a reward shows
    static constexpr int XP_PER_STAR = 25;
    static constexpr int XP_PER_DISPLAY_XP_PARTICLE = 5;  // shown XP per reward particle reaching the bar

    // Collision tags carried by the scene content
    static constexpr const char* TAG_RIDER = "Tag_Rider";
    static constexpr const char* TAG_BOARD = "Tag_Board";
    static constexpr const char* TAG_TERRAIN_LAND = "Tag_TerrainLand";
    static constexpr const char* TAG_TERRAIN_BUOY = "Tag_TerrainBuoy";
    static constexpr const char* TAG_COMP_ZONE_BOUNDARY = "Tag_CompZoneBoundary";
    static constexpr const char* TAG_TERRAIN_BOUNDARY_ROOT = "Tag_TerrainBoundaryRoot";
    static constexpr const char* TAG_TERRAIN_BOUNDARY_INNER = "Tag_TerrainBoundaryInner";
    static constexpr const char* TAG_TERRAIN_BOUNDARY_MIDDLE = "Tag_TerrainBoundaryMiddle";
    static constexpr const char* TAG_TERRAIN_BOUNDARY_OUTER = "Tag_TerrainBoundaryOuter";
    static constexpr const char* TAG_TERRAIN_FINISH_LINE = "Tag_TerrainFinishLine";
    static constexpr const char* TAG_TERRAIN_FINISH_LINE_BUOY = "Tag_TerrainFinishLineBuoy";
    static constexpr const char* TAG_TERRAIN_TUTORIAL_COLLIDER = "Tag_TerrainTutorialCollider";
    static constexpr const char* TAG_TERRAIN_TIME_TRIAL_GATE = "Tag_TerrainTimeTrialGate";
    static constexpr const char* TAG_TERRAIN_TIME_TRIAL_GATE_BUOY = "Tag_TerrainTimeTrialGateBuoy";

    // Physics layers of the ride's objects, as PhysicsLayers fixes them
    static constexpr int LAYER_KITE = PhysicsLayers::Kite;
    static constexpr int LAYER_BOARD = PhysicsLayers::Board;
    static constexpr int LAYER_RIDER = PhysicsLayers::Rider;
    static constexpr int LAYER_TERRAIN_BOUNDARY = PhysicsLayers::Boundary;  // only the rider meets them
};
