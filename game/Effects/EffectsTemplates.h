#pragma once
// The board effects' template: the effects manager with the spray object, its particle system and
// the spray's generated droplet texture.
#include <memory>

#include "engine/render/Texture.h"

inline constexpr const char* cBoardEffectsTemplate = "Effects/BoardEffects";

void RegisterEffectsTemplates();

// A soft clump of droplets, white with alpha falling off from the centre.
std::shared_ptr<eng::Texture> MakeSprayTexture();
