#include "game/Tutorials/RidingLessonTemplates.h"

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
#include "game/Controls/BoardControlPictures.h"
#include "game/Controls/BoardControlWarning.h"
#include "game/Controls/ControlsArt.h"
#include "game/Controls/KeyCaption.h"
#include "game/Controls/Panel_Accelerometer.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Constants.h"
#include "game/Tutorials/LessonCourse.h"
#include "game/Tutorials/LessonPanels.h"
#include "game/Tutorials/Tutorial_BoardControl.h"
#include "game/Tutorials/Tutorial_BoardControl_UI.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Tutorials/Tutorial_ChangingDirection_UI.h"
#include "game/Tutorials/VZLTutorialPanel.h"

namespace {

using eng::Vector3;
using namespace lesson_panels;
using namespace lesson_course;

// The arrow by the rider pointing at what to ride to, authored with the board starts.
constexpr const char* cOffscreenMarkerTemplate = "Tutorials/BoardStarts/OffscreenMarker";
// Board control's own: a flag planted on the heading a few metres ahead of the rider.
constexpr const char* cHeadingFlagTemplate = "Tutorials/BoardControl/HeadingFlag";

// The lines stand across the rider's reach, 60 m to the right of the start and 40 m to the left (the
// rider comes back from the right tack past the start), upwind of it, where a rider slowly
// losing ground meets them; each spans 40 m along the wind.
constexpr Vector3 cFinishLineRight{60.0f, 0.0f, -15.0f};
constexpr Vector3 cFinishLineLeft{-40.0f, 0.0f, -15.0f};
constexpr float cLineLength = 40.0f;   // m, along the wind
constexpr float cMarkerHeight = 8.0f;  // m: the heading marker's pole
// The heading flag stands this far ahead of the rider whatever the heading and the screen: near
// enough that the camera, which looks downwind, shows it also when the heading points back upwind
// toward it; its pole is tall enough to rise into the view from the rider's feet.
constexpr float cFlagDistance = 7.0f;  // m
constexpr float cFlagPole = 5.0f;      // m

// The hint panel's two messages, each its text on the left and the picture of how the active board
// control edges that way on the right.
BoardControlWarning* Warning(eng::Scene& scene, eng::RectTransform* parent) {
    auto* warning = PanelOn<BoardControlWarning>(scene, "BoardControl Warning", parent,
                                                 At({0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 110.0f}));
    eng::RectTransform* rect = eng::RectTransform::Of(warning->GetGameObject());
    PaintBoardControlPictures(*warning, *warning->GetGameObject().AddComponent<ControlsArt>());
    const struct {
        const char* name;
        const char* term;
        eng::Ref<eng::GameObject>* message;
        eng::Ref<eng::Image>* image;
        const eng::Sprite* picture;  // until the profile's board control is known
    } kinds[] = {{"Upwind", "TrainingCamp/BoardControl/HeadUpwind", &warning->pHeadUpwindMessage,
                  &warning->pHeadUpwindImage, &warning->pSliderDn},
                 {"Downwind", "TrainingCamp/BoardControl/HeadDownwind", &warning->pHeadDownwindMessage,
                  &warning->pHeadDownwindImage, &warning->pSliderUp}};
    for (const auto& k : kinds) {
        eng::RectTransform* message =
            uibuild::Rect(scene, std::string("BoardControl Warning ") + k.name, rect, uibuild::Fill());
        uibuild::Text(scene, std::string("BoardControl Warning ") + k.name + " Text", message,
                      At({0.0f, 0.5f}, {20.0f, 0.0f}, {400.0f, 100.0f}), Term(k.term), 24.0f,
                      uibuild::cSunset)
            ->SetWrap(true);
        eng::Image* image =
            uibuild::Image(scene, std::string("BoardControl Warning ") + k.name + " Image", message,
                           At({1.0f, 0.5f}, {-20.0f, 0.0f}, {90.0f, 90.0f}), uibuild::cWhite);
        image->SetSprite(*k.picture);
        image->SetRaycastTarget(false);
        *k.image = image;
        KeyCaption::AttachForTerm(scene, std::string("BoardControl Warning ") + k.name, message, k.term,
                                  KeyCaption::Side::Above);
        *k.message = &message->GetGameObject();
        message->GetGameObject().SetActive(false);
    }
    return warning;
}

// A tall flag pole the rider steers at.
eng::GameObject* HeadingMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* pole =
        Shape(scene, "BoardControl HeadingMarker", parent,
              eng::MeshBuilder::Cylinder(0.3f, cMarkerHeight, 12), Paint({1.0f, 0.85f, 0.1f, 1.0f}));
    Shape(scene, "BoardControl HeadingMarker Flag", &pole->GetTransform(),
          eng::MeshBuilder::Box({0.1f, 1.5f, 2.5f}), Paint({1.0f, 0.35f, 0.1f, 1.0f}))
        ->GetTransform()
        .SetLocalPosition({0.0f, cMarkerHeight / 2.0f - 0.8f, 1.3f});
    // The off-screen marker aims at a collider's bounds; an untagged trigger no contact reads.
    auto* bounds = pole->AddComponent<eng::BoxCollider>();
    bounds->SetSize({0.6f, cMarkerHeight, 0.6f});
    bounds->SetTrigger(true);
    return pole;
}

