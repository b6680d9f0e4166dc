#pragma once
// The control settings screen and the layout editor as the out-game menus show them, on the menus'
// canvas: one call opens each. The editor's Back returns to the control settings screen, as in the
// pause menu; the screen's Back closes it and tells the menus, as its Layout button does. The pages are built
// when first opened: a ride never pays for their hundreds of idle components.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class RectTransform;
class Scene;
}  // namespace eng

class Panel_ControlLayouts;
class Panel_ControlSettings;

class OutGameControlPages : public eng::Component {
public:
    static inline eng::StaticEvent<> ControlSettingsClosed;    // the screen's Back was pressed
    static inline eng::StaticEvent<> ControlLayoutsRequested;  // the screen's Layout button was pressed

    eng::Ref<Panel_ControlSettings> pControlSettings;  // null until first opened
    eng::Ref<Panel_ControlLayouts> pControlLayouts;

    // Opens the control settings screen (closing the editor if it is open).
    void OpenControlSettings();
    // Opens the layout editor (closing the control settings screen if it is open).
    void OpenControlLayouts();
    // Closes whichever is open.
    void CloseAll();
    void BackPressed();

protected:
    void OnDestroy() override;

private:
    void EnsureBuilt();
    void HandleControlLayoutEnded();
    void CloseLayouts();

    bool mBuilt = false;
    bool mSettingsOpen = false;
    bool mLayoutsOpen = false;
};

// The component that opens both pages, on its own object ("OutGameControlPages") on the menus' canvas.
OutGameControlPages* BuildOutGameControlPages(eng::Scene& scene, eng::RectTransform* canvas);
