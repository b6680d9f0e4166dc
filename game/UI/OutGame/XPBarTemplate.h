#pragma once
// The menus' rank bar at the top left (centred above the title on an upright screen), with its info popup and
// the pools of its XP particles.
namespace eng {
class RectTransform;
class Scene;
}  // namespace eng
class Panel_Loading;
class XPBar;

// Canvas units from the top edge that the rank bar covers on a wide screen: headings start below.
inline constexpr float cXPBarClearance = 80.0f;
// Canvas units from the left edge to the bar's right end on a wide screen.
inline constexpr float cXPBarRight = 496.0f;
// Canvas units from the top edge that the bar, centred on an upright screen, covers there.
inline constexpr float cXPBarUprightClearance = 68.0f;

XPBar* BuildXPBar(eng::Scene& scene, eng::RectTransform* canvas, Panel_Loading* loading);
