/*
 * Builds in code the object trees of the body-dragging and board-start lessons, and the finish
 * line and off-screen arrow the second one uses. RegisterWaterLessonTemplates ties each builder to
 * a template name, and a tree is made only when its name is asked for. A lesson is given the names
 * of its props, not the props themselves. Both lesson builders work in the same order: the lesson
 * component, its interface companion, the panel root, the clock face, the text panels from a
 * table, and the title.
 */
#include "game/Tutorials/WaterLessonTemplates.h"

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Constants.h"
#include "game/Tutorials/LessonCourse.h"
#include "game/Tutorials/LessonPanelTable.h"
#include "game/Tutorials/LessonPanels.h"
#include "game/Tutorials/Panel_BeachDistance.h"
#include "game/Tutorials/Tutorial_BoardStarts.h"
#include "game/Tutorials/Tutorial_BoardStarts_UI.h"
#include "game/Tutorials/Tutorial_BodyDragging.h"
#include "game/Tutorials/Tutorial_BodyDragging_UI.h"
#include "game/Tutorials/VZLTutorialPanel.h"

namespace {

using eng::Vector3;
using namespace lesson_panels;
using namespace lesson_course;

// Shared with the kite-control lesson, which authors them.
constexpr const char* cWindWindowTemplate = "Tutorials/KiteControl/WindWindow";
constexpr const char* cKiteTracerTemplate = "Tutorials/KiteTracer";
// This name and the next are each used twice, in the lesson's field and in the registration at the
// end; the two uses must match or the lesson finds no template.
constexpr const char* cFinishLineTemplate = "Tutorials/BoardStarts/FinishLine";
constexpr const char* cOffscreenMarkerTemplate = "Tutorials/BoardStarts/OffscreenMarker";

constexpr float cHarnessHeight = 1.0f;  // m over the rider's start: where the window is seen from
// 22 / 20 = 1.1, so a point on the window's edge 20 m out for the trainer stands at 22 m here.
constexpr float cWindowScale = 1.1f;    // the school kite's 22 m lines against the trainer's 20 m

// Stores names and measures only; nothing is created here. The scale is the same on all three
// axes, so the window grows without changing shape.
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
    // Links the two components on the root, so the lesson reaches its panels through this
    // companion.
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "BodyDrag", *root, *ui);
    ClockFace(scene, "BodyDrag", panels, *ui);
    using UI = Tutorial_BodyDragging_UI;
    // Each row names the companion's field by member pointer, so BuildPanels can store the
    // finished panel straight into it. A new panel needs both a field and a row. Rows with a
    // second term are those the player answers: go, try again or continue.
    static constexpr PanelRow<UI> cPanels[] = {
        {&UI::pIntroTextPanel, "BodyDrag Intro", "TrainingCamp/BodyDrag/Intro", PanelTalk::Kite},
        {&UI::pDiveRightTextPanel, "BodyDrag DiveRight", "TrainingCamp/BodyDrag/DiveRight", PanelTalk::Kite},
        {&UI::pDiveLeftTextPanel, "BodyDrag DiveLeft", "TrainingCamp/BodyDrag/DiveLeft", PanelTalk::Kite},
        {&UI::pYourTurnTextPanel, "BodyDrag YourTurn", "TrainingCamp/BodyDrag/YourTurn", "TrainingCamp/Go",
         PanelTalk::Kite},
        {&UI::pFailedTextPanel_KiteCollision, "BodyDrag KiteCrashed", "TrainingCamp/BodyDrag/KiteCrashed",
         "TrainingCamp/TryAgain", PanelTalk::Kite},
        {&UI::pEndTextPanel, "BodyDrag End", "TrainingCamp/BodyDrag/End", "TrainingCamp/Continue"},
    };
    BuildPanels(scene, panels, *ui, *lesson, cPanels);
    ui->pTitleTextPanel = Title(scene, "BodyDrag Title", panels, "TrainingCamp/BodyDrag/Title");

    // "Beach 38 m" in the top right corner: the label from the panel's left edge, the number and its
    // unit from the right, their boxes side by side (each rect's pivot is its anchor).
    const uibuild::Placement distanceAt = At({1.0f, 1.0f}, {-170.0f, -40.0f}, {300.0f, 56.0f});
    // Anchored and pivoted at the top right corner, the 300 by 56 box runs from 470 to 170 units
    // left of the screen's edge and from 40 to 96 below its top.
    auto* distance = PanelOn<Panel_BeachDistance>(scene, "BodyDrag BeachDistance", panels, distanceAt);
    // Given the same placement as the panel was built with, so the two must change together.
    CounterPlace(*distance, distanceAt);
    eng::RectTransform* rect = eng::RectTransform::Of(distance->GetGameObject());
    // Runs from 14 to 164 across the 300-wide panel. No field keeps it, as its wording does not
    // change with the distance.
    uibuild::Text(scene, "BodyDrag BeachDistance Title", rect,
                  At({0.0f, 0.5f}, {14.0f, 0.0f}, {150.0f, 50.0f}), Term("TrainingCamp/BodyDrag/ToBeach"),
                  22.0f, uibuild::cSand, eng::TextAnchor::MiddleLeft);
    // Right-aligned and ending 60 from the right edge, it fills 170 to 240: 6 clear of the title,
    // and growing leftwards as digits are added. The zero is only the starting text.
    distance->pDistance = uibuild::Text(scene, "BodyDrag BeachDistance Number", rect,
                                        At({1.0f, 0.5f}, {-60.0f, 0.0f}, {70.0f, 50.0f}), "0", 28.0f,
                                        uibuild::cWhite, eng::TextAnchor::MiddleRight);
    // Fills 246 to 286, 6 after the number, and is left-aligned so that it stays beside the last
    // digit.
    distance->pUnit = uibuild::Text(
        scene, "BodyDrag BeachDistance Unit", rect, At({1.0f, 0.5f}, {-14.0f, 0.0f}, {40.0f, 50.0f}),
        Term("TrainingCamp/Metres"), 22.0f, uibuild::cSand, eng::TextAnchor::MiddleLeft);
    ui->pBeachDistancePanel = distance;
    return root;
}

