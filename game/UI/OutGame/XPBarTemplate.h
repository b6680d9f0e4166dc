#pragma once
// The menus' rank bar at the top left, with its info popup and the pools of its XP particles.
namespace eng {
class RectTransform;
class Scene;
}  // namespace eng
class Panel_Loading;
class XPBar;

XPBar* BuildXPBar(eng::Scene& scene, eng::RectTransform* canvas, Panel_Loading* loading);
