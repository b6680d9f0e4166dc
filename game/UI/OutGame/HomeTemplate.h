#pragma once
// The home page's five main-menu buttons in a column under the page's title.
namespace eng {
class RectTransform;
class Scene;
}  // namespace eng
class Panel_Home;
class UIManager_OutGame;

Panel_Home* BuildHomePage(eng::Scene& scene, eng::RectTransform* page, UIManager_OutGame* menus);
