#include "game/Challenges/ChallengeTemplates.h"

#include <array>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/Challenge_CompZone.h"
#include "game/Challenges/Challenge_Dblitz.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Core/CommonStrings.h"
#include "game/Core/Constants.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/UI/UIBuild.h"

namespace {
using uibuild::Placement;

constexpr int cChallengeCanvasOrder = 15;  // over the in-game interface (10), under the pause menu
constexpr float cPageWidth = 640.0f;       // canvas units
constexpr float cPageHeight = 360.0f;
constexpr float cClockSlideTime = 0.3f;  // s, the countdown sliding in and out

const Placement cCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {cPageWidth, cPageHeight}};

// A page fading over the ride: a shaded box with a title, hidden until shown.
QVACanvasGroup* Page(eng::Scene& scene, const std::string& name, eng::RectTransform* canvas,
                     const std::string& title) {
    eng::RectTransform* rt = uibuild::Rect(scene, name, canvas, cCentre);
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    uibuild::Image(scene, name + " Back", rt, uibuild::Fill(), uibuild::cShade);
    uibuild::Text(scene, name + " Title", rt,
                  {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {cPageWidth - 40.0f, 80.0f}},
                  "<b>" + title + "</b>", 44, uibuild::cWhite);
    auto* page = rt->GetGameObject().AddComponent<QVACanvasGroup>();
    page->pUpdateInteractability = true;
    page->HideImmediate();  // off, so a hidden page takes no presses
    return page;
}

// An OK button, and a Retry button beside it when `retry`, at the foot of a page.
void PageButtons(eng::Scene& scene, QVACanvasGroup* page, const std::string& name, VZLChallenge* kind,
                 bool retry) {
    auto* rt = page->GetGameObject().GetComponent<eng::RectTransform>();
    const float okX = retry ? 120.0f : 0.0f;
    uibuild::Button(scene, name + " OK", rt,
                    {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {okX, 40.0f}, {200.0f, 70.0f}}, "OK",
                    [kind] { kind->OkButtonPressed(); });
    if (retry)
        uibuild::Button(scene, name + " Retry", rt,
                        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {-120.0f, 40.0f}, {200.0f, 70.0f}},
                        "RETRY", [kind] { kind->RetryButtonPressed(); });
}

QVA321Go* ThreeTwoOneGo(eng::Scene& scene, eng::RectTransform* canvas) {
    eng::RectTransform* rt = uibuild::Rect(scene, "321Go", canvas, cCentre);
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* go = rt->GetGameObject().AddComponent<QVA321Go>();
    go->pLabel = uibuild::Text(scene, "321Go Count", rt, uibuild::Fill(), "", 160, uibuild::cSunset);
    return go;
}

// The countdown at the top of the screen, its six digits in a row: mm:ss.hh.
QVACountdownTimer* Countdown(eng::Scene& scene, eng::RectTransform* canvas) {
    const eng::Vector3 onScreen{0.0f, -20.0f, 0.0f};
    const eng::Vector3 offScreen{0.0f, 140.0f, 0.0f};
    eng::RectTransform* rt =
        uibuild::Rect(scene, "Countdown", canvas,
                      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 140.0f}, {300.0f, 80.0f}});
    uibuild::Image(scene, "Countdown Back", rt, uibuild::Fill(), uibuild::cShade);
    auto* clock = rt->GetGameObject().AddComponent<QVACountdownTimer>();
    clock->pOnScreenPosition = onScreen;
    clock->pOffScreenPosition = offScreen;
    clock->pSlideTime = cClockSlideTime;
    clock->pStayActiveWhenHidden = true;
    const std::array<eng::Ref<eng::Label>*, 6> digits = {&clock->pMinutesTens,    &clock->pMinutesUnits,
                                                         &clock->pSecondsTens,    &clock->pSecondsUnits,
                                                         &clock->pHundredthsTens, &clock->pHundredthsUnits};
    // Pairs of digits with room for the separators between them.
    const std::array<float, 6> x = {-110.0f, -80.0f, -25.0f, 5.0f, 60.0f, 90.0f};
    for (size_t i = 0; i < digits.size(); ++i)
        *digits[i] = uibuild::Text(scene, "Countdown Digit " + std::to_string(i), rt,
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x[i], 0.0f}, {30.0f, 70.0f}},
                                   "-", 48, uibuild::cWhite);
    uibuild::Text(scene, "Countdown Colon", rt,
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-52.0f, 0.0f}, {20.0f, 70.0f}}, ":", 48,
                  uibuild::cWhite);
    uibuild::Text(scene, "Countdown Point", rt,
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {32.0f, 0.0f}, {20.0f, 70.0f}}, ".", 48,
                  uibuild::cWhite);
    return clock;
}