eng::GameObject* BuildBoardStarts(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_BoardStarts", parent);
    auto* lesson = root->AddComponent<Tutorial_BoardStarts>();
    WindowAndTracers(*lesson);
    // Both props are handed over by name, for the lesson to create when it needs them.
    lesson->pFinishLinePrefab = cFinishLineTemplate;
    lesson->pOffscreenMarkerPrefab = cOffscreenMarkerTemplate;
    // Separate offsets for the two directions, as the lesson has a start to the right and one to
    // the left.
    lesson->pFinishLineOffsetRight = cFinishLineRight;
    lesson->pFinishLineOffsetLeft = cFinishLineLeft;
    auto* ui = root->AddComponent<Tutorial_BoardStarts_UI>();
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "BoardStarts", *root, *ui);
    ClockFace(scene, "BoardStarts", panels, *ui);
    using UI = Tutorial_BoardStarts_UI;
    // Parking the kite has two wordings, for the touch bar and for tilting the device. Both are
    // built in advance, because the steering setting can change during a lesson.
    static constexpr PanelRow<UI> cPanels[] = {
        {&UI::pStartRightTextPanel, "BoardStarts StartRight", "TrainingCamp/BoardStarts/StartRight",
         PanelTalk::Kite},
        {&UI::pGetPlaningTextPanel, "BoardStarts GetPlaning", "TrainingCamp/BoardStarts/GetPlaning",
         PanelTalk::Kite},
        {&UI::pParkKiteTextPanel_TouchBar, "BoardStarts ParkKiteBar",
         "TrainingCamp/BoardStarts/ParkKite_TouchBar", PanelTalk::Kite},
        {&UI::pParkKiteTextPanel_Device, "BoardStarts ParkKiteTilt",
         "TrainingCamp/BoardStarts/ParkKite_Device", PanelTalk::Kite},
        {&UI::pStartLeftTextPanel, "BoardStarts StartLeft", "TrainingCamp/BoardStarts/StartLeft",
         PanelTalk::Kite},
        {&UI::pYourTurnRightTextPanel, "BoardStarts YourTurnRight", "TrainingCamp/BoardStarts/YourTurnRight",
         "TrainingCamp/Go"},
        {&UI::pYourTurnLeftTextPanel, "BoardStarts YourTurnLeft", "TrainingCamp/BoardStarts/YourTurnLeft",
         "TrainingCamp/Go"},
        {&UI::pEndTextPanel, "BoardStarts End", "TrainingCamp/BoardStarts/End", "TrainingCamp/Continue"},
        {&UI::pFailedTextPanel_Boundary, "BoardStarts Boundary", "TrainingCamp/BoardStarts/Boundary",
         "TrainingCamp/TryAgain"},
        {&UI::pFailedTextPanel_KiteCollision, "BoardStarts KiteCrashed",
         "TrainingCamp/BoardStarts/KiteCrashed", "TrainingCamp/TryAgain", PanelTalk::Kite},
    };
    BuildPanels(scene, panels, *ui, *lesson, cPanels);
    ui->pTitleTextPanel = Title(scene, "BoardStarts Title", panels, "TrainingCamp/BoardStarts/Title");
    return root;
}

