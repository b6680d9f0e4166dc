#pragma once
// The names the content files give the jump tricks: the one table every reader of AirTrickType uses.
#include "engine/resources/Json.h"
#include "game/Types/AirTrickType.h"

inline constexpr eng::json::EnumName<AirTrickType> cAirTrickTypeNames[] = {
    {"JUMP", AirTrickType::JUMP},
    {"BACK_180", AirTrickType::BACK_180},
    {"BACK_360", AirTrickType::BACK_360},
    {"BACK_540", AirTrickType::BACK_540},
    {"FRONT_180", AirTrickType::FRONT_180},
    {"FRONT_360", AirTrickType::FRONT_360},
    {"FRONT_540", AirTrickType::FRONT_540},
    {"HOOKED_RALEY", AirTrickType::HOOKED_RALEY},
    {"ALL", AirTrickType::ALL},
    {"NONE", AirTrickType::NONE},
};
