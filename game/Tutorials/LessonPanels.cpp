#include "game/Tutorials/LessonPanels.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/ui/Label.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/KeyCaption.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAGiveWay.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/UI/General/ChallengeMedals.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/General/WidthFit.h"

namespace lesson_panels {

namespace {
constexpr float cTextSize = 22.0f;             // canvas units of a panel's text
constexpr float cTextMinSize = 14.0f;          // and as far as a long one shrinks
constexpr float cTextGap = 8.0f;               // canvas units between the text and the buttons or the top
constexpr float cUprightPanelHeight = 280.0f;  // canvas units: scaled to a narrow screen, room for more lines
constexpr float cTitleSize = 26.0f;            // canvas units of the lesson's name
constexpr float cTitleMinSize = 16.0f;
constexpr float cEdge = 20.0f;        // canvas units from the screen's edge to the upright title
constexpr float cPauseRoom = 128.0f;  // canvas units the pause button takes at the top right, and a gap
constexpr float cPanelsTop = 130.0f;  // canvas units from the screen's top to the instruction panels'
// Canvas units from the top to an upright tally, above the pause button's top: between there and the
// panels it has the height to draw its rows' 20-unit text 12 pixels high on a near-square screen,
// 600 x 700, at 700 / 720 pixels per unit. The checklist, 194 units tall, needs a scale of
// 12 / (20 * 0.972) = 0.617 and gets 122 / 194 = 0.629.
constexpr float cTallyEdge = 8.0f;
constexpr float cGaugeRoom =
    60.0f;  // canvas units the board's gauge takes upright, at the left under the name
// Where a panel that talks of the kite stands clear of it and of the rider, with its caption of keys:
// up to under the pause button's corner and down to over the bottom controls, shrunk no smaller than
// its 22-unit text drawn 12 pixels high, as small as a text the player reads may be.
// The opacity a read-out fades to out of the kite's way: still in the frame's draw list.
constexpr float cFadedOpacity = 0.1f;
constexpr float cClearCeiling = 120.0f;  // canvas units from the top: the pause button's 116 and a gap
// Canvas units from the bottom: over the edging slider (240 high) and the trick buttons (about 245),
// and down to the screen's foot only where there is no room between them and the pause button.
constexpr float cClearFloor = 250.0f;
constexpr float cClearLowestFloor = 20.0f;
constexpr float cClearLeastDrawnScale = 12.0f / cTextSize;  // px per canvas unit of the panel

void MarkTalk(QVACanvasGroup& panel, PanelTalk talk) {
    if (talk != PanelTalk::Kite) return;
    panel.GetGameObject().SetTag(cTalksOfKiteTag);
    std::vector<eng::Ref<eng::RectTransform>> caption;
    if (const KeyCaption* keys = panel.GetGameObject().GetComponentInChildren<KeyCaption>(true))
        caption.emplace_back(eng::RectTransform::Of(keys->GetGameObject()));
    QVAGiveWay* way = QVAGiveWay::Moving(panel.GetGameObject(), cClearFloor, cClearCeiling,
                                         cClearLeastDrawnScale, std::move(caption));
    way->pLowestFloor = cClearLowestFloor;
    // The upright panel's extra height is room for more lines than the wide one's text needs: cut
    // back to that before it shrinks.
    way->pLeastHeight = cPanelSize.y;
}
}  // namespace

std::string Term(const char* key) {
    return eng::Localization::Translate(key);
}

uibuild::Placement At(eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

eng::Label* PanelText(eng::Scene& scene, const std::string& name, eng::RectTransform* rect,
                      const char* term) {
    // From above the buttons (their top at cButtonY + their height) to near the panel's top.
    const float bottom = cButtonY + cButtonSize.y + cTextGap, top = cTextGap;
    eng::Label* text = uibuild::Text(
        scene, name + " Text", rect,
        {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.5f * (bottom - top)}, {-40.0f, -(bottom + top)}},
        Term(term), cTextSize, uibuild::cWhite);
    text->SetWrap(true);
    text->SetMinFitSize(cTextMinSize);  // a long text shrinks above its buttons rather than over them
    KeyCaption::AttachForTerm(scene, name, rect, term);
    return text;
}

void FitToScreen(QVACanvasGroup& panel) {
    auto* shape = panel.GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = At({0.5f, 1.0f}, {0.0f, -cPanelsTop}, cPanelSize);
    shape->pUpright = At({0.5f, 1.0f}, {0.0f, -cPanelsTop}, {cPanelSize.x, cUprightPanelHeight});
    panel.GetGameObject().AddComponent<WidthFit>()->pWidth = cPanelSize.x;
}

void CounterPlace(QVACanvasGroup& panel, const uibuild::Placement& landscape) {
    QVAGiveWay::Fading(panel.GetGameObject(), cFadedOpacity);
    auto* shape = panel.GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = landscape;
    // Left of the pause button, from under the name's row (40 down, 56 tall) to the panels' top.
    shape->pUpright = At({1.0f, 1.0f}, {-cPauseRoom, -96.0f}, landscape.size);
    shape->pUprightScale = 34.0f / landscape.size.y;
}

void TallyPlace(QVACanvasGroup& panel, const uibuild::Placement& landscape, eng::Vector2 extent) {
    QVAGiveWay::Fading(panel.GetGameObject(), cFadedOpacity);
    auto* shape = panel.GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = landscape;
    // The name's place and the rows under it (the name has gone by the time a tally shows), right of
    // the board's gauge that stands under the name's row: the panels below and the pause button
    // beside stay clear.
    shape->pUpright = At({0.0f, 1.0f}, {cEdge + cGaugeRoom, -cTallyEdge}, landscape.size);
    // Scaled to the room the screen leaves there: a near-square one has it to draw them bigger.
    shape->pUprightExtent = extent;
    shape->pUprightWidthTaken = cEdge + cGaugeRoom + cPauseRoom;
    shape->pUprightHeightRoom = cPanelsTop - cTallyEdge;
}

TitledMedals TitleOverMedals(eng::Scene& scene, eng::RectTransform* counter, const std::string& titleName,
                             const char* titleTerm, const std::string& medalsName) {
    constexpr float cTop = 10.0f, cTitleHeight = 36.0f, cBottom = 6.0f, cMedalsHeight = 56.0f;
    const float width = counter->SizeDelta().x;
    eng::Label* title = uibuild::Text(scene, titleName, counter,
                                      At({0.5f, 1.0f}, {0.0f, -cTop}, {width - 20.0f, cTitleHeight}),
                                      Term(titleTerm), 22.0f, uibuild::cSand);
    ChallengeMedals* medals = BuildMedals(scene, medalsName, counter,
                                          At({0.5f, 0.0f}, {0.0f, cBottom}, {width - 20.0f, cMedalsHeight}));
    return {title, medals};
}

VZLTutorialPanel* Instruction(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const char* term, VZLTutorial& lesson, PanelTalk talk) {
    auto* panel =
        PanelOn<VZLTutorialPanel>(scene, name, parent, At({0.5f, 1.0f}, {0.0f, -130.0f}, cPanelSize));
    FitToScreen(*panel);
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
    MarkTalk(*panel, talk);
    return panel;
}

QVACanvasGroup* Message(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const char* term, const char* buttonTerm, VZLTutorial& lesson, PanelTalk talk) {
    auto* panel = PanelOn<QVACanvasGroup>(scene, name, parent, At({0.5f, 1.0f}, {0.0f, -130.0f}, cPanelSize));
    FitToScreen(*panel);
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    PanelText(scene, name, rect, term);
    VZLTutorial* l = &lesson;
    if (buttonTerm)
        uibuild::Button(scene, name + " Ok", rect, At({0.5f, 0.0f}, {0.0f, cButtonY}, cButtonSize),
                        Term(buttonTerm), [l] { l->ShowMeButtonPressed(); });
    MarkTalk(*panel, talk);
    return panel;
}

QVACanvasGroup* Title(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                      const char* term) {
    const uibuild::Placement landscape = At({0.0f, 1.0f}, {190.0f, -40.0f}, {340.0f, 56.0f});
    auto* panel = PanelOn<QVACanvasGroup>(scene, name, parent, landscape);
    // Upright, from the left edge to the pause button.
    auto* shape = panel->GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = landscape;
    shape->pUpright = {
        {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {cEdge, -40.0f}, {-(cEdge + cPauseRoom), 56.0f}};
    eng::Label* text = uibuild::Text(scene, name + " Text", eng::RectTransform::Of(panel->GetGameObject()),
                                     uibuild::Fill(), Term(term), cTitleSize, uibuild::cSand);
    // One line: a long name shrinks to the box rather than wrap out of it.
    text->SetWrap(false);
    text->SetMinFitSize(cTitleMinSize);
    QVAGiveWay::Fading(panel->GetGameObject(), cFadedOpacity);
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
    for (int i = 0; i < 7; ++i) {
        *digits[i] = uibuild::Text(scene, name + " Oclock" + names[i], clockRect,
                                   At({0.5f, 0.5f}, {}, {60.0f, 50.0f}), names[i], 34.0f, uibuild::cSand);
        // The kite flies along the window's rim the digits are pinned round: each fades while it
        // passes behind.
        QVAGiveWay::Fading((*digits[i])->GetGameObject(), cFadedOpacity);
    }
    ui.pClockFace = clock;
    return clock;
}

}  // namespace lesson_panels
