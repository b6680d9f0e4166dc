#pragma once
// The conditions page and the profile's pages (profile, lifetime statistics, settings) of the menus:
// built into the menus' canvas, their handlers bound to the menu flow.
namespace eng {
class RectTransform;
class Scene;
}  // namespace eng

class UIManager_OutGame;

void BuildConditionsPage(eng::Scene& scene, eng::RectTransform* canvas, UIManager_OutGame* menus);
void BuildProfilePages(eng::Scene& scene, eng::RectTransform* canvas, UIManager_OutGame* menus);
