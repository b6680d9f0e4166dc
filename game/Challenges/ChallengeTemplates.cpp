#include "game/Challenges/ChallengeTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Challenge_TimeTrial.h"
#include "game/Challenges/TimeTrialGate.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Core/CommonStrings.h"
#include "game/Core/Constants.h"
#include "game/Core/PhysicsLayers.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/QVA/QVAStopWatch.h"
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
// ---------------------------------------------------------------- the time trial

// The course pieces, in metres: a gate is two buoys 12 m apart under a banner, its trigger a 12 m
// square so the rider counts it from whichever side the course comes; the finish line is wider.
constexpr float cGateHalfWidth = 6.0f;
constexpr float cFinishHalfWidth = 8.0f;
constexpr float cTriggerHeight = 6.0f;  // from 1.5 m under the sea up
constexpr float cPostHeight = 3.5f;
constexpr float cBuoyRadius = 0.7f;
constexpr float cArrowHeight = 4.4f;  // over the banner, so the arrows show above it
constexpr eng::Color cCourseColour{1.0f, 0.55f, 0.1f, 1.0f};
constexpr eng::Color cMarkerColour{1.0f, 0.9f, 0.2f, 1.0f};

std::shared_ptr<eng::Material> CourseMaterial() {
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetColor("_Color", cCourseColour);
    return material;
}

// A flat arrow pointing along +z, centred on the origin: a shaft and a head, `thick` through in y,
// showing from above and below.
std::shared_ptr<eng::Mesh> ArrowMesh(float length, float width, float thick) {
    const float l = length * 0.5f, w = width * 0.5f, shaft = width * 0.2f, neck = length * 0.05f;
    const std::vector<eng::Vector2> outline = {{0.0f, l},    {w, neck},      {shaft, neck}, {shaft, -l},
                                               {-shaft, -l}, {-shaft, neck}, {-w, neck}};
    std::vector<eng::Vector3> v;
    std::vector<int> tris;
    // Each face twice, once per winding, on vertices of its own so each copy keeps its own normal.
    for (float y : {thick * 0.5f, -thick * 0.5f}) {
        for (bool flip : {false, true}) {
            const int base = static_cast<int>(v.size());
            for (const eng::Vector2& p : outline) v.push_back({p.x, y, p.y});
            // The head, then the shaft's two halves.
            for (const std::array<int, 3> t : {std::array<int, 3>{0, 1, 6}, {2, 3, 4}, {2, 4, 5}})
                for (int i : {t[0], flip ? t[2] : t[1], flip ? t[1] : t[2]}) tris.push_back(base + i);
        }
    }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

eng::GameObject* MeshPart(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                          std::shared_ptr<eng::Mesh> mesh, eng::Vector3 position,
                          const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* part = scene.CreateObject(name, parent);
    part->GetTransform().SetLocalPosition(position);
    part->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    part->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
    return part;
}

// A tagged trigger box on `obj`, on the layer the rider's trigger meets.
void Trigger(eng::GameObject& obj, const char* tag, eng::Vector3 size) {
    obj.SetTag(tag);
    obj.SetLayer(PhysicsLayers::Default);
    auto* box = obj.AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0.0f, cTriggerHeight * 0.5f - 1.5f, 0.0f});
    box->SetTrigger(true);
}

// Two posts with a banner across, buoys at their feet.
void PostsAndBanner(eng::Scene& scene, eng::Transform* parent, float halfWidth, const char* buoyTag) {
    const auto material = CourseMaterial();
    for (float side : {-1.0f, 1.0f}) {
        MeshPart(scene, "Post", parent, eng::MeshBuilder::Cylinder(0.25f, cPostHeight, 8),
                 {side * halfWidth, cPostHeight * 0.5f, 0.0f}, material);
        eng::GameObject* buoy =
            eng::Templates::Instantiate(scene, std::string(cTimeTrialGateBuoyTemplate), parent);
        if (!buoy) continue;
        buoy->GetTransform().SetLocalPosition({side * halfWidth, 0.0f, 0.0f});
        buoy->SetTag(buoyTag);
    }
    MeshPart(scene, "Banner", parent, eng::MeshBuilder::Box({2.0f * halfWidth, 0.6f, 0.15f}),
             {0.0f, cPostHeight, 0.0f}, material);
}

eng::GameObject* BuildGateBuoy(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* buoy = MeshPart(scene, "TimeTrialGateBuoy", parent,
                                     eng::MeshBuilder::Sphere(cBuoyRadius, 12, 8), {}, CourseMaterial());
    buoy->SetTag(Constants::TAG_TERRAIN_TIME_TRIAL_GATE_BUOY);
    buoy->SetLayer(PhysicsLayers::Default);
    auto* sphere = buoy->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(cBuoyRadius);
    sphere->SetTrigger(true);
    return buoy;
}

