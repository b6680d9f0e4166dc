#pragma once
// The board effects' template: the effects manager with the spray object, its particle system and
// the spray's generated droplet texture.
#include <memory>

#include "engine/render/Texture.h"

inline constexpr const char* cBoardEffectsTemplate = "Effects/BoardEffects";
// The dormant wakes' pieces: a trail quad, a wake line and a line's patch.
inline constexpr const char* cBoardWakeQuadTemplate = "Effects/BoardWakeQuad";
inline constexpr const char* cBoardWakeLineTemplate = "Effects/BoardWakeLine";
inline constexpr const char* cBoardWakeLineQuadTemplate = "Effects/BoardWakeLineQuad";

void RegisterEffectsTemplates();

// A soft clump of droplets, white with alpha falling off from the centre.
std::shared_ptr<eng::Texture> MakeSprayTexture();
// The trail's fade atlas: 8 x 8 cells of 32 pixels; upper half the start and end quads' 32 levels
// (soft ends), lower half the middles'; each level a little fainter than the one before.
std::shared_ptr<eng::Texture> MakeWakeFadeAtlas();
// The patches' atlas: 8 x 8 cells of 64 pixels, a foam ring fading from cell 0 to cell 63.
std::shared_ptr<eng::Texture> MakeWakeLineAtlas();
