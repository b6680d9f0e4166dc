#pragma once
// The pieces every lesson template builds its interface from: the canvas with the group a pause
// hides and the demonstration finger, the clock digits over the wind window, instruction panels with
// show-me and skip, one-button messages and the title. Names matter: tests press buttons by object
// name ("<name> ShowMe", "<name> Skip", "<name> Ok").
#include <cstdint>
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
class ChallengeMedals;
class QVACanvasGroup;
class WindowClockFace;
class VZLTutorial;
class VZLTutorial_UI;
class VZLTutorialPanel;

namespace lesson_panels {

inline constexpr int cCanvasOrder = 15;  // over the in-game interface (10), under the pause menu

// What an instruction or message talks of, by its text: the kite, or the ride the player is asked
// to watch, which a panel about them must not hide (it stands clear of the kite and the rider, and
// is tagged so); or other things only (the buttons, the course, the gauge, praise), which a panel may
// cover the ride to say.
enum class PanelTalk : uint8_t { Other, Kite };
inline constexpr const char* cTalksOfKiteTag = "LessonPanelTalksOfKite";
inline constexpr eng::Vector2 cPanelSize{640.0f, 200.0f};
inline constexpr eng::Vector2 cButtonSize{220.0f, 48.0f};
inline constexpr float cButtonY = 32.0f;  // canvas units from a panel's foot to its buttons' foot
// Canvas units: a medal counter's title row (36) and medals row (56) with 10 over, 14 between and 6
// under them.
inline constexpr float cMedalCounterHeight = 122.0f;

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
// A panel at the top middle scaled down to a screen narrower than it, and taller on an upright one.
void FitToScreen(QVACanvasGroup& panel);
// A counter in the top right corner at `landscape`; upright, where that would run off the screen's
// left edge, it stands smaller beside the pause button, under the lesson's name.
void CounterPlace(QVACanvasGroup& panel, const uibuild::Placement& landscape);
// A jump lesson's tally at `landscape`; upright, where that would run off the screen
// or under the pause button, it stands smaller in the top left corner beside the board's gauge, its
// contents' `extent` (from the panel's top left corner) fitted between the gauge, the pause button
// and the panels.
void TallyPlace(QVACanvasGroup& panel, const uibuild::Placement& landscape, eng::Vector2 extent);
// A medal counter's title in a row across its top (`titleName`) and its three medals in a row under
// it (`medalsName`), in a panel cMedalCounterHeight tall: neither is drawn over the other.
struct TitledMedals {
    eng::Label* title;
    ChallengeMedals* medals;
};
TitledMedals TitleOverMedals(eng::Scene& scene, eng::RectTransform* counter, const std::string& titleName,
                             const char* titleTerm, const std::string& medalsName);
// An instruction: its text, and a show-me button alone or beside a skip button.
VZLTutorialPanel* Instruction(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const char* term, VZLTutorial& lesson, PanelTalk talk = PanelTalk::Other);
// A message with one button, which counts as show me; without a button term, a prompt alone.
QVACanvasGroup* Message(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const char* term, const char* buttonTerm, VZLTutorial& lesson,
                        PanelTalk talk = PanelTalk::Other);
// The lesson's name in the top left corner.
QVACanvasGroup* Title(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                      const char* term);
// The canvas under `root`, the group a pause hides (returned) and the demonstration finger outside it.
eng::RectTransform* Interface(eng::Scene& scene, const std::string& name, eng::GameObject& root,
                              VZLTutorial_UI& ui);
// The clock digits pinned over the wind window's dome, on `panels` (the group Interface returns).
WindowClockFace* ClockFace(eng::Scene& scene, const std::string& name, eng::RectTransform* panels,
                           VZLTutorial_UI& ui);

}  // namespace lesson_panels