eng::GameObject* BuildGate(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TimeTrialGate", parent);
    Trigger(*root, Constants::TAG_TERRAIN_TIME_TRIAL_GATE,
            {2.0f * cGateHalfWidth, cTriggerHeight, 2.0f * cGateHalfWidth});
    PostsAndBanner(scene, &root->GetTransform(), cGateHalfWidth, Constants::TAG_TERRAIN_TIME_TRIAL_GATE_BUOY);
    auto* gate = root->AddComponent<TimeTrialGate>();
    const auto material = CourseMaterial();
    // Flat arrows pointing along +z until the gate turns them.
    for (float side : {-1.0f, 1.0f}) {
        eng::GameObject* arrow = MeshPart(scene, side < 0.0f ? "Arrow1" : "Arrow2", &root->GetTransform(),
                                          ArrowMesh(3.2f, 2.4f, 0.4f),
                                          {side * cGateHalfWidth * 0.5f, cArrowHeight, 0.0f}, material);
        (side < 0.0f ? gate->pArrow1 : gate->pArrow2) = arrow;
    }
    return root;
}

eng::GameObject* BuildFinishLine(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TimeTrialFinishLine", parent);
    Trigger(*root, Constants::TAG_TERRAIN_FINISH_LINE, {2.0f * cFinishHalfWidth, cTriggerHeight, 3.0f});
    PostsAndBanner(scene, &root->GetTransform(), cFinishHalfWidth, Constants::TAG_TERRAIN_FINISH_LINE_BUOY);
    return root;
}

// A faded pointer mesh under a QVA3dObjectFade pivot.
QVA3dObjectFade* MarkerPivot(eng::Scene& scene, eng::Transform* parent, eng::Vector3 scale,
                             eng::Vector3 euler) {
    eng::GameObject* pivot = scene.CreateObject("Pivot", parent);
    auto* fade = pivot->AddComponent<QVA3dObjectFade>();
    fade->pMaxOpacity = 0.9f;
    fade->pFadeTime = 0.3f;
    auto material = eng::Material::Create("QVA Shaders/QVATransparentTexture");
    material->SetColor("_Color", cMarkerColour);
    eng::GameObject* arrow =
        MeshPart(scene, "Arrow", &pivot->GetTransform(), ArrowMesh(1.0f, 1.0f, 0.1f), {}, material);
    arrow->GetTransform().SetLocalScale(scale);
    arrow->GetTransform().SetLocalEulerAngles(euler);
    return fade;
}

eng::GameObject* BuildObjectMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TimeTrialObjectMarker", parent);
    auto* marker = root->AddComponent<QVAObjectMarker>();
    marker->pWcPositionOffset = {0.0f, 8.0f, 0.0f};
    marker->pFadeInDistance = 15.0f;
    marker->pFadeOutDistance = 10.0f;
    marker->pScaleMinMax = {1.5f, 4.0f};
    marker->pDistanceMinMax = {15.0f, 150.0f};
    marker->pAnimateMarker = true;
    marker->pAnimDistance = 1.0f;
    // An arrow head pointing down, its face toward the camera the marker turns to.
    marker->pPivot = MarkerPivot(scene, &root->GetTransform(), {1.2f, 0.3f, 1.6f}, {90.0f, 0.0f, 0.0f});
    return root;
}

eng::GameObject* BuildOffscreenMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TimeTrialOffscreenMarker", parent);
    auto* marker = root->AddComponent<QVAOffscreenMarker3D>();
    marker->pAnimatePointer = true;
    marker->pAnimDistance = 0.5f;
    marker->pPivot = MarkerPivot(scene, &root->GetTransform(), {0.6f, 0.1f, 1.2f}, {});
    return root;
}

