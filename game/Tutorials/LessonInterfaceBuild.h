#pragma once
// Builders of a lesson's interface: its canvas with the clock digits and the demonstration finger,
// instruction panels with show-me and skip, one-button messages and the title. Names matter: tests
// press buttons by object name ("<name> ShowMe", "<name> Skip", "<name> Ok").
#include <string>

#include "engine/math/Vector2.h"
#include "game/QVA/UIBuild.h"

namespace eng {
class GameObject;
class RectTransform;
class Scene;
}  // namespace eng
class QVACanvasGroup;
class VZLTutorial;
class VZLTutorial_UI;
class VZLTutorialPanel;

namespace lesson_ui {

uibuild::Placement At(eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size);
std::string Term(const char* key);

// The canvas under `root`, the group a pause hides (returned: the panels go under it), the clock
// digits and the finger, all wired into `ui`.
eng::RectTransform* Interface(eng::Scene& scene, const std::string& name, eng::GameObject& root,
                              VZLTutorial_UI& ui);
// A faded, backed group on its own object, off until the lesson shows it.
eng::RectTransform* PanelRect(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const uibuild::Placement& at);
VZLTutorialPanel* Instruction(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const char* term, VZLTutorial& lesson);
// A message whose one button counts as show-me.
QVACanvasGroup* Message(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const char* term, const char* buttonTerm, VZLTutorial& lesson);
QVACanvasGroup* Title(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                      const char* term);

}  // namespace lesson_ui
