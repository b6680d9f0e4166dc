#pragma once
// The challenge kinds' templates, one per kind that is built.
#include <string_view>

inline constexpr std::string_view cOnDemandChallengeTemplate = "Challenges/OnDemand";
inline constexpr std::string_view cTimeTrialChallengeTemplate = "Challenges/TimeTrial";
// The time trial's course pieces and markers.
inline constexpr std::string_view cTimeTrialGateTemplate = "Challenges/TimeTrialGate";
inline constexpr std::string_view cTimeTrialGateBuoyTemplate = "Challenges/TimeTrialGateBuoy";
inline constexpr std::string_view cTimeTrialFinishLineTemplate = "Challenges/TimeTrialFinishLine";
inline constexpr std::string_view cTimeTrialObjectMarkerTemplate = "Challenges/TimeTrialObjectMarker";
inline constexpr std::string_view cTimeTrialOffscreenMarkerTemplate = "Challenges/TimeTrialOffscreenMarker";

void RegisterChallengeTemplates();
