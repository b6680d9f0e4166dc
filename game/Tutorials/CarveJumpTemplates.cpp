#include "game/Tutorials/CarveJumpTemplates.h"

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Constants.h"
#include "game/Tutorials/LessonCourse.h"
#include "game/Tutorials/LessonPanelTable.h"
#include "game/Tutorials/LessonPanels.h"
#include "game/Tutorials/Panel_FirstJumpsSuccesses.h"
#include "game/Tutorials/Panel_FirstJumpsYourTurn.h"
#include "game/Tutorials/Tutorial_CarvingTurns.h"
#include "game/Tutorials/Tutorial_CarvingTurns_UI.h"
#include "game/Tutorials/Tutorial_FirstJumps.h"
#include "game/Tutorials/Tutorial_FirstJumps_UI.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/UI/General/ChallengeMedals.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using namespace lesson_panels;
using namespace lesson_course;

// Shared with the board starts, which author it.
constexpr const char* cOffscreenMarkerTemplate = "Tutorials/BoardStarts/OffscreenMarker";

// The carving course from the rider's start, +x the first reach. The demonstration rides out some
// 37 m and back, carving twice, and hands over some 44 m downwind of the start heading out again.
// The first group lies ahead on that line, which a rider holding a little upwind climbs by some 2 m
// a gate; a carve past its last gate brings the rider round some 20 m downwind, where the second
// group is ridden back toeside.
constexpr Vector3 cRightGates[] = {{45.0f, 0.0f, 42.0f}, {65.0f, 0.0f, 40.0f}, {85.0f, 0.0f, 38.0f}};
constexpr Vector3 cLeftGates[] = {{80.0f, 0.0f, 62.0f}, {60.0f, 0.0f, 60.5f}, {40.0f, 0.0f, 59.0f}};
constexpr float cGateWidth = 14.0f;   // m between a gate's buoys, along the wind
constexpr float cBuoyContact = 1.4f;  // m across a buoy's trigger

// A gate: a trigger across the path between two buoys, which count as the course's edge. The right
// group's buoys are orange, the left group's yellow.
eng::BoxCollider* Gate(eng::Scene& scene, eng::Transform* course, const std::string& name, Vector3 at,
                       bool right) {
    eng::GameObject* gate = scene.CreateObject(name, course);
    gate->GetTransform().SetLocalPosition(at);
    eng::BoxCollider* trigger =
        Contact(*gate, Constants::TAG_TERRAIN_TUTORIAL_COLLIDER, {1.0f, cContactHeight, cGateWidth});
    const auto paint =
        Paint(right ? eng::Color{1.0f, 0.45f, 0.1f, 1.0f} : eng::Color{0.95f, 0.85f, 0.1f, 1.0f});
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject* buoy =
            scene.CreateObject(name + (side < 0.0f ? " Buoy A" : " Buoy B"), &gate->GetTransform());
        buoy->AddComponent<eng::MeshFilter>()->SetSharedMesh(eng::MeshBuilder::Cylinder(0.6f, 1.6f, 16));
        buoy->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(paint);
        buoy->GetTransform().SetLocalPosition({0.0f, 0.3f, side * (cGateWidth / 2.0f + cBuoyContact / 2.0f)});
        Contact(*buoy, Constants::TAG_TERRAIN_BUOY, {cBuoyContact, cContactHeight, cBuoyContact});
    }
    return trigger;
}

void CarvingCourse(eng::Scene& scene, eng::GameObject& root, Tutorial_CarvingTurns& lesson) {
    eng::GameObject* course = scene.CreateObject("CarvingCourse", &root.GetTransform());
    lesson.pCourseBoundary = course;  // laid out from wherever the location starts the lesson
    int index = 0;
    for (const Vector3& at : cRightGates)
        lesson.pTurnColliders.emplace_back(
            Gate(scene, &course->GetTransform(), "Gate " + std::to_string(index++), at, true));
    for (const Vector3& at : cLeftGates)
        lesson.pTurnColliders.emplace_back(
            Gate(scene, &course->GetTransform(), "Gate " + std::to_string(index++), at, false));
    lesson.pFirstRightCollider = lesson.pTurnColliders.front();
}

eng::GameObject* BuildCarvingTurns(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_CarvingTurns", parent);
    auto* lesson = root->AddComponent<Tutorial_CarvingTurns>();
    lesson->pOffscreenMarkerPrefab = cOffscreenMarkerTemplate;
    CarvingCourse(scene, *root, *lesson);
    auto* ui = root->AddComponent<Tutorial_CarvingTurns_UI>();
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "Carving", *root, *ui);
    using UI = Tutorial_CarvingTurns_UI;
    static constexpr PanelRow<UI> cPanels[] = {
        {&UI::pInstructionIntroPanel, "Carving Intro", "TrainingCamp/CarvingTurns/Intro", PanelTalk::Kite},
        {&UI::pInstructionHeelToToePanel, "Carving HeelToToe", "TrainingCamp/CarvingTurns/HeelToToe",
         PanelTalk::Kite},
        {&UI::pInstructionToesidePanel_A, "Carving ToesideA", "TrainingCamp/CarvingTurns/ToesideA",
         PanelTalk::Kite},
        {&UI::pInstructionToesidePanel_B, "Carving ToesideB", "TrainingCamp/CarvingTurns/ToesideB",
         PanelTalk::Kite},
        {&UI::pInstructionToeToHeelPanel, "Carving ToeToHeel", "TrainingCamp/CarvingTurns/ToeToHeel",
         PanelTalk::Kite},
        {&UI::pYourTurnTextPanel, "Carving YourTurn", "TrainingCamp/CarvingTurns/YourTurn",
         "TrainingCamp/Go"},
        {&UI::pEndTextPanel, "Carving End", "TrainingCamp/CarvingTurns/End", "TrainingCamp/Continue"},
        {&UI::pFailedTextPanel_WrongWay, "Carving WrongWay", "TrainingCamp/CarvingTurns/WrongWay",
         "TrainingCamp/TryAgain"},
        {&UI::pFailedTextPanel_WrongWayLeftRight, "Carving WrongGroup",
         "TrainingCamp/CarvingTurns/WrongGroup", "TrainingCamp/TryAgain"},
        {&UI::pFailedTextPanel_SatDown, "Carving SatDown", "TrainingCamp/CarvingTurns/SatDown",
         "TrainingCamp/TryAgain", PanelTalk::Kite},
        {&UI::pFailedTextPanel_Boundary, "Carving Buoy", "TrainingCamp/CarvingTurns/Buoy",
         "TrainingCamp/TryAgain"},
        {&UI::pFailedTextPanel_KiteCollision, "Carving KiteCrashed", "TrainingCamp/CarvingTurns/KiteCrashed",
         "TrainingCamp/TryAgain", PanelTalk::Kite},
    };
    BuildPanels(scene, panels, *ui, *lesson, cPanels);
    ui->pTitleTextPanel = Title(scene, "Carving Title", panels, "TrainingCamp/CarvingTurns/Title");
    return root;
}

