#pragma once
// The world's generated textures, registered under the resource paths the locations' per-weather
// tables name: land layers, sky pictures and sea ramps per WeatherTime, and the vegetation sheets.
#include <string>

#include "game/Types/GameEnums.h"

namespace TerrainTextures {

// Land layers in the land shader's channel order: sand, grass, rock, reef.
enum class LandLayer { Sand = 0, Grass = 1, Rock = 2, Reef = 3 };

std::string LandPath(LandLayer layer, WeatherTime weatherTime);
std::string SkyPath(WeatherTime weatherTime);
std::string SeaRampPath(WeatherTime weatherTime);
inline constexpr const char* cPalmFrondsPath = "Locations/Shared/Textures/PalmFronds";
inline constexpr const char* cPalmTrunkPath = "Locations/Shared/Textures/PalmTrunk";
inline constexpr const char* cShrubAtlasPath = "Locations/Shared/Textures/ShrubAtlas";

// Makes them on first use and registers any that are not registered (a test may have emptied the
// registry); this module keeps them alive, so releasing unreferenced resources never drops them.
void Register();

}  // namespace TerrainTextures
