#pragma once
// The kite and board pages of the menus: a pager of pieces with their detailed models, colour row and
// stat bars, and the 3D camera that draws the models; built into the menus' canvas, their buttons
// bound to the menu flow.
namespace eng {
class RectTransform;
class Scene;
}  // namespace eng

class UIManager_OutGame;

void BuildEquipmentPages(eng::Scene& scene, eng::RectTransform* canvas, UIManager_OutGame* menus);
