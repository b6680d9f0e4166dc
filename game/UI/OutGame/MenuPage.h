#pragma once
// A menu page: the whole canvas under a title that fits the screen's width.
#include <string>

namespace eng {
class RectTransform;
class Scene;
}  // namespace eng

// A page hidden until its state shows it, titled with the term `titleTerm` in the current language
// (read again each time the page opens).
eng::RectTransform* TitledPage(eng::Scene& scene, eng::RectTransform* canvas, const std::string& name,
                               const std::string& titleTerm);
