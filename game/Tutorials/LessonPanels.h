#pragma once
// The pieces every lesson template builds its interface from: the canvas with the group a pause
// hides and the demonstration finger, instruction panels with show-me and skip, one-button messages
// and the title.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"

namespace eng {
class Label;
}
class QVACanvasGroup;
class VZLTutorial;
class VZLTutorial_UI;
class VZLTutorialPanel;

namespace lesson_panels {

inline constexpr int cCanvasOrder = 15;  // over the in-game interface (10), under the pause menu
inline constexpr eng::Vector2 cPanelSize{640.0f, 200.0f};

std::string Term(const char* key);
uibuild::Placement At(eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size);

// A faded panel on its own object, off until the lesson shows it.
template <class Panel>
Panel* PanelOn(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
               const uibuild::Placement& at, bool backed = true) {
    eng::RectTransform* rect = uibuild::Rect(scene, name, parent, at);
    if (backed)
        uibuild::Image(scene, name + " Back", rect, uibuild::Fill(), uibuild::cShade)
            ->SetRaycastTarget(false);
    rect->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* panel = rect->GetGameObject().AddComponent<Panel>();
    rect->GetGameObject().SetActive(false);
    return panel;
}

// The wrapped text of a panel, over its buttons.
eng::Label* PanelText(eng::Scene& scene, const std::string& name, eng::RectTransform* rect, const char* term);
// An instruction: its text, and a show-me button alone or beside a skip button.
VZLTutorialPanel* Instruction(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const char* term, VZLTutorial& lesson);
// A message with one button, which counts as show me.
QVACanvasGroup* Message(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const char* term, const char* buttonTerm, VZLTutorial& lesson);
// The lesson's name in the top left corner.
QVACanvasGroup* Title(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                      const char* term);
// The canvas under `root`, the group a pause hides (returned) and the demonstration finger outside it.
eng::RectTransform* Interface(eng::Scene& scene, const std::string& name, eng::GameObject& root,
                              VZLTutorial_UI& ui);

}  // namespace lesson_panels
