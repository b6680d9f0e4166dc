#pragma once
// The entry of a per-weather table for a WeatherTime. The value may come from a saved recording's
// header, so it is checked at both ends: out of range gives no entry and that part of the look stays.
#include <cstddef>
#include <vector>

#include "game/Types/GameEnums.h"

template <class T>
const T* WeatherTimeEntry(const std::vector<T>& table, WeatherTime weatherTime) {
    const int i = static_cast<int>(weatherTime);
    if (i < 0 || static_cast<size_t>(i) >= table.size()) return nullptr;
    return &table[static_cast<size_t>(i)];
}
