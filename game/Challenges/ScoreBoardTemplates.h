#pragma once
// The score boards, the trick request panel and the power-up bar as a challenge's interface shows
// them, each built under a parent rectangle of a 1280 x 720 canvas and hidden off screen.
#include <string_view>

namespace eng {
class RectTransform;
class Scene;
}  // namespace eng
class Panel_PowerUp;
class Panel_TimeScoreboard;
class Panel_TrickRequest;
class Panel_TrickScoreboard;
class QVACountdownTimer;

inline constexpr std::string_view cTrickScoreTemplate = "Challenges/TrickScore";

Panel_TrickScoreboard* BuildTrickScoreboard(eng::Scene& scene, eng::RectTransform* parent);
// `countdown` is the run's clock that the board zeroes on a reset (may be null).
Panel_TimeScoreboard* BuildTimeScoreboard(eng::Scene& scene, eng::RectTransform* parent,
                                          QVACountdownTimer* countdown);
Panel_TrickRequest* BuildTrickRequest(eng::Scene& scene, eng::RectTransform* parent);
// Threshold, duration and colours from the content at cPowerUpValuesPath.
Panel_PowerUp* BuildPowerUp(eng::Scene& scene, eng::RectTransform* parent, bool timeTrial);

// The trick entry's template.
void RegisterScoreBoardTemplates();
