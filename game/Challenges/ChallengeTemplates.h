#pragma once
// The challenge kinds' templates, one per kind that is built.
#include <string_view>

inline constexpr std::string_view cOnDemandChallengeTemplate = "Challenges/OnDemand";

void RegisterChallengeTemplates();
