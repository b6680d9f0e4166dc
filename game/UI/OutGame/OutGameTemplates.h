#pragma once
// The menus outside the riding and the loading screen: canvases, pages and buttons. The loading
// screen's play button belongs to the game flow, which hands its handler in.
#include <functional>

namespace eng {
class Scene;
class Transform;
}  // namespace eng

class UIManager_OutGame;

UIManager_OutGame* BuildOutGameInterface(eng::Scene& scene, eng::Transform* parent,
                                         std::function<void()> onLoadingScreenPlay);