eng::GameObject* BuildOnDemand(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_OnDemand", parent);
    auto* kind = root->AddComponent<Challenge_OnDemand>();
    auto* ui = root->AddComponent<VZLChallenge_UI>();
    kind->pUIManager = ui;

    eng::RectTransform* canvas =
        uibuild::Canvas(scene, "ChallengeInterface", &root->GetTransform(), cChallengeCanvasOrder);
    eng::RectTransform* widgets = uibuild::Rect(scene, "ChallengeWidgets", canvas, uibuild::Fill());
    ui->pRemovePanelsWhenPaused = widgets;
    ui->p321Go = ThreeTwoOneGo(scene, widgets);
    ui->pCountdownTimer = Countdown(scene, widgets);
    ui->pCountdownTimer->Hide(false);

    const std::string title = CommonStrings::StringForChallengeType(ChallengeType::OnDemand);
    ui->pStartPanel = Page(scene, "ChallengeStart", canvas, title);
    PageButtons(scene, ui->pStartPanel.Get(), "ChallengeStart", kind, false);
    ui->pSuccessPanel = Page(scene, "ChallengeSuccess", canvas, title);
    PageButtons(scene, ui->pSuccessPanel.Get(), "ChallengeSuccess", kind, true);
    ui->pFailedPanel_Score = Page(scene, "ChallengeFailedScore", canvas, title);
    PageButtons(scene, ui->pFailedPanel_Score.Get(), "ChallengeFailedScore", kind, true);
    return root;
}

// ---------------------------------------------------------------- course pieces

constexpr float cFinishLineLength = 100.0f;  // m along the line, buoy to buoy
constexpr float cContactHeight = 4.0f;       // m of the contact volumes, from 1 m under the water up

std::shared_ptr<eng::Material> Paint(eng::Color colour) {
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetColor("_Color", colour);
    return material;
}

eng::GameObject* Shape(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                       std::shared_ptr<eng::Mesh> mesh, eng::Color colour) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Paint(colour));
    return obj;
}

// A contact volume the rider's trigger meets (default layer), tagged for the challenge to hear.
void Contact(eng::GameObject& obj, const char* tag, eng::Vector3 size) {
    obj.SetTag(tag);
    auto* box = obj.AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0.0f, cContactHeight / 2.0f - 1.0f, 0.0f});
    box->SetTrigger(true);
}

// The finish: a floating rope along local x between two buoys; the blitz turns it across the course.
eng::GameObject* BuildFinishLine(eng::Scene& scene, eng::Transform* parent) {
    // The rope on the root: the markers aim at the root's collider.
    eng::GameObject* root =
        Shape(scene, "FinishLine", parent, eng::MeshBuilder::Box({cFinishLineLength, 0.25f, 0.4f}),
              {0.95f, 0.2f, 0.15f, 1.0f});
    Contact(*root, Constants::TAG_TERRAIN_FINISH_LINE, {cFinishLineLength, cContactHeight, 1.0f});
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject* buoy = Shape(scene, side < 0.0f ? "Buoy A" : "Buoy B", &root->GetTransform(),
                                      eng::MeshBuilder::Cylinder(0.6f, 1.6f, 16), {1.0f, 0.55f, 0.1f, 1.0f});
        buoy->GetTransform().SetLocalPosition({side * (cFinishLineLength / 2.0f + 0.6f), 0.3f, 0.0f});
        Contact(*buoy, Constants::TAG_TERRAIN_FINISH_LINE_BUOY, {1.4f, cContactHeight, 1.4f});
    }
    return root;
}

// One buoy of a zone's ring: a small float with a band, rolled at random by its Buoy.
eng::GameObject* BuildZoneBuoy(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root =
        Shape(scene, "ZoneBuoy", parent, eng::MeshBuilder::Sphere(0.45f, 10, 6), {1.0f, 0.85f, 0.1f, 1.0f});
    root->AddComponent<Buoy>();
    return root;
}

// Pointers at the target: an arrow near the rider while it is off screen, a marker over it.
eng::GameObject* BuildOffscreenTargetMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("OffscreenTargetMarker", parent);
    auto* marker = root->AddComponent<QVAOffscreenMarker3D>();
    eng::GameObject* pivot = scene.CreateObject("Pivot", &root->GetTransform());
    marker->pPivot = pivot->AddComponent<QVA3dObjectFade>();
    eng::GameObject* arrow = Shape(scene, "Arrow", &pivot->GetTransform(),
                                   eng::MeshBuilder::Cylinder(0.5f, 1.0f, 3), {1.0f, 0.85f, 0.1f, 1.0f});
    arrow->GetTransform().SetLocalScale({0.6f, 0.1f, 1.2f});  // a flat head pointing along +z
    marker->pRenderer = arrow->GetComponent<eng::MeshRenderer>();
    marker->pAnimatePointer = true;
    return root;
}

