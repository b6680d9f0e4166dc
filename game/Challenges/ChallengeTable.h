#pragma once
// The challenge table read from content: twelve rows, row i describing ChallengeID i + 1. Each row is
// checked as it is read; a row refused (logged) is replaced by one the select screen does not offer,
// so the table always has its twelve rows.
#include <string_view>
#include <vector>

#include "game/Types/ChallengeDescriptor.h"

inline constexpr std::string_view cChallengeTablePath = "Challenges/ChallengeTable";
inline constexpr int cChallengeTableRows = 12;

namespace challenge_table {
std::vector<ChallengeDescriptor> Load(std::string_view path = cChallengeTablePath);
std::vector<ChallengeDescriptor> FromText(std::string_view text);
// The row that stands in for a refused or missing one: its id, no kind, not offered.
ChallengeDescriptor Placeholder(int index);
}  // namespace challenge_table
