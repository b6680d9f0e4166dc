#include "game/Tutorials/RidingLessonTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAGiveWay.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Constants.h"
#include "game/Tutorials/LessonCourse.h"
#include "game/Tutorials/LessonPanelTable.h"
#include "game/Tutorials/LessonPanels.h"
#include "game/Tutorials/Tutorial_BoardControl.h"
#include "game/Tutorials/Tutorial_BoardControl_UI.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Tutorials/Tutorial_ChangingDirection_UI.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/General/WidthFit.h"

namespace {

using eng::Vector3;
using namespace lesson_panels;
using namespace lesson_course;

// The arrow by the rider pointing at what to ride to, authored with the board starts.
constexpr const char* cOffscreenMarkerTemplate = "Tutorials/BoardStarts/OffscreenMarker";
// Board control's own: a flag planted on the heading a few metres ahead of the rider.
constexpr const char* cHeadingFlagTemplate = "Tutorials/BoardControl/HeadingFlag";

// The lines stand across the rider's reach, 60 m to the right of the start and 40 m to the left (the
// rider comes back from the right tack past the start), 15 m upwind of it: the riding area is
// centred on them across the wind, 24 m each way to its warning. Each line's rope reaches only 6 m
// upwind of its place and 20 m downwind: a heelside turn edged hard from a full reach climbs up to
// 18 m upwind of where the rope was crossed before the board has stopped, which must still be
// inside the area.
constexpr Vector3 cFinishLineRight = cChangeDirectionLineRight;
constexpr Vector3 cFinishLineLeft = cChangeDirectionLineLeft;
constexpr float cRopeUpwind = 6.0f;  // m
constexpr float cRopeMiddle = cChangeDirectionRopeMiddle;
constexpr float cRopeDownwind = 2.0f * cRopeMiddle + cRopeUpwind;
constexpr float cRopeLength = cRopeUpwind + cRopeDownwind;
// The come-back line reaches past both ends of the rope, so a rider back through it near an end,
// borne away or not, still meets it.
constexpr float cComeBackLength = 40.0f;  // m, along the wind
constexpr float cMarkerHeight = 8.0f;     // m: the heading marker's pole
// The heading flag stands this far ahead of the rider whatever the heading and the screen: near
// enough that the camera, which looks downwind, shows it also when the heading points back upwind
// toward it; its pole is tall enough to rise into the view from the rider's feet.
constexpr float cFlagDistance = 7.0f;  // m
constexpr float cFlagPole = 5.0f;      // m

// The hint panel's two messages, each its text on the left and the picture of how the active board
// control edges that way on the right, and the caption of keys over it; smaller on a screen narrower
// than the panel, so both stay inside its margins. Where the rider or the kite would be behind it or
// its caption, it stands above them, under the top read-outs; with no room for its caption there, the
// caption fades.
BoardControlWarning* Warning(eng::Scene& scene, eng::RectTransform* parent) {
    constexpr eng::Vector2 cSize{560.0f, 110.0f};  // canvas units
    constexpr float cFoot = 150.0f;     // canvas units from the bottom, over the edging slider's top
    constexpr float cTopRoom = 200.0f;  // canvas units from the top kept for the read-outs there
    auto* warning = PanelOn<BoardControlWarning>(scene, "BoardControl Warning", parent,
                                                 At({0.5f, 0.0f}, {0.0f, cFoot}, cSize));
    warning->GetGameObject().AddComponent<WidthFit>()->pWidth = cSize.x;
    eng::RectTransform* rect = eng::RectTransform::Of(warning->GetGameObject());
    PaintBoardControlPictures(*warning, *warning->GetGameObject().AddComponent<ControlsArt>());
    std::vector<eng::Ref<eng::RectTransform>> captions;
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
        if (const KeyCaption* keys =
                KeyCaption::AttachForTerm(scene, std::string("BoardControl Warning ") + k.name, message,
                                          k.term, KeyCaption::Side::Above))
            captions.emplace_back(eng::RectTransform::Of(keys->GetGameObject()));
        *k.message = &message->GetGameObject();
        message->GetGameObject().SetActive(false);
    }
    // Its 24-unit words no smaller than 12.5 pixels.
    QVAGiveWay::Moving(warning->GetGameObject(), cFoot, cTopRoom, 12.5f / 24.0f, std::move(captions));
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
    using UI = Tutorial_BoardControl_UI;
    constexpr const char* go = "TrainingCamp/Go";
    constexpr const char* again = "TrainingCamp/TryAgain";
    static constexpr PanelRow<UI> cInstructions[] = {
        {&UI::pIntroTextPanel_Buttons, "BoardControl IntroButtons", "TrainingCamp/BoardControl/Intro_Buttons",
         PanelTalk::Kite},
        {&UI::pIntroTextPanel_Device, "BoardControl IntroTilt", "TrainingCamp/BoardControl/Intro_Device",
         PanelTalk::Kite},
    };
    BuildPanels(scene, panels, *ui, *lesson, cInstructions);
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
    static constexpr PanelRow<UI> cMessages[] = {
        {&UI::pYourTurnLeftTextPanel_Buttons, "BoardControl YourTurnLeftButtons",
         "TrainingCamp/BoardControl/YourTurnLeft_Buttons", go},
        {&UI::pYourTurnLeftTextPanel_Device, "BoardControl YourTurnLeftTilt",
         "TrainingCamp/BoardControl/YourTurnLeft_Device", go},
        {&UI::pYourTurnRightTextPanel_Buttons, "BoardControl YourTurnRightButtons",
         "TrainingCamp/BoardControl/YourTurnRight_Buttons", go},
        {&UI::pYourTurnRightTextPanel_Device, "BoardControl YourTurnRightTilt",
         "TrainingCamp/BoardControl/YourTurnRight_Device", go},
        {&UI::pEndTextPanel, "BoardControl End", "TrainingCamp/BoardControl/End", "TrainingCamp/Continue"},
        {&UI::pFailedTextPanel_KiteCollision, "BoardControl KiteCrashed",
         "TrainingCamp/BoardControl/KiteCrashed", again, PanelTalk::Kite},
        {&UI::pFailedTextPanel_NotFollowing, "BoardControl NotFollowing",
         "TrainingCamp/BoardControl/NotFollowing", again},
        {&UI::pFailedTextPanel_TerrainCollision, "BoardControl TerrainCrashed",
         "TrainingCamp/BoardControl/TerrainCrashed", again},
    };
    BuildPanels(scene, panels, *ui, *lesson, cMessages);
    ui->pWarningPanel = Warning(scene, panels);
    ui->pTitleTextPanel = Title(scene, "BoardControl Title", panels, "TrainingCamp/BoardControl/Title");
    return root;
}