eng::GameObject* BuildFirstJumps(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_FirstJumps", parent);
    auto* lesson = root->AddComponent<Tutorial_FirstJumps>();
    auto* ui = root->AddComponent<Tutorial_FirstJumps_UI>();
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "FirstJumps", *root, *ui);
    using UI = Tutorial_FirstJumps_UI;
    static constexpr PanelRow<UI> cInstructions[] = {
        {&UI::pInstructionIntroPanel, "FirstJumps Intro", "TrainingCamp/FirstJumps/Intro", PanelTalk::Kite},
        {&UI::pInstructionLoadPopPanel, "FirstJumps LoadPop", "TrainingCamp/FirstJumps/LoadPop"},
        {&UI::pInstructionSendKitePanel, "FirstJumps SendKite", "TrainingCamp/FirstJumps/SendKite",
         PanelTalk::Kite},
        {&UI::pInstructionInAirPanel, "FirstJumps InAir", "TrainingCamp/FirstJumps/InAir", PanelTalk::Kite},
        {&UI::pInstructionAnotherLookPanel, "FirstJumps AnotherLook", "TrainingCamp/FirstJumps/AnotherLook",
         PanelTalk::Kite},
    };
    BuildPanels(scene, panels, *ui, *lesson, cInstructions);

    // The your-turn panel has a class of its own, its body text a label it can rewrite.
    auto* yourTurn = PanelOn<Panel_FirstJumpsYourTurn>(scene, "FirstJumps YourTurn", panels,
                                                       At({0.5f, 1.0f}, {0.0f, -130.0f}, cPanelSize));
    FitToScreen(*yourTurn);
    eng::RectTransform* yourTurnRect = eng::RectTransform::Of(yourTurn->GetGameObject());
    yourTurn->pBodyText =
        PanelText(scene, "FirstJumps YourTurn", yourTurnRect, "TrainingCamp/FirstJumps/YourTurn");
    Tutorial_FirstJumps* l = lesson;
    uibuild::Button(scene, "FirstJumps YourTurn Ok", yourTurnRect,
                    At({0.5f, 0.0f}, {0.0f, cButtonY}, cButtonSize), Term("TrainingCamp/Go"),
                    [l] { l->ShowMeButtonPressed(); });
    ui->pYourTurnTextPanel = yourTurn;

    static constexpr PanelRow<UI> cMessages[] = {
        {&UI::pEndTextPanel, "FirstJumps End", "TrainingCamp/FirstJumps/End", "TrainingCamp/Continue"},
        {&UI::pFailedTextPanel_TerrainCollision, "FirstJumps TerrainCrash",
         "TrainingCamp/FirstJumps/TerrainCrash", "TrainingCamp/TryAgain"},
        {&UI::pFailedTextPanel_Wipeout, "FirstJumps Wipeout", "TrainingCamp/FirstJumps/Wipeout",
         "TrainingCamp/TryAgain", PanelTalk::Kite},
    };
    BuildPanels(scene, panels, *ui, *lesson, cMessages);
    ui->pTitleTextPanel = Title(scene, "FirstJumps Title", panels, "TrainingCamp/FirstJumps/Title");

    // The counter in the top left corner, its title over three medals: on a wide screen it ends left
    // of the jump read-out at the top middle (from 470 on a 1280-wide canvas).
    const uibuild::Placement counterAt = At({0.0f, 1.0f}, {20.0f, -20.0f}, {340.0f, cMedalCounterHeight});
    auto* counter = PanelOn<Panel_FirstJumpsSuccesses>(scene, "FirstJumps Successes", panels, counterAt);
    TallyPlace(*counter, counterAt, counterAt.size);
    const TitledMedals rows =
        TitleOverMedals(scene, eng::RectTransform::Of(counter->GetGameObject()), "FirstJumps Successes Title",
                        Panel_FirstJumpsSuccesses::cTitleTerm, "FirstJumps Medals");
    counter->pTitleText = rows.title;
    counter->pMedals = rows.medals;
    ui->pJumpSuccesses = counter;
    ui->pTally = counter;
    return root;
}

}  // namespace

void RegisterCarveJumpTemplates() {
    eng::Templates::Register(cCarvingTurnsTemplate, BuildCarvingTurns);
    eng::Templates::Register(cFirstJumpsTemplate, BuildFirstJumps);
}
