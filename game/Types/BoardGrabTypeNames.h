#pragma once
// The names the content files give the board grabs: the one table every reader of BoardGrabType uses.
#include "engine/resources/Json.h"
#include "game/Types/BoardGrabType.h"

inline constexpr eng::json::EnumName<BoardGrabType> cBoardGrabTypeNames[] = {
    {"NONE", BoardGrabType::NONE},
    {"BACK_TAIL", BoardGrabType::BACK_TAIL},
    {"BACK_INDY", BoardGrabType::BACK_INDY},
    {"BACK_CRAIL", BoardGrabType::BACK_CRAIL},
    {"BACK_NUCLEAR", BoardGrabType::BACK_NUCLEAR},
    {"BACK_STALLFISH", BoardGrabType::BACK_STALLFISH},
    {"FRONT_SEATBELT", BoardGrabType::FRONT_SEATBELT},
    {"FRONT_MUTE", BoardGrabType::FRONT_MUTE},
    {"FRONT_SLOB", BoardGrabType::FRONT_SLOB},
    {"FRONT_NOSE", BoardGrabType::FRONT_NOSE},
    {"FRONT_LIEN", BoardGrabType::FRONT_LIEN},
    {"FRONT_MELON", BoardGrabType::FRONT_MELON},
    {"ALL", BoardGrabType::ALL},
};
