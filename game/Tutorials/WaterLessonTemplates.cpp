#include "game/Tutorials/WaterLessonTemplates.h"

#include <memory>
#include <string>

#include "engine/loc/Localization.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Constants.h"
#include "game/Tutorials/Panel_BeachDistance.h"
#include "game/Tutorials/Tutorial_BoardStarts.h"
#include "game/Tutorials/Tutorial_BoardStarts_UI.h"
#include "game/Tutorials/Tutorial_BodyDragging.h"
#include "game/Tutorials/Tutorial_BodyDragging_UI.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/Tutorials/WindowClockFace.h"

namespace {

using eng::Vector2;
using eng::Vector3;

// Shared with the kite-control lesson, which authors them.
constexpr const char* cWindWindowTemplate = "Tutorials/KiteControl/WindWindow";
constexpr const char* cKiteTracerTemplate = "Tutorials/KiteTracer";
constexpr const char* cFinishLineTemplate = "Tutorials/BoardStarts/FinishLine";
constexpr const char* cOffscreenMarkerTemplate = "Tutorials/BoardStarts/OffscreenMarker";

constexpr float cHarnessHeight = 1.0f;  // m over the rider's start: where the window is seen from
constexpr float cWindowScale = 1.2f;    // the riding kite's lines against the trainer's
constexpr int cCanvasOrder = 15;        // over the in-game interface (10), under the pause menu
constexpr Vector2 cPanelSize{640.0f, 200.0f};
constexpr float cButtonY = 32.0f;

constexpr float cContactHeight = 6.0f;  // m: the rider's trigger meets it sitting or standing

std::string Term(const char* key) {
    return eng::Localization::Translate(key);
}

uibuild::Placement At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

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

void PanelText(eng::Scene& scene, const std::string& name, eng::RectTransform* rect, const char* term) {
    uibuild::Text(scene, name + " Text", rect,
                  {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 30.0f}, {-40.0f, -80.0f}}, Term(term),
                  22.0f, uibuild::cWhite)
        ->SetWrap(true);
}

// An instruction: its text, and a show-me button alone or beside a skip button.
VZLTutorialPanel* Instruction(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                              const char* term, VZLTutorial& lesson) {
    auto* panel =
        PanelOn<VZLTutorialPanel>(scene, name, parent, At({0.5f, 1.0f}, {0.0f, -130.0f}, cPanelSize));
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    PanelText(scene, name, rect, term);
    VZLTutorial* l = &lesson;
    eng::RectTransform* single = uibuild::Rect(scene, name + " Single", rect, uibuild::Fill());
    uibuild::Button(scene, name + " ShowMe", single, At({0.5f, 0.0f}, {0.0f, cButtonY}, {220.0f, 48.0f}),
                    Term("TrainingCamp/ShowMe"), [l] { l->ShowMeButtonPressed(); });
    eng::RectTransform* twin = uibuild::Rect(scene, name + " Double", rect, uibuild::Fill());
    uibuild::Button(scene, name + " ShowMe", twin, At({0.5f, 0.0f}, {-125.0f, cButtonY}, {220.0f, 48.0f}),
                    Term("TrainingCamp/ShowMe"), [l] { l->ShowMeButtonPressed(); });
    uibuild::Button(
        scene, name + " Skip", twin, At({0.5f, 0.0f}, {125.0f, cButtonY}, {220.0f, 48.0f}),
        Term("TrainingCamp/Skip"), [l] { l->SkipButtonPressed(); }, uibuild::cLagoon, uibuild::cWhite);
    panel->pSingleButton = &single->GetGameObject();
    panel->pDoubleButton = &twin->GetGameObject();
    panel->SetSkipAvailability(false);
    return panel;
}