eng::GameObject* BuildTargetMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TargetMarker", parent);
    auto* marker = root->AddComponent<QVAObjectMarker>();
    eng::GameObject* pivot = scene.CreateObject("Pivot", &root->GetTransform());
    marker->pPivot = pivot->AddComponent<QVA3dObjectFade>();
    // A downward cone over the target.
    eng::GameObject* cone = Shape(scene, "Cone", &pivot->GetTransform(),
                                  eng::MeshBuilder::Cylinder(0.8f, 1.6f, 4), {1.0f, 0.85f, 0.1f, 1.0f});
    marker->pRenderer = cone->GetComponent<eng::MeshRenderer>();
    marker->pWcPositionOffset = {0.0f, 6.0f, 0.0f};
    marker->pFadeInDistance = 30.0f;
    marker->pFadeOutDistance = 20.0f;
    marker->pScaleMinMax = {1.0f, 4.0f};
    marker->pDistanceMinMax = {20.0f, 200.0f};
    marker->pAnimateMarker = true;
    return root;
}

eng::GameObject* BuildZoneBoundary(eng::Scene& scene, eng::Transform* parent) {
    return &TerrainBoundary::Create(scene, parent)->GetGameObject();
}

// The challenge's interface over the ride: 3-2-1-go, countdown, and its pages.
void CourseInterface(eng::Scene& scene, eng::GameObject* root, VZLChallenge* kind, VZLChallenge_UI* ui,
                     ChallengeType type) {
    kind->pUIManager = ui;
    eng::RectTransform* canvas =
        uibuild::Canvas(scene, "ChallengeInterface", &root->GetTransform(), cChallengeCanvasOrder);
    eng::RectTransform* widgets = uibuild::Rect(scene, "ChallengeWidgets", canvas, uibuild::Fill());
    ui->pRemovePanelsWhenPaused = widgets;
    ui->p321Go = ThreeTwoOneGo(scene, widgets);
    ui->pCountdownTimer = Countdown(scene, widgets);
    ui->pCountdownTimer->Hide(false);
    const std::string title = CommonStrings::StringForChallengeType(type);
    ui->pStartPanel = Page(scene, "ChallengeStart", canvas, title);
    PageButtons(scene, ui->pStartPanel.Get(), "ChallengeStart", kind, false);
    ui->pSuccessPanel = Page(scene, "ChallengeSuccess", canvas, title);
    PageButtons(scene, ui->pSuccessPanel.Get(), "ChallengeSuccess", kind, true);
    ui->pFailedPanel_Score = Page(scene, "ChallengeFailedScore", canvas, title);
    PageButtons(scene, ui->pFailedPanel_Score.Get(), "ChallengeFailedScore", kind, true);
    ui->pFailedPanel_Time = Page(scene, "ChallengeFailedTime", canvas, title);
    PageButtons(scene, ui->pFailedPanel_Time.Get(), "ChallengeFailedTime", kind, true);
}

eng::GameObject* BuildDownwindBlitz(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_Dblitz", parent);
    auto* kind = root->AddComponent<Challenge_Dblitz>();
    kind->pFinishLinePrefab = std::string(cFinishLineTemplate);
    kind->pObjectMarkerPrefab = std::string(cTargetMarkerTemplate);
    kind->pOffscreenMarkerPrefab = std::string(cOffscreenTargetMarkerTemplate);
    CourseInterface(scene, root, kind, root->AddComponent<VZLChallenge_UI>(), ChallengeType::DownwindBlitz);
    return root;
}

eng::GameObject* BuildCompZone(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_CompZone", parent);
    auto* kind = root->AddComponent<Challenge_CompZone>();
    kind->pBoundaryBuoyPrefab = std::string(cZoneBuoyTemplate);
    kind->pCompZoneBoundaryPrefab = std::string(cZoneBoundaryTemplate);
    // The ring is merged in world space, so its root stays at the origin, unturned.
    eng::GameObject* ring = scene.CreateObject("ZoneBuoys", &root->GetTransform());
    ring->AddComponent<eng::MeshFilter>();
    ring->AddComponent<eng::MeshRenderer>()->SetEnabled(false);
    auto* combiner = ring->AddComponent<QVAMeshCombinerAllChildren>();
    combiner->pCombinedMaterial = Paint({1.0f, 0.85f, 0.1f, 1.0f});
    combiner->pLocalPosition = eng::Vector3::Zero();
    combiner->pLocalRotation = eng::Vector3::Zero();
    kind->pBoundaryRoot = combiner;
    CourseInterface(scene, root, kind, root->AddComponent<VZLChallenge_UI>(), ChallengeType::CompZone);
    return root;
}
}  // namespace

void RegisterChallengeTemplates() {
    eng::Templates::Register(std::string(cOnDemandChallengeTemplate), BuildOnDemand);
    eng::Templates::Register(std::string(cDownwindBlitzChallengeTemplate), BuildDownwindBlitz);
    eng::Templates::Register(std::string(cCompZoneChallengeTemplate), BuildCompZone);
    eng::Templates::Register(std::string(cFinishLineTemplate), BuildFinishLine);
    eng::Templates::Register(std::string(cZoneBuoyTemplate), BuildZoneBuoy);
    eng::Templates::Register(std::string(cZoneBoundaryTemplate), BuildZoneBoundary);
    eng::Templates::Register(std::string(cTargetMarkerTemplate), BuildTargetMarker);
    eng::Templates::Register(std::string(cOffscreenTargetMarkerTemplate), BuildOffscreenTargetMarker);
}
