/*
 * Assembles a lesson's interface in code. Interface comes first: it makes the canvas, wires the
 * clock digits and the demonstration finger into the lesson's UI object, and returns the group the
 * panels are then built under. Instruction, Message and Title share one path, in which PanelRect
 * makes an inactive, backed object with a canvas group and PanelOn adds the panel component to it.
 * Button presses go straight to the lesson through a plain pointer, so the lesson has to outlive
 * the buttons.
 */
#include "game/Tutorials/LessonInterfaceBuild.h"

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindowClockFace.h"

namespace lesson_ui {
namespace {

using eng::Vector2;

constexpr int cCanvasOrder = 15;  // over the in-game interface (10), under the pause menu
constexpr Vector2 cPanelSize{640.0f, 200.0f};
constexpr Vector2 cButtonSize{220.0f, 48.0f};
// Canvas units from the panel's foot to a button's lower edge; with its height of 48 a button
// covers 32 to 80.
constexpr float cButtonY = 32.0f;

template <class Panel>
Panel* PanelOn(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
               const uibuild::Placement& at) {
    return PanelRect(scene, name, parent, at)->GetGameObject().AddComponent<Panel>();
}

// The text box is stretched to the panel, less 40 units of width and 80 of height, and raised by
// 30: a 640 x 200 panel gives it 600 x 120.
void PanelText(eng::Scene& scene, const std::string& name, eng::RectTransform* rect, const char* term) {
    uibuild::Text(scene, name + " Text", rect,
                  {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 30.0f}, {-40.0f, -80.0f}}, Term(term),
                  22.0f, uibuild::cWhite)
        ->SetWrap(true);
}

uibuild::Placement MessagePlace() {
    return At({0.5f, 1.0f}, {0.0f, -130.0f}, cPanelSize);
}

}  // namespace

// The anchor doubles as the pivot, so `position` runs between matching edges: {0.5, 1} with y -130
// puts a panel's top edge 130 units under its parent's top, and a panel 200 high ends at 330.
uibuild::Placement At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

// Looked up once, as the interface is built; nothing here translates the text again.
std::string Term(const char* key) {
    return eng::Localization::Translate(key);
}

eng::RectTransform* PanelRect(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const uibuild::Placement& at) {
    eng::RectTransform* rect = uibuild::Rect(scene, name, parent, at);
    uibuild::Image(scene, name + " Back", rect, uibuild::Fill(), uibuild::cShade)->SetRaycastTarget(false);
    rect->GetGameObject().AddComponent<eng::CanvasGroup>();
    rect->GetGameObject().SetActive(false);
    return rect;
}

VZLTutorialPanel* Instruction(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const char* term, VZLTutorial& lesson) {
    auto* panel = PanelOn<VZLTutorialPanel>(scene, name, parent, MessagePlace());
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    PanelText(scene, name, rect, term);
    VZLTutorial* l = &lesson;
    // Two alternative button groups fill the same panel, show-me alone in the middle or show-me
    // beside skip. Each is an object of its own, so the panel can switch a whole group at once.
    eng::RectTransform* single = uibuild::Rect(scene, name + " Single", rect, uibuild::Fill());
    uibuild::Button(scene, name + " ShowMe", single, At({0.5f, 0.0f}, {0.0f, cButtonY}, cButtonSize),
                    Term("TrainingCamp/ShowMe"), [l] { l->ShowMeButtonPressed(); });
    eng::RectTransform* twin = uibuild::Rect(scene, name + " Double", rect, uibuild::Fill());
    // Has the same object name as the lone button, so only the parent group tells the two apart.
    // Centred at -125 and 125, the 220-unit buttons of this group leave a gap of 30 between them.
    uibuild::Button(scene, name + " ShowMe", twin, At({0.5f, 0.0f}, {-125.0f, cButtonY}, cButtonSize),
                    Term("TrainingCamp/ShowMe"), [l] { l->ShowMeButtonPressed(); });
    uibuild::Button(
        scene, name + " Skip", twin, At({0.5f, 0.0f}, {125.0f, cButtonY}, cButtonSize),
        Term("TrainingCamp/Skip"), [l] { l->SkipButtonPressed(); }, uibuild::cLagoon, uibuild::cWhite);
    panel->pSingleButton = &single->GetGameObject();
    panel->pDoubleButton = &twin->GetGameObject();
    // Called only once both groups are wired in; a new panel starts without skip on offer.
    panel->SetSkipAvailability(false);
    return panel;
}