// A message with one button, which counts as show me.
QVACanvasGroup* Message(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const char* term, const char* buttonTerm, VZLTutorial& lesson) {
    auto* panel = PanelOn<QVACanvasGroup>(scene, name, parent, At({0.5f, 1.0f}, {0.0f, -130.0f}, cPanelSize));
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    PanelText(scene, name, rect, term);
    VZLTutorial* l = &lesson;
    uibuild::Button(scene, name + " Ok", rect, At({0.5f, 0.0f}, {0.0f, cButtonY}, {220.0f, 48.0f}),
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

// The canvas, the group a pause hides, the clock digits over the dome and the demonstration finger.
eng::RectTransform* Interface(eng::Scene& scene, const std::string& name, eng::GameObject& root,
                              VZLTutorial_UI& ui) {
    eng::RectTransform* canvas =
        uibuild::Canvas(scene, name + "Interface", &root.GetTransform(), cCanvasOrder);
    eng::RectTransform* panels = uibuild::Rect(scene, name + "Panels", canvas, uibuild::Fill());
    ui.pRemovePanelsWhenPaused = panels;

    auto* clock = PanelOn<WindowClockFace>(scene, name + " ClockFace", panels, uibuild::Fill(), false);
    clock->pCanvas = canvas;
    eng::RectTransform* clockRect = eng::RectTransform::Of(clock->GetGameObject());
    eng::Ref<eng::Label>* digits[] = {&clock->p9, &clock->p10, &clock->p11, &clock->p12,
                                      &clock->p1, &clock->p2,  &clock->p3};
    const char* names[] = {"9", "10", "11", "12", "1", "2", "3"};
    for (int i = 0; i < 7; ++i)
        *digits[i] = uibuild::Text(scene, name + " Oclock" + names[i], clockRect,
                                   At({0.5f, 0.5f}, {}, {60.0f, 50.0f}), names[i], 34.0f, uibuild::cSand);
    ui.pClockFace = clock;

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

void WindowAndTracers(VZLTutorial& lesson) {
    lesson.pWindWindowPrefab = cWindWindowTemplate;
    lesson.pWindWindowOffset = {0.0f, cHarnessHeight, 0.0f};
    lesson.pWindWindowScale = {cWindowScale, cWindowScale, cWindowScale};
    lesson.pKiteTracerPrefab = cKiteTracerTemplate;
}

eng::GameObject* BuildBodyDragging(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_BodyDragging", parent);
    auto* lesson = root->AddComponent<Tutorial_BodyDragging>();
    WindowAndTracers(*lesson);
    auto* ui = root->AddComponent<Tutorial_BodyDragging_UI>();
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "BodyDrag", *root, *ui);
    ui->pIntroTextPanel =
        Instruction(scene, "BodyDrag Intro", panels, "TrainingCamp/BodyDrag/Intro", *lesson);
    ui->pDiveRightTextPanel =
        Instruction(scene, "BodyDrag DiveRight", panels, "TrainingCamp/BodyDrag/DiveRight", *lesson);
    ui->pDiveLeftTextPanel =
        Instruction(scene, "BodyDrag DiveLeft", panels, "TrainingCamp/BodyDrag/DiveLeft", *lesson);
    ui->pYourTurnTextPanel = Message(scene, "BodyDrag YourTurn", panels, "TrainingCamp/BodyDrag/YourTurn",
                                     "TrainingCamp/Go", *lesson);
    ui->pFailedTextPanel_KiteCollision =
        Message(scene, "BodyDrag KiteCrashed", panels, "TrainingCamp/BodyDrag/KiteCrashed",
                "TrainingCamp/TryAgain", *lesson);
    ui->pEndTextPanel =
        Message(scene, "BodyDrag End", panels, "TrainingCamp/BodyDrag/End", "TrainingCamp/Continue", *lesson);
    ui->pTitleTextPanel = Title(scene, "BodyDrag Title", panels, "TrainingCamp/BodyDrag/Title");

    // "To the beach 38 m" in the top right corner.
    auto* distance = PanelOn<Panel_BeachDistance>(scene, "BodyDrag BeachDistance", panels,
                                                  At({1.0f, 1.0f}, {-170.0f, -40.0f}, {300.0f, 56.0f}));
    eng::RectTransform* rect = eng::RectTransform::Of(distance->GetGameObject());
    uibuild::Text(scene, "BodyDrag BeachDistance Title", rect,
                  At({0.0f, 0.5f}, {85.0f, 0.0f}, {160.0f, 50.0f}), Term("TrainingCamp/BodyDrag/ToBeach"),
                  22.0f, uibuild::cSand);
    distance->pDistance = uibuild::Text(scene, "BodyDrag BeachDistance Number", rect,
                                        At({1.0f, 0.5f}, {-85.0f, 0.0f}, {70.0f, 50.0f}), "0", 28.0f,
                                        uibuild::cWhite, eng::TextAnchor::MiddleRight);
    distance->pUnit = uibuild::Text(
        scene, "BodyDrag BeachDistance Unit", rect, At({1.0f, 0.5f}, {-25.0f, 0.0f}, {40.0f, 50.0f}),
        Term("TrainingCamp/Metres"), 22.0f, uibuild::cSand, eng::TextAnchor::MiddleLeft);
    ui->pBeachDistancePanel = distance;
    return root;
}

eng::GameObject* BuildBoardStarts(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_BoardStarts", parent);
    auto* lesson = root->AddComponent<Tutorial_BoardStarts>();
    WindowAndTracers(*lesson);
    lesson->pFinishLinePrefab = cFinishLineTemplate;
    lesson->pOffscreenMarkerPrefab = cOffscreenMarkerTemplate;
    lesson->pFinishLineOffsetRight = cFinishLineRight;
    lesson->pFinishLineOffsetLeft = cFinishLineLeft;
    auto* ui = root->AddComponent<Tutorial_BoardStarts_UI>();
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "BoardStarts", *root, *ui);
    ui->pStartRightTextPanel =
        Instruction(scene, "BoardStarts StartRight", panels, "TrainingCamp/BoardStarts/StartRight", *lesson);
    ui->pGetPlaningTextPanel =
        Instruction(scene, "BoardStarts GetPlaning", panels, "TrainingCamp/BoardStarts/GetPlaning", *lesson);
    ui->pParkKiteTextPanel_TouchBar = Instruction(scene, "BoardStarts ParkKiteBar", panels,
                                                  "TrainingCamp/BoardStarts/ParkKite_TouchBar", *lesson);
    ui->pParkKiteTextPanel_Device = Instruction(scene, "BoardStarts ParkKiteTilt", panels,
                                                "TrainingCamp/BoardStarts/ParkKite_Device", *lesson);
    ui->pStartLeftTextPanel =
        Instruction(scene, "BoardStarts StartLeft", panels, "TrainingCamp/BoardStarts/StartLeft", *lesson);
    ui->pYourTurnRightTextPanel =
        Message(scene, "BoardStarts YourTurnRight", panels, "TrainingCamp/BoardStarts/YourTurnRight",
                "TrainingCamp/Go", *lesson);
    ui->pYourTurnLeftTextPanel = Message(scene, "BoardStarts YourTurnLeft", panels,
                                         "TrainingCamp/BoardStarts/YourTurnLeft", "TrainingCamp/Go", *lesson);
    ui->pEndTextPanel = Message(scene, "BoardStarts End", panels, "TrainingCamp/BoardStarts/End",
                                "TrainingCamp/Continue", *lesson);
    ui->pFailedTextPanel_Boundary =
        Message(scene, "BoardStarts Boundary", panels, "TrainingCamp/BoardStarts/Boundary",
                "TrainingCamp/TryAgain", *lesson);
    ui->pFailedTextPanel_KiteCollision =
        Message(scene, "BoardStarts KiteCrashed", panels, "TrainingCamp/BoardStarts/KiteCrashed",
                "TrainingCamp/TryAgain", *lesson);
    ui->pTitleTextPanel = Title(scene, "BoardStarts Title", panels, "TrainingCamp/BoardStarts/Title");
    return root;
}

std::shared_ptr<eng::Material> Paint(eng::Color colour) {
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetColor("_Color", colour);
    return material;
}

eng::GameObject* Shape(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                       std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return obj;
}

// A trigger the rider's trigger meets, tagged for the lesson to hear.
void Contact(eng::GameObject& obj, const char* tag, Vector3 size) {
    obj.SetTag(tag);
    auto* box = obj.AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0.0f, cContactHeight / 2.0f - 1.0f, 0.0f});
    box->SetTrigger(true);
}

