#include "game/Tutorials/LessonPanels.h"

#include "engine/loc/Localization.h"
#include "engine/ui/Label.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/KeyCaption.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindowClockFace.h"

namespace lesson_panels {

std::string Term(const char* key) {
    return eng::Localization::Translate(key);
}

uibuild::Placement At(eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

eng::Label* PanelText(eng::Scene& scene, const std::string& name, eng::RectTransform* rect,
                      const char* term) {
    eng::Label* text =
        uibuild::Text(scene, name + " Text", rect,
                      {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 30.0f}, {-40.0f, -80.0f}}, Term(term),
                      22.0f, uibuild::cWhite);
    text->SetWrap(true);
    KeyCaption::AttachForTerm(scene, name, rect, term);
    return text;
}

VZLTutorialPanel* Instruction(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const char* term, VZLTutorial& lesson) {
    auto* panel =
        PanelOn<VZLTutorialPanel>(scene, name, parent, At({0.5f, 1.0f}, {0.0f, -130.0f}, cPanelSize));
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    PanelText(scene, name, rect, term);
    VZLTutorial* l = &lesson;
    eng::RectTransform* single = uibuild::Rect(scene, name + " Single", rect, uibuild::Fill());
    uibuild::Button(scene, name + " ShowMe", single, At({0.5f, 0.0f}, {0.0f, cButtonY}, cButtonSize),
                    Term("TrainingCamp/ShowMe"), [l] { l->ShowMeButtonPressed(); });
    eng::RectTransform* twin = uibuild::Rect(scene, name + " Double", rect, uibuild::Fill());
    uibuild::Button(scene, name + " ShowMe", twin, At({0.5f, 0.0f}, {-125.0f, cButtonY}, cButtonSize),
                    Term("TrainingCamp/ShowMe"), [l] { l->ShowMeButtonPressed(); });
    uibuild::Button(
        scene, name + " Skip", twin, At({0.5f, 0.0f}, {125.0f, cButtonY}, cButtonSize),
        Term("TrainingCamp/Skip"), [l] { l->SkipButtonPressed(); }, uibuild::cLagoon, uibuild::cWhite);
    panel->pSingleButton = &single->GetGameObject();
    panel->pDoubleButton = &twin->GetGameObject();
    panel->SetSkipAvailability(false);
    return panel;
}

QVACanvasGroup* Message(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const char* term, const char* buttonTerm, VZLTutorial& lesson) {
    auto* panel = PanelOn<QVACanvasGroup>(scene, name, parent, At({0.5f, 1.0f}, {0.0f, -130.0f}, cPanelSize));
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    PanelText(scene, name, rect, term);
    VZLTutorial* l = &lesson;
    if (buttonTerm)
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
    // Outside the paused group: the base hides it.
    eng::Image* finger = uibuild::Image(scene, name + " BarTouch", canvas,
                                        At({0.5f, 0.5f}, {}, {64.0f, 64.0f}), {1.0f, 1.0f, 1.0f, 0.8f});
    finger->SetRaycastTarget(false);
    finger->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* touch = finger->GetGameObject().AddComponent<ControlBarTouch>();
    touch->pCanvas = canvas;
    touch->pTracerPrefab = cDemoTouchTracerTemplate;
    finger->GetGameObject().SetActive(false);
    ui.pBarTouch = touch;
    return panels;
}

WindowClockFace* ClockFace(eng::Scene& scene, const std::string& name, eng::RectTransform* panels,
                           VZLTutorial_UI& ui) {
    auto* clock = PanelOn<WindowClockFace>(scene, name + " ClockFace", panels, uibuild::Fill(), false);
    clock->pCanvas = panels->ParentRect();
    eng::RectTransform* clockRect = eng::RectTransform::Of(clock->GetGameObject());
    eng::Ref<eng::Label>* digits[] = {&clock->p9, &clock->p10, &clock->p11, &clock->p12,
                                      &clock->p1, &clock->p2,  &clock->p3};
    const char* names[] = {"9", "10", "11", "12", "1", "2", "3"};
    for (int i = 0; i < 7; ++i)
        *digits[i] = uibuild::Text(scene, name + " Oclock" + names[i], clockRect,
                                   At({0.5f, 0.5f}, {}, {60.0f, 50.0f}), names[i], 34.0f, uibuild::cSand);
    ui.pClockFace = clock;
    return clock;
}

}  // namespace lesson_panels