// A stopwatch at the top of the screen, its six digits in a row: mm:ss.hh.
QVAStopWatch* Stopwatch(eng::Scene& scene, eng::RectTransform* canvas) {
    eng::RectTransform* rt =
        uibuild::Rect(scene, "Stopwatch", canvas,
                      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 140.0f}, {300.0f, 80.0f}});
    uibuild::Image(scene, "Stopwatch Back", rt, uibuild::Fill(), uibuild::cShade);
    auto* watch = rt->GetGameObject().AddComponent<QVAStopWatch>();
    watch->pOnScreenPosition = {0.0f, -20.0f, 0.0f};
    watch->pOffScreenPosition = {0.0f, 140.0f, 0.0f};
    watch->pSlideTime = cClockSlideTime;
    const std::array<eng::Ref<eng::Label>*, 6> digits = {&watch->pMinutesTens,    &watch->pMinutesUnits,
                                                         &watch->pSecondsTens,    &watch->pSecondsUnits,
                                                         &watch->pHundredthsTens, &watch->pHundredthsUnits};
    const std::array<float, 6> x = {-110.0f, -80.0f, -25.0f, 5.0f, 60.0f, 90.0f};
    for (size_t i = 0; i < digits.size(); ++i)
        *digits[i] = uibuild::Text(scene, "Stopwatch Digit " + std::to_string(i), rt,
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x[i], 0.0f}, {30.0f, 70.0f}},
                                   "0", 48, uibuild::cWhite);
    uibuild::Text(scene, "Stopwatch Colon", rt,
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-52.0f, 0.0f}, {20.0f, 70.0f}}, ":", 48,
                  uibuild::cWhite);
    uibuild::Text(scene, "Stopwatch Point", rt,
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {32.0f, 0.0f}, {20.0f, 70.0f}}, ".", 48,
                  uibuild::cWhite);
    return watch;
}

eng::GameObject* BuildTimeTrial(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_TimeTrial", parent);
    auto* kind = root->AddComponent<Challenge_TimeTrial>();
    auto* ui = root->AddComponent<VZLChallenge_UI>();
    kind->pUIManager = ui;
    kind->pFinishLinePrefab = std::string(cTimeTrialFinishLineTemplate);
    kind->pTimeTrialGate = std::string(cTimeTrialGateTemplate);
    kind->pObjectMarkerPrefab = std::string(cTimeTrialObjectMarkerTemplate);
    kind->pOffscreenMarkerPrefab = std::string(cTimeTrialOffscreenMarkerTemplate);

    // The course is merged in world space: its root stays where the challenge is, untransformed.
    eng::GameObject* gateRoot = scene.CreateObject("GateRoot", &root->GetTransform());
    gateRoot->AddComponent<eng::MeshFilter>();
    gateRoot->AddComponent<eng::MeshRenderer>();
    auto* combiner = gateRoot->AddComponent<QVAMeshCombinerAllChildren>();
    combiner->pCombinedMaterial = CourseMaterial();
    combiner->pLocalPosition = {};
    combiner->pLocalRotation = {};
    kind->pGateRoot = combiner;

    eng::RectTransform* canvas =
        uibuild::Canvas(scene, "ChallengeInterface", &root->GetTransform(), cChallengeCanvasOrder);
    eng::RectTransform* widgets = uibuild::Rect(scene, "ChallengeWidgets", canvas, uibuild::Fill());
    ui->pRemovePanelsWhenPaused = widgets;
    ui->p321Go = ThreeTwoOneGo(scene, widgets);
    ui->pStopwatch = Stopwatch(scene, widgets);
    ui->pStopwatch->Hide(false);

    const std::string title = CommonStrings::StringForChallengeType(ChallengeType::TimeTrial);
    ui->pStartPanel = Page(scene, "ChallengeStart", canvas, title);
    PageButtons(scene, ui->pStartPanel.Get(), "ChallengeStart", kind, false);
    ui->pSuccessPanel = Page(scene, "ChallengeSuccess", canvas, title);
    PageButtons(scene, ui->pSuccessPanel.Get(), "ChallengeSuccess", kind, true);
    ui->pFailedPanel_Score = Page(scene, "ChallengeFailedScore", canvas, title);
    PageButtons(scene, ui->pFailedPanel_Score.Get(), "ChallengeFailedScore", kind, true);
    return root;
}
}  // namespace

void RegisterChallengeTemplates() {
    eng::Templates::Register(std::string(cOnDemandChallengeTemplate), BuildOnDemand);
    eng::Templates::Register(std::string(cTimeTrialChallengeTemplate), BuildTimeTrial);
    eng::Templates::Register(std::string(cTimeTrialGateTemplate), BuildGate);
    eng::Templates::Register(std::string(cTimeTrialGateBuoyTemplate), BuildGateBuoy);
    eng::Templates::Register(std::string(cTimeTrialFinishLineTemplate), BuildFinishLine);
    eng::Templates::Register(std::string(cTimeTrialObjectMarkerTemplate), BuildObjectMarker);
    eng::Templates::Register(std::string(cTimeTrialOffscreenMarkerTemplate), BuildOffscreenMarker);
}
