#pragma once
// The rider, board and bar models and every equipment texture, made by code: the rider from rigid
// parts on the human rig with its harness, a twin-tip with foot and grab points, a bar per line
// length, and plain liveries at the sizes of their regions in the shared equipment atlas.
#include <string>

inline constexpr const char* cRiderModelPath = "Riders/Models/Rider";
inline constexpr const char* cTwinTipModelPath = "Boards/Models/TwinTip";
inline constexpr const char* cBarModelPath = "Bars/Models/Bar";
inline constexpr const char* cTrainerBarModelPath = "Bars/Models/TrainerBar";

// A region of the 512 x 512 equipment atlas, in pixels from its bottom-left corner.
struct AtlasRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
inline constexpr int cAtlasSize = 512;
inline constexpr AtlasRegion cBoardRegion{0, 0, 256, 128};
inline constexpr AtlasRegion cHarnessRegion{0, 128, 256, 128};
inline constexpr AtlasRegion cRiderRegion{0, 256, 256, 256};
inline constexpr AtlasRegion cBarRegion{256, 0, 256, 128};
inline constexpr AtlasRegion cKiteRegion{256, 128, 256, 384};

// The bar model for a line length (m): its lines end at the kite.
std::string BarModelPathForLines(float lineLengthMetres);

void RegisterEquipmentModels();
// Registers each equipment texture the records name that is not registered: a session releases the
// ones it pastes, so the next session asks for them again.
void RegisterEquipmentTextures();