// A floating rope along the wind (local z) between two buoys; the marker aims at the root's collider.
eng::GameObject* BuildFinishLine(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root =
        Shape(scene, "BoardStartsFinishLine", parent, eng::MeshBuilder::Box({0.4f, 0.25f, cFinishLineLength}),
              Paint({0.95f, 0.85f, 0.1f, 1.0f}));
    Contact(*root, Constants::TAG_TERRAIN_FINISH_LINE, {1.0f, cContactHeight, cFinishLineLength});
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject* buoy =
            Shape(scene, side < 0.0f ? "Buoy A" : "Buoy B", &root->GetTransform(),
                  eng::MeshBuilder::Cylinder(0.6f, 1.6f, 16), Paint({1.0f, 0.45f, 0.1f, 1.0f}));
        buoy->GetTransform().SetLocalPosition({0.0f, 0.3f, side * (cFinishLineLength / 2.0f + 0.6f)});
        Contact(*buoy, Constants::TAG_TERRAIN_FINISH_LINE_BUOY, {1.4f, cContactHeight, 1.4f});
    }
    return root;
}

// An arrow by the rider pointing at the line to ride to while it is off screen.
eng::GameObject* BuildOffscreenMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("BoardStartsOffscreenMarker", parent);
    auto* marker = root->AddComponent<QVAOffscreenMarker3D>();
    marker->pAnimatePointer = true;
    marker->pAnimDistance = 0.5f;
    eng::GameObject* pivot = scene.CreateObject("Pivot", &root->GetTransform());
    auto* fade = pivot->AddComponent<QVA3dObjectFade>();
    fade->pMaxOpacity = 0.9f;
    fade->pFadeTime = 0.3f;
    auto material = eng::Material::Create("QVA Shaders/QVATransparentTexture");
    material->SetColor("_Color", {1.0f, 0.85f, 0.1f, 1.0f});
    // A flat wedge along +z: a shaft and a head.
    Shape(scene, "Shaft", &pivot->GetTransform(), eng::MeshBuilder::Box({0.25f, 0.08f, 0.8f}), material)
        ->GetTransform()
        .SetLocalPosition({0.0f, 0.0f, -0.3f});
    eng::GameObject* head =
        Shape(scene, "Head", &pivot->GetTransform(), eng::MeshBuilder::Box({0.5f, 0.08f, 0.5f}), material);
    head->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.25f});
    head->GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    marker->pPivot = fade;
    return root;
}

}  // namespace

void RegisterWaterLessonTemplates() {
    eng::Templates::Register(cBodyDraggingTemplate, BuildBodyDragging);
    eng::Templates::Register(cBoardStartsTemplate, BuildBoardStarts);
    eng::Templates::Register(cFinishLineTemplate, BuildFinishLine);
    eng::Templates::Register(cOffscreenMarkerTemplate, BuildOffscreenMarker);
}
