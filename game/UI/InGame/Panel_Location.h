#pragma once
// The location's place and country, slid in during the fly-ins.
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Types/Location.h"

namespace eng {
class Label;
}

class Panel_Location : public QVASlidePanel {
public:
    eng::Ref<eng::Label> pPlaceName;
    eng::Ref<eng::Label> pCountryName;

    // Canvas units kept free at the right of the screen: the pause button (96, 20 in) and a gap.
    static constexpr float cPauseRoom = 20.0f + 96.0f + 12.0f;

    using QVASlidePanel::Show;
    // Both names of the location written, then the slide in.
    void Show(::Location location);

protected:
    // Drawn smaller where the screen is too narrow for it left of the pause button.
    void OnLateFrame() override;
};
