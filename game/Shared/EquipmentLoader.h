#pragma once
// The authored equipment lists from content (content/Equipment/*.json), checked as they are read: a
// bad value is logged and replaced by the record's default, so every record in a list can be used.
// Ids from the menus or a saved header index a list only through EquipmentIndex.
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Types/BoardSettings.h"
#include "game/Types/CharacterSettings.h"
#include "game/Types/HarnessSettings.h"
#include "game/Types/KiteSettings.h"

inline constexpr const char* cKitesPath = "Equipment/Kites";
inline constexpr const char* cBoardsPath = "Equipment/Boards";
inline constexpr const char* cRidersPath = "Equipment/Riders";
inline constexpr const char* cHarnessesPath = "Equipment/Harnesses";

// Line lengths a kite may have (m): real kites fly on 12 to 30 m; outside this the model is not tuned.
inline constexpr float cMinKiteLineLength = 5.0f;
inline constexpr float cMaxKiteLineLength = 40.0f;

std::vector<KiteSettings> LoadKites(std::string_view path = cKitesPath);
std::vector<BoardSettings> LoadBoards(std::string_view path = cBoardsPath);
std::vector<CharacterSettings> LoadRiders(std::string_view path = cRidersPath);
std::vector<HarnessSettings> LoadHarnesses(std::string_view path = cHarnessesPath);

// `id` when it indexes a list of `count` records; otherwise logs `outOfRangeText` and gives 0, the
// first record (or -1 for an empty list, where the caller uses its built-in record).
int EquipmentIndex(int count, int id, std::string_view outOfRangeText);

void ReadJson(const nlohmann::json& j, KiteSettings& r);
void ReadJson(const nlohmann::json& j, BoardSettings& r);
void ReadJson(const nlohmann::json& j, CharacterSettings& r);
void ReadJson(const nlohmann::json& j, HarnessSettings& r);