QVACanvasGroup* Message(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const char* term, const char* buttonTerm, VZLTutorial& lesson) {
    auto* panel = PanelOn<QVACanvasGroup>(scene, name, parent, MessagePlace());
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    PanelText(scene, name, rect, term);
    VZLTutorial* l = &lesson;
    uibuild::Button(scene, name + " Ok", rect, At({0.5f, 0.0f}, {0.0f, cButtonY}, cButtonSize),
                    Term(buttonTerm), [l] { l->ShowMeButtonPressed(); });
    return panel;
}

QVACanvasGroup* Title(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                      const char* term) {
    auto* panel =
        PanelOn<QVACanvasGroup>(scene, name, parent, At({0.0f, 1.0f}, {190.0f, -40.0f}, {340.0f, 56.0f}));
    uibuild::Text(scene, name + " Text", eng::RectTransform::Of(panel->GetGameObject()), uibuild::Fill(),
                  Term(term), 26.0f, uibuild::cSand);
    return panel;
}

eng::RectTransform* Interface(eng::Scene& scene, const std::string& name, eng::GameObject& root,
                              VZLTutorial_UI& ui) {
    eng::RectTransform* canvas =
        uibuild::Canvas(scene, name + "Interface", &root.GetTransform(), cCanvasOrder);
    eng::RectTransform* panels = uibuild::Rect(scene, name + "Panels", canvas, uibuild::Fill());
    ui.pRemovePanelsWhenPaused = panels;

    eng::RectTransform* clockRect = uibuild::Rect(scene, name + " ClockFace", panels, uibuild::Fill());
    clockRect->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* clock = clockRect->GetGameObject().AddComponent<WindowClockFace>();
    clockRect->GetGameObject().SetActive(false);
    clock->pCanvas = canvas;
    // Addresses of the clock's own fields, in the same order as `names`: the loop pairs them by
    // index, so a change to one list needs the same change in the other.
    eng::Ref<eng::Label>* digits[] = {&clock->p9, &clock->p10, &clock->p11, &clock->p12,
                                      &clock->p1, &clock->p2,  &clock->p3};
    const char* names[] = {"9", "10", "11", "12", "1", "2", "3"};
    // All seven digits start on the same spot in the middle, so they have to be placed before the
    // face is of use.
    for (int i = 0; i < 7; ++i)
        *digits[i] = uibuild::Text(scene, name + " Oclock" + names[i], clockRect,
                                   At({0.5f, 0.5f}, {}, {60.0f, 50.0f}), names[i], 34.0f, uibuild::cSand);
    ui.pClockFace = clock;

    // Outside the paused group: the base hides it.
    eng::Image* finger = uibuild::Image(scene, name + " BarTouch", canvas,
                                        At({0.5f, 0.5f}, {}, {64.0f, 64.0f}), {1.0f, 1.0f, 1.0f, 0.8f});
    // Touches have to pass through the finger to whatever it is drawn over.
    finger->SetRaycastTarget(false);
    finger->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* touch = finger->GetGameObject().AddComponent<ControlBarTouch>();
    touch->pCanvas = canvas;
    touch->pTracerPrefab = cDemoTouchTracerTemplate;
    finger->GetGameObject().SetActive(false);
    ui.pBarTouch = touch;
    return panels;
}

}  // namespace lesson_ui
