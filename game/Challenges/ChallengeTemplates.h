#pragma once
// The challenge kinds' templates, one per kind that is built, and the interface they share.
#include <string_view>

namespace eng {
class RectTransform;
}
class VZLChallenge;
class VZLChallenge_UI;

inline constexpr std::string_view cOnDemandChallengeTemplate = "Challenges/OnDemand";
inline constexpr std::string_view cTimeTrialChallengeTemplate = "Challenges/TimeTrial";
// The time trial's course pieces and markers.
inline constexpr std::string_view cTimeTrialGateTemplate = "Challenges/TimeTrialGate";
inline constexpr std::string_view cTimeTrialGateBuoyTemplate = "Challenges/TimeTrialGateBuoy";
inline constexpr std::string_view cTimeTrialFinishLineTemplate = "Challenges/TimeTrialFinishLine";
inline constexpr std::string_view cTimeTrialObjectMarkerTemplate = "Challenges/TimeTrialObjectMarker";
inline constexpr std::string_view cTimeTrialOffscreenMarkerTemplate = "Challenges/TimeTrialOffscreenMarker";
inline constexpr std::string_view cDownwindBlitzChallengeTemplate = "Challenges/DownwindBlitz";
inline constexpr std::string_view cCompZoneChallengeTemplate = "Challenges/CompZone";
// The course pieces the kinds place.
inline constexpr std::string_view cFinishLineTemplate = "Challenges/Prefabs/FinishLine";
inline constexpr std::string_view cZoneBuoyTemplate = "Challenges/Prefabs/ZoneBuoy";
inline constexpr std::string_view cZoneBoundaryTemplate = "Challenges/Prefabs/ZoneBoundary";
inline constexpr std::string_view cTargetMarkerTemplate = "Challenges/Prefabs/TargetMarker";
inline constexpr std::string_view cOffscreenTargetMarkerTemplate = "Challenges/Prefabs/OffscreenTargetMarker";

void RegisterChallengeTemplates();

// The interface every kind shows on `canvas`: the start, scoring-information, success and two failure
// pages with their buttons bound to `kind`, the 3-2-1-go, the countdown and the stopwatch. Adds the
// VZLChallenge_UI to the kind's object and sets the kind's pUIManager; the boards, request panel and
// power-up bar are the kind's own to add.
VZLChallenge_UI* BuildChallengeInterface(VZLChallenge& kind, eng::RectTransform* canvas);
