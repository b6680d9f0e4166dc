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

    using QVASlidePanel::Show;
    // Both names of the location written, then the slide in.
    void Show(::Location location);
};
