#pragma once
// The challenge kinds' templates, one per kind that is built.
#include <string_view>

inline constexpr std::string_view cOnDemandChallengeTemplate = "Challenges/OnDemand";
inline constexpr std::string_view cDownwindBlitzChallengeTemplate = "Challenges/DownwindBlitz";
inline constexpr std::string_view cCompZoneChallengeTemplate = "Challenges/CompZone";
// The course pieces the kinds place.
inline constexpr std::string_view cFinishLineTemplate = "Challenges/Prefabs/FinishLine";
inline constexpr std::string_view cZoneBuoyTemplate = "Challenges/Prefabs/ZoneBuoy";
inline constexpr std::string_view cZoneBoundaryTemplate = "Challenges/Prefabs/ZoneBoundary";
inline constexpr std::string_view cTargetMarkerTemplate = "Challenges/Prefabs/TargetMarker";
inline constexpr std::string_view cOffscreenTargetMarkerTemplate = "Challenges/Prefabs/OffscreenTargetMarker";

void RegisterChallengeTemplates();
