#pragma once
// The in-game interface: its canvas, panels and buttons. The buttons' handlers belong to the game
// flow, which hands them in.
#include <functional>

namespace eng {
class Scene;
class Transform;
}  // namespace eng

class UIManager_InGame;

struct InGameBindings {
    std::function<void()> menu;    // the pause button
    std::function<void()> resume;  // pause menu
    std::function<void()> restart;
    std::function<void()> replay;
    std::function<void()> end;
    std::function<void()> eject;  // replay controls
    std::function<void()> playPause;
};

UIManager_InGame* BuildInGameInterface(eng::Scene& scene, eng::Transform* parent,
                                       const InGameBindings& bindings);