// The heading marker stands 100 m off, out of the view on most headings: the flag the player
// follows is this one, planted by the rider on the line to it, with an arrow on the water at its foot
// along the heading. Kept up while the far marker is in view too.
eng::GameObject* BuildHeadingFlag(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("BoardControl HeadingFlag", parent);
    auto* marker = root->AddComponent<QVAOffscreenMarker3D>();
    marker->pMarkerDistanceMax = marker->pMarkerDistanceMin_Hi = marker->pMarkerDistanceMin_Lo =
        cFlagDistance;
    marker->pMarkerScaleMax = marker->pMarkerScaleMin_Hi = marker->pMarkerScaleMin_Lo = 1.0f;
    marker->pAnimatePointer = true;
    marker->pAnimDistance = 0.5f;
    marker->ShowWhenTargetOnScreen(true);
    eng::GameObject* pivot = scene.CreateObject("Pivot", &root->GetTransform());
    auto* fade = pivot->AddComponent<QVA3dObjectFade>();
    fade->pMaxOpacity = 0.95f;
    fade->pFadeTime = 0.3f;
    const auto paint = [](eng::Color colour) {
        auto material = eng::Material::Create("QVA Shaders/QVATransparentTexture");
        material->SetColor("_Color", colour);
        return material;
    };
    const eng::Color yellow{1.0f, 0.85f, 0.1f, 1.0f}, orange{1.0f, 0.35f, 0.1f, 1.0f};
    // The arrow along +z, toward the heading: a shaft and a head.
    eng::GameObject* arrow = scene.CreateObject("BoardControl HeadingFlag Arrow", &pivot->GetTransform());
    Shape(scene, "Shaft", &arrow->GetTransform(), eng::MeshBuilder::Box({0.6f, 0.1f, 2.4f}), paint(yellow))
        ->GetTransform()
        .SetLocalPosition({0.0f, 0.0f, -0.6f});
    eng::GameObject* head = Shape(scene, "Head", &arrow->GetTransform(),
                                  eng::MeshBuilder::Box({1.2f, 0.1f, 1.2f}), paint(yellow));
    head->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.7f});
    head->GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    // The pole at the arrow's tail and its flag flying toward the heading.
    Shape(scene, "BoardControl HeadingFlag Pole", &pivot->GetTransform(),
          eng::MeshBuilder::Cylinder(0.12f, cFlagPole, 10), paint(yellow))
        ->GetTransform()
        .SetLocalPosition({0.0f, cFlagPole / 2.0f, -1.8f});
    Shape(scene, "BoardControl HeadingFlag Cloth", &pivot->GetTransform(),
          eng::MeshBuilder::Box({0.08f, 1.4f, 2.2f}), paint(orange))
        ->GetTransform()
        .SetLocalPosition({0.0f, cFlagPole - 0.75f, -0.7f});
    marker->pPivot = fade;
    return root;
}

