#pragma once
// The kite-school page's content: the chain of the nine lessons, the unlock window with its burst
// and the bottom bar whose back button calls `onBack`.
#include <functional>

namespace eng {
class Label;
class RectTransform;
class Scene;
}  // namespace eng
class Panel_KiteSchool;
class Panel_Loading;

// Puts the page's parts on `page`; `title` is the page's title label, which the bar sets.
Panel_KiteSchool* BuildKiteSchoolPage(eng::Scene& scene, eng::RectTransform* page, eng::Label* title,
                                      Panel_Loading* loading, std::function<void()> onBack);