// The call to turn stands low at the left, on the water beside the rider: the messages' place at
// the top is the sky the kite crosses in the turn. Under the call, how the turn is made: the call
// alone does not say how to slow the board first.
QVACanvasGroup* TurnCall(eng::Scene& scene, eng::RectTransform* parent) {
    constexpr float cEdge = 20.0f;         // canvas units in from the screen's left edge
    constexpr float cFoot = 12.0f;         // and over its foot
    constexpr float cSliderRoom = 130.0f;  // upright, the edging slider's column at the right
    constexpr eng::Color cCallBack{uibuild::cShade.r, uibuild::cShade.g, uibuild::cShade.b, 0.95f};
    const uibuild::Placement landscape = At({0.0f, 0.0f}, {cEdge, cFoot}, {540.0f, 150.0f});
    auto* panel = PanelOn<QVACanvasGroup>(scene, "ChangeDirection Turn", parent, landscape, false);
    auto* shape = panel->GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = landscape;
    shape->pUpright = {
        {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {cEdge, cFoot}, {-(cEdge + cSliderRoom), 190.0f}};
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    // Nearly opaque: the course's lines and buoys on the water behind would run through the words.
    uibuild::Image(scene, "ChangeDirection Turn Back", rect, uibuild::Fill(), cCallBack)
        ->SetRaycastTarget(false);
    eng::Label* call =
        uibuild::Text(scene, "ChangeDirection Turn Text", rect,
                      {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {-30.0f, 34.0f}},
                      Term("TrainingCamp/ChangeDirection/Turn"), 24.0f, uibuild::cWhite);
    call->SetWrap(false);
    call->SetMinFitSize(12.0f);
    eng::Label* how =
        uibuild::Text(scene, "ChangeDirection Turn Brake", rect,
                      {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {-30.0f, -58.0f}},
                      Term("TrainingCamp/ChangeDirection/Brake"), 18.0f, uibuild::cSand);
    how->SetWrap(true);
    how->SetMinFitSize(13.0f);
    // The brake is an edge: its keys over the panel, clear of the screen's foot.
    std::vector<eng::Ref<eng::RectTransform>> caption;
    if (const KeyCaption* keys =
            KeyCaption::AttachForTerm(scene, "ChangeDirection Turn", rect,
                                      "TrainingCamp/ChangeDirection/Brake", KeyCaption::Side::Above))
        caption.emplace_back(eng::RectTransform::Of(keys->GetGameObject()));
    // Where the rider or the kite would be behind it or its keys, it stands above them, its 18-unit
    // words no smaller than 12 pixels; with no room for the keys there, they fade.
    QVAGiveWay::Moving(panel->GetGameObject(), cFoot, 200.0f, 12.0f / 18.0f, std::move(caption));
    return panel;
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
    using UI = Tutorial_ChangingDirection_UI;
    constexpr const char* go = "TrainingCamp/Go";
    constexpr const char* again = "TrainingCamp/TryAgain";
    static constexpr PanelRow<UI> cPanels[] = {
        {&UI::pInstructionRightTextPanel, "ChangeDirection InstructionRight",
         "TrainingCamp/ChangeDirection/InstructionRight", PanelTalk::Kite},
        {&UI::pInstructionLeftTextPanel, "ChangeDirection InstructionLeft",
         "TrainingCamp/ChangeDirection/InstructionLeft", PanelTalk::Kite},
        {&UI::pYourTurnRightTextPanel, "ChangeDirection YourTurnRight",
         "TrainingCamp/ChangeDirection/YourTurnRight", go},
        {&UI::pYourTurnLeftTextPanel, "ChangeDirection YourTurnLeft",
         "TrainingCamp/ChangeDirection/YourTurnLeft", go},
        {&UI::pEndTextPanel, "ChangeDirection End", "TrainingCamp/ChangeDirection/End",
         "TrainingCamp/Continue"},
        {&UI::pFailedTextPanel_SatDown, "ChangeDirection SatDown", "TrainingCamp/ChangeDirection/SatDown",
         again, PanelTalk::Kite},
        {&UI::pFailedTextPanel_CourseBoundary, "ChangeDirection Buoy",
         "TrainingCamp/ChangeDirection/CourseBoundary", again},
        {&UI::pFailedTextPanel_WrongWay, "ChangeDirection WrongWay", "TrainingCamp/ChangeDirection/WrongWay",
         again},
        {&UI::pFailedTextPanel_TurnSooner, "ChangeDirection TurnSooner",
         "TrainingCamp/ChangeDirection/TurnSooner", again},
        {&UI::pFailedTextPanel_KiteCollision, "ChangeDirection KiteCrashed",
         "TrainingCamp/ChangeDirection/KiteCrashed", again, PanelTalk::Kite},
    };
    BuildPanels(scene, panels, *ui, *lesson, cPanels);
    ui->pTurnTextPanel = TurnCall(scene, panels);
    ui->pTitleTextPanel = Title(scene, "ChangeDirection Title", panels, "TrainingCamp/ChangeDirection/Title");
    return root;
}

// A floating rope along the wind between two buoys, with a course buoy beyond each end: riding round
// the line instead of through it touches one. The line's own trigger is the rope's, so the arrow
// that points the rider to the line points at its place on the rope.
eng::GameObject* BuildFinishLine(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("ChangeDirectionFinishLine", parent);
    Contact(*root, Constants::TAG_TERRAIN_FINISH_LINE, {1.0f, cContactHeight, cRopeLength})
        ->SetCenter({0.0f, cContactHeight / 2.0f - 1.0f, cRopeMiddle});
    Shape(scene, "Rope", &root->GetTransform(), eng::MeshBuilder::Box({0.4f, 0.25f, cRopeLength}),
          Paint({0.95f, 0.85f, 0.1f, 1.0f}))
        ->GetTransform()
        .SetLocalPosition({0.0f, 0.0f, cRopeMiddle});
    for (const float side : {-1.0f, 1.0f}) {
        const std::string end = side < 0.0f ? "A" : "B";
        const float reach = side < 0.0f ? cRopeUpwind : cRopeDownwind;
        eng::GameObject* buoy =
            Shape(scene, "Line buoy " + end, &root->GetTransform(),
                  eng::MeshBuilder::Cylinder(0.6f, 1.6f, 16), Paint({1.0f, 0.45f, 0.1f, 1.0f}));
        buoy->GetTransform().SetLocalPosition({0.0f, 0.3f, side * (reach + 0.6f)});
        Contact(*buoy, Constants::TAG_TERRAIN_FINISH_LINE_BUOY, {1.4f, cContactHeight, 1.4f});
        eng::GameObject* course =
            Shape(scene, "Course buoy " + end, &root->GetTransform(),
                  eng::MeshBuilder::Cylinder(0.8f, 2.0f, 16), Paint({0.9f, 0.1f, 0.1f, 1.0f}));
        course->GetTransform().SetLocalPosition({0.0f, 0.5f, side * (reach + 3.0f)});
        Contact(*course, Constants::TAG_TERRAIN_BUOY, {1.8f, cContactHeight, 1.8f});
    }
    return root;
}

// A line of small white floats the rider reaches on his way back in.
eng::GameObject* BuildComeBackLine(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root =
        Shape(scene, "ChangeDirectionComeBackLine", parent,
              eng::MeshBuilder::Box({0.25f, 0.15f, cComeBackLength}), Paint({0.95f, 0.95f, 0.95f, 1.0f}));
    Contact(*root, Constants::TAG_TERRAIN_TUTORIAL_COLLIDER, {1.0f, cContactHeight, cComeBackLength});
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
