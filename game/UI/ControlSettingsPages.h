#pragma once
// Builders of the control settings screen and the layout editor, shared by the pause menu and the
// out-game menus: each page is built hidden under `parent` and opened by its panel's ShowPanel. Every
// label is a term that is read again whenever the page opens, so it follows the chosen language.
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/text/TextLayout.h"
#include "game/QVA/UIBuild.h"

namespace eng {
class Button;
class Label;
class RectTransform;
class Scene;
}  // namespace eng

class Panel_ControlLayouts;
class Panel_ControlSettings;

struct ControlSettingsPageBindings {
    std::function<void()> layout;
    std::function<void()> back;
};

// The control settings screen ("ControlSettingsPage"), alike in the menus and the pause: under its
// title, the kite and board control choosers, the two tilt sensitivity gauges, the horizon tilt
// arrows, and the layout and back buttons side by side on the panel.
Panel_ControlSettings* BuildControlSettingsPage(eng::Scene& scene, eng::RectTransform* parent,
                                                const ControlSettingsPageBindings& bindings);

// The layout editor ("ControlLayoutsPage") over the whole canvas `canvas`: the boundary, a handle per
// control (the bar's with its size gauge "TouchBarSizePanel"), and the hint and the Reset, Flip and Back
// buttons, `hintTop` canvas units below the top edge.
Panel_ControlLayouts* BuildControlLayoutsPage(eng::Scene& scene, eng::RectTransform* canvas,
                                              float hintTop = 40.0f);

namespace control_pages {
// A label and a button whose text is the term `term`, read again whenever they are switched on.
eng::Label* TermText(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                     const uibuild::Placement& p, const char* term, float size, eng::Color color,
                     eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
eng::Button* TermButton(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const uibuild::Placement& p, const char* term, std::function<void()> onClick,
                        eng::Color color = uibuild::cSand, eng::Color labelColor = uibuild::cDeepSea);
}  // namespace control_pages