// A floating rope along the wind (local z) between two buoys; the marker aims at the root's collider.
eng::GameObject* BuildFinishLine(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root =
        Shape(scene, "BoardStartsFinishLine", parent, eng::MeshBuilder::Box({0.4f, 0.25f, cFinishLineLength}),
              Paint({0.95f, 0.85f, 0.1f, 1.0f}));
    // The contact box is 1 m wide against the rope's visible 0.4 m, so touching the line is easier
    // than it looks. Its length matches the rope.
    Contact(*root, Constants::TAG_TERRAIN_FINISH_LINE, {1.0f, cContactHeight, cFinishLineLength});
    // The sign gives both the end of the rope and the buoy's name: -1 is Buoy A at negative z, +1
    // is Buoy B.
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject* buoy =
            Shape(scene, side < 0.0f ? "Buoy A" : "Buoy B", &root->GetTransform(),
                  eng::MeshBuilder::Cylinder(0.6f, 1.6f, 16), Paint({1.0f, 0.45f, 0.1f, 1.0f}));
        // Half the rope plus the buoy's 0.6 m radius sets the buoy against the rope's end. For a
        // 40 m line the centres lie at z = -20.6 and 20.6.
        buoy->GetTransform().SetLocalPosition({0.0f, 0.3f, side * (cFinishLineLength / 2.0f + 0.6f)});
        // A tag of its own tells a buoy from the line. At 1.4 m the box is wider than the 1.2 m
        // float and overlaps the line's contact by 0.1 m, so there is no gap to slip through
        // between them.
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
    // The shapes and the fade sit on a child, so the pointer can be moved and faded apart from the
    // root that carries the marker.
    eng::GameObject* pivot = scene.CreateObject("Pivot", &root->GetTransform());
    auto* fade = pivot->AddComponent<QVA3dObjectFade>();
    fade->pMaxOpacity = 0.9f;
    fade->pFadeTime = 0.3f;
    auto material = eng::Material::Create("QVA Shaders/QVATransparentTexture");
    // One material serves both shapes, so the shaft and head keep the same colour.
    material->SetColor("_Color", {1.0f, 0.85f, 0.1f, 1.0f});
    // A flat wedge along +z: a shaft and a head.
    Shape(scene, "Shaft", &pivot->GetTransform(), eng::MeshBuilder::Box({0.25f, 0.08f, 0.8f}), material)
        ->GetTransform()
        .SetLocalPosition({0.0f, 0.0f, -0.3f});
    eng::GameObject* head =
        Shape(scene, "Head", &pivot->GetTransform(), eng::MeshBuilder::Box({0.5f, 0.08f, 0.5f}), material);
    head->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.25f});
    // Turned by 45 degrees, the square points a corner along +z. Its half diagonal is about 0.35,
    // so the tip reaches z = 0.6 and the back corner z = -0.1, inside the shaft, which ends at
    // 0.1.
    head->GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    // The marker holds the pivot through its fade component, which gives it both the object to
    // turn and the opacity to change.
    marker->pPivot = fade;
    return root;
}

}  // namespace

// Must run before any of these names is asked for. It hands over functions only, so no scene is
// needed yet.
void RegisterWaterLessonTemplates() {
    eng::Templates::Register(cBodyDraggingTemplate, BuildBodyDragging);
    eng::Templates::Register(cBoardStartsTemplate, BuildBoardStarts);
    eng::Templates::Register(cFinishLineTemplate, BuildFinishLine);
    eng::Templates::Register(cOffscreenMarkerTemplate, BuildOffscreenMarker);
}