eng::GameObject* BuildBoardControl(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_BoardControl", parent);
    auto* lesson = root->AddComponent<Tutorial_BoardControl>();
    lesson->pShowAccelerometerTime = cBoardControlDemonstrationTime;
    lesson->pHeadingObj = HeadingMarker(scene, &root->GetTransform());
    lesson->pOffscreenMarkerPrefab = cHeadingFlagTemplate;
    auto* ui = root->AddComponent<Tutorial_BoardControl_UI>();
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "BoardControl", *root, *ui);
    const char* go = "TrainingCamp/Go";
    const char* again = "TrainingCamp/TryAgain";
    ui->pIntroTextPanel_Buttons = Instruction(scene, "BoardControl IntroButtons", panels,
                                              "TrainingCamp/BoardControl/Intro_Buttons", *lesson);
    ui->pIntroTextPanel_Device = Instruction(scene, "BoardControl IntroTilt", panels,
                                             "TrainingCamp/BoardControl/Intro_Device", *lesson);
    QVACanvasGroup* tilt = Message(scene, "BoardControl TiltPractice", panels,
                                   "TrainingCamp/BoardControl/TiltPractice", go, *lesson);
    ui->pYourTurnTiltPanelA = tilt;
    // The gauge beside the practice text: a marker that runs up and down its track.
    eng::RectTransform* track =
        uibuild::Rect(scene, "BoardControl TiltGauge", eng::RectTransform::Of(tilt->GetGameObject()),
                      At({1.0f, 0.5f}, {-40.0f, 10.0f}, {24.0f, 150.0f}));
    uibuild::Image(scene, "BoardControl TiltGauge Track", track, uibuild::Fill(), uibuild::cDeepSea);
    uibuild::Image(scene, "BoardControl TiltGauge Marker", track, At({0.5f, 0.5f}, {}, {36.0f, 10.0f}),
                   uibuild::cSunset);
    ui->pTiltDisplay = track->GetGameObject().AddComponent<Panel_Accelerometer>();
    ui->pYourTurnLeftTextPanel_Buttons =
        Message(scene, "BoardControl YourTurnLeftButtons", panels,
                "TrainingCamp/BoardControl/YourTurnLeft_Buttons", go, *lesson);
    ui->pYourTurnLeftTextPanel_Device = Message(scene, "BoardControl YourTurnLeftTilt", panels,
                                                "TrainingCamp/BoardControl/YourTurnLeft_Device", go, *lesson);
    ui->pYourTurnRightTextPanel_Buttons =
        Message(scene, "BoardControl YourTurnRightButtons", panels,
                "TrainingCamp/BoardControl/YourTurnRight_Buttons", go, *lesson);
    ui->pYourTurnRightTextPanel_Device =
        Message(scene, "BoardControl YourTurnRightTilt", panels,
                "TrainingCamp/BoardControl/YourTurnRight_Device", go, *lesson);
    ui->pEndTextPanel = Message(scene, "BoardControl End", panels, "TrainingCamp/BoardControl/End",
                                "TrainingCamp/Continue", *lesson);
    ui->pFailedTextPanel_KiteCollision = Message(scene, "BoardControl KiteCrashed", panels,
                                                 "TrainingCamp/BoardControl/KiteCrashed", again, *lesson);
    ui->pFailedTextPanel_NotFollowing = Message(scene, "BoardControl NotFollowing", panels,
                                                "TrainingCamp/BoardControl/NotFollowing", again, *lesson);
    ui->pFailedTextPanel_TerrainCollision =
        Message(scene, "BoardControl TerrainCrashed", panels, "TrainingCamp/BoardControl/TerrainCrashed",
                again, *lesson);
    ui->pWarningPanel = Warning(scene, panels);
    ui->pTitleTextPanel = Title(scene, "BoardControl Title", panels, "TrainingCamp/BoardControl/Title");
    return root;
}

