#pragma once
// The control layout editor's screen. For now only its opening, its back button and the two events;
// the editing itself comes with the layout editor.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Panel_ControlLayouts : public eng::Component {
public:
    static inline eng::Event<> ControlLayoutStarted;  // the editor opened
    static inline eng::Event<> ControlLayoutEnded;    // its back button closed it

    void ShowPanel(bool isOutgame);
    void HidePanel(bool isOutgame);
    // The editor's back button: the back sound, then ControlLayoutEnded.
    void BackButtonPressed();
};
