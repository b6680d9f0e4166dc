#pragma once
// The board grabs. 1 to 5 are grabbed behind (BACK_), 6 to 11 in front (FRONT_);
// the animation picks the grabbing hand by that split.
#include <cstdint>

enum class BoardGrabType : int32_t {
    NONE = 0,
    BACK_TAIL = 1,
    BACK_INDY = 2,
    BACK_CRAIL = 3,
    BACK_NUCLEAR = 4,
    BACK_STALLFISH = 5,
    FRONT_SEATBELT = 6,
    FRONT_MUTE = 7,
    FRONT_SLOB = 8,
    FRONT_NOSE = 9,
    FRONT_LIEN = 10,
    FRONT_MELON = 11,
    ALL = 12  // any grab, for other subsystems
};

// Grabbed behind or in front; NONE, ALL and values outside the enumeration are neither.
constexpr bool IsBackGrab(BoardGrabType g) {
    return g >= BoardGrabType::BACK_TAIL && g <= BoardGrabType::BACK_STALLFISH;
}
constexpr bool IsFrontGrab(BoardGrabType g) {
    return g >= BoardGrabType::FRONT_SEATBELT && g <= BoardGrabType::FRONT_MELON;
}
