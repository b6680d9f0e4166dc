#pragma once
// The in-game interface's fade event that the controls manager hears, declared here so the
// controls do not include the interface that builds their settings page.
#include "engine/core/Event.h"

struct InGameEvents {
    // The view is fully covered (UIManager_InGame::FadeOutComplete names the same event).
    static inline eng::StaticEvent<> FadeOutComplete;
};