eng::GameObject* BuildChangeDirection(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_ChangingDirection", parent);
    auto* lesson = root->AddComponent<Tutorial_ChangingDirection>();
    lesson->pFinishLinePrefab = cChangeDirectionFinishLineTemplate;
    lesson->pComeBackLinePrefab = cChangeDirectionComeBackLineTemplate;
    lesson->pOffscreenMarkerPrefab = cOffscreenMarkerTemplate;
    lesson->pFinishLineOffsetRight = cFinishLineRight;
    lesson->pFinishLineOffsetLeft = cFinishLineLeft;
    auto* ui = root->AddComponent<Tutorial_ChangingDirection_UI>();
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "ChangeDirection", *root, *ui);
    const char* go = "TrainingCamp/Go";
    const char* again = "TrainingCamp/TryAgain";
    ui->pInstructionRightTextPanel = Instruction(scene, "ChangeDirection InstructionRight", panels,
                                                 "TrainingCamp/ChangeDirection/InstructionRight", *lesson);
    ui->pInstructionLeftTextPanel = Instruction(scene, "ChangeDirection InstructionLeft", panels,
                                                "TrainingCamp/ChangeDirection/InstructionLeft", *lesson);
    ui->pYourTurnRightTextPanel = Message(scene, "ChangeDirection YourTurnRight", panels,
                                          "TrainingCamp/ChangeDirection/YourTurnRight", go, *lesson);
    ui->pYourTurnLeftTextPanel = Message(scene, "ChangeDirection YourTurnLeft", panels,
                                         "TrainingCamp/ChangeDirection/YourTurnLeft", go, *lesson);
    ui->pEndTextPanel = Message(scene, "ChangeDirection End", panels, "TrainingCamp/ChangeDirection/End",
                                "TrainingCamp/Continue", *lesson);
    ui->pFailedTextPanel_SatDown = Message(scene, "ChangeDirection SatDown", panels,
                                           "TrainingCamp/ChangeDirection/SatDown", again, *lesson);
    ui->pFailedTextPanel_CourseBoundary = Message(
        scene, "ChangeDirection Buoy", panels, "TrainingCamp/ChangeDirection/CourseBoundary", again, *lesson);
    ui->pFailedTextPanel_WrongWay = Message(scene, "ChangeDirection WrongWay", panels,
                                            "TrainingCamp/ChangeDirection/WrongWay", again, *lesson);
    ui->pFailedTextPanel_TurnSooner = Message(scene, "ChangeDirection TurnSooner", panels,
                                              "TrainingCamp/ChangeDirection/TurnSooner", again, *lesson);
    ui->pFailedTextPanel_KiteCollision = Message(scene, "ChangeDirection KiteCrashed", panels,
                                                 "TrainingCamp/ChangeDirection/KiteCrashed", again, *lesson);
    ui->pTurnTextPanel =
        Message(scene, "ChangeDirection Turn", panels, "TrainingCamp/ChangeDirection/Turn", nullptr, *lesson);
    // How the turn is made, where a message's button would stand: the call alone does not say how
    // to slow the board first.
    uibuild::Text(scene, "ChangeDirection Turn Brake",
                  eng::RectTransform::Of(ui->pTurnTextPanel->GetGameObject()),
                  At({0.5f, 0.0f}, {0.0f, cButtonY + 6.0f}, {cPanelSize.x - 40.0f, 64.0f}),
                  Term("TrainingCamp/ChangeDirection/Brake"), 18.0f, uibuild::cSand)
        ->SetWrap(true);
    ui->pTitleTextPanel = Title(scene, "ChangeDirection Title", panels, "TrainingCamp/ChangeDirection/Title");
    return root;
}

// A floating rope along the wind between two buoys, with a course buoy beyond each end: riding round
// the line instead of through it touches one.
eng::GameObject* BuildFinishLine(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root =
        Shape(scene, "ChangeDirectionFinishLine", parent, eng::MeshBuilder::Box({0.4f, 0.25f, cLineLength}),
              Paint({0.95f, 0.85f, 0.1f, 1.0f}));
    Contact(*root, Constants::TAG_TERRAIN_FINISH_LINE, {1.0f, cContactHeight, cLineLength});
    for (const float side : {-1.0f, 1.0f}) {
        const std::string end = side < 0.0f ? "A" : "B";
        eng::GameObject* buoy =
            Shape(scene, "Line buoy " + end, &root->GetTransform(),
                  eng::MeshBuilder::Cylinder(0.6f, 1.6f, 16), Paint({1.0f, 0.45f, 0.1f, 1.0f}));
        buoy->GetTransform().SetLocalPosition({0.0f, 0.3f, side * (cLineLength / 2.0f + 0.6f)});
        Contact(*buoy, Constants::TAG_TERRAIN_FINISH_LINE_BUOY, {1.4f, cContactHeight, 1.4f});
        eng::GameObject* course =
            Shape(scene, "Course buoy " + end, &root->GetTransform(),
                  eng::MeshBuilder::Cylinder(0.8f, 2.0f, 16), Paint({0.9f, 0.1f, 0.1f, 1.0f}));
        course->GetTransform().SetLocalPosition({0.0f, 0.5f, side * (cLineLength / 2.0f + 3.0f)});
        Contact(*course, Constants::TAG_TERRAIN_BUOY, {1.8f, cContactHeight, 1.8f});
    }
    return root;
}

// A line of small white floats the rider reaches on his way back in.
eng::GameObject* BuildComeBackLine(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root =
        Shape(scene, "ChangeDirectionComeBackLine", parent,
              eng::MeshBuilder::Box({0.25f, 0.15f, cLineLength}), Paint({0.95f, 0.95f, 0.95f, 1.0f}));
    Contact(*root, Constants::TAG_TERRAIN_TUTORIAL_COLLIDER, {1.0f, cContactHeight, cLineLength});
    return root;
}

}  // namespace

void RegisterRidingLessonTemplates() {
    eng::Templates::Register(cBoardControlTemplate, BuildBoardControl);
    eng::Templates::Register(cHeadingFlagTemplate, BuildHeadingFlag);
    eng::Templates::Register(cChangeDirectionTemplate, BuildChangeDirection);
    eng::Templates::Register(cChangeDirectionFinishLineTemplate, BuildFinishLine);
    eng::Templates::Register(cChangeDirectionComeBackLineTemplate, BuildComeBackLine);
}
