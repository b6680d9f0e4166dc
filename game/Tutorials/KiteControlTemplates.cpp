#include "game/Tutorials/KiteControlTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/paths/CameraPath.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVAGiveWay.h"
#include "game/QVA/UIBuild.h"
#include "game/Tutorials/KiteTracer.h"
#include "game/Tutorials/LessonPanelTable.h"
#include "game/Tutorials/LessonPanels.h"
#include "game/Tutorials/Panel_TargetsHit.h"
#include "game/Tutorials/TutorialTarget.h"
#include "game/Tutorials/Tutorial_KiteControl.h"
#include "game/Tutorials/Tutorial_KiteControl_UI.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/Tutorials/WindWindowDome.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/Tutorials/WindowPowerLabels.h"

namespace {

using eng::Quaternion;
using eng::Vector3;
using namespace lesson_panels;

constexpr const char* cWindWindowTemplate = "Tutorials/KiteControl/WindWindow";
constexpr const char* cTargetTemplate = "Tutorials/KiteControl/Target";
constexpr const char* cCutsceneSideTemplate = "Tutorials/KiteControl/CutsceneSide";
constexpr const char* cCutsceneTopTemplate = "Tutorials/KiteControl/CutsceneTop";
constexpr const char* cCutsceneFrontTemplate = "Tutorials/KiteControl/CutsceneFront";
constexpr const char* cKiteTracerTemplate = "Tutorials/KiteTracer";

// The dome spans the trainer kite's lines, from the harness about a metre over the rider's feet.
constexpr float cLineLength = 20.0f;  // m: the trainer's
constexpr float cHarnessHeight = 1.0f;

// A point of the window seen from the harness: `azimuth` degrees from straight downwind (+z), positive
// to the rider's right (+x), `elevation` degrees over the sea.
Vector3 OnWindow(float azimuth, float elevation, float radius = cLineLength) {
    const float a = azimuth * eng::mathf::cDeg2Rad, e = elevation * eng::mathf::cDeg2Rad;
    return {radius * eng::mathf::Sin(a) * eng::mathf::Cos(e), radius * eng::mathf::Sin(e),
            radius * eng::mathf::Cos(a) * eng::mathf::Cos(e)};
}

// The quarter sphere downwind of the harness, seen from inside and out.
std::shared_ptr<eng::Mesh> DomeMesh() {
    constexpr int cAround = 24, cUp = 10;
    std::vector<Vector3> v, n;
    std::vector<int> tris;
    for (int side = 0; side < 2; ++side) {
        const int base = static_cast<int>(v.size());
        for (int j = 0; j <= cUp; ++j)
            for (int i = 0; i <= cAround; ++i) {
                const Vector3 p = OnWindow(-90.0f + 180.0f * static_cast<float>(i) / cAround,
                                           90.0f * static_cast<float>(j) / cUp);
                v.push_back(p);
                n.push_back(side == 0 ? p.Normalized() : -p.Normalized());
            }
        for (int j = 0; j < cUp; ++j)
            for (int i = 0; i < cAround; ++i) {
                const int a = base + j * (cAround + 1) + i, b = a + 1, c = a + cAround + 1, d = c + 1;
                if (side == 0)
                    tris.insert(tris.end(), {a, c, b, b, c, d});
                else
                    tris.insert(tris.end(), {a, b, c, b, d, c});
            }
    }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

std::shared_ptr<eng::Material> SeeThrough(eng::Color colour) {
    auto material = eng::Material::Create("QVA Shaders/QVATransparentTexture");
    material->SetColor("_Color", colour);
    return material;
}

eng::GameObject* MeshObject(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                            std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return obj;
}

eng::GameObject* Locator(eng::Scene& scene, const std::string& name, eng::Transform* parent, Vector3 at) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->GetTransform().SetLocalPosition(at);
    return obj;
}

// The targets in the order they are to be hit: right, up over the top, left, then high on both sides.
constexpr struct {
    float azimuth, elevation;
} cTargets[] = {{50.0f, 30.0f}, {0.0f, 70.0f}, {-50.0f, 30.0f}, {-35.0f, 55.0f}, {35.0f, 55.0f}};

eng::GameObject* BuildWindWindow(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("WindWindow", parent);
    auto* dome = root->AddComponent<WindWindowDome>();
    eng::Transform* t = &root->GetTransform();
    MeshObject(scene, "Dome", t, DomeMesh(), SeeThrough({0.55f, 0.85f, 1.0f, 1.0f}));
    int index = 0;
    for (const auto& target : cTargets)
        dome->pTargets.push_back(Locator(scene, "Target " + std::to_string(++index), t,
                                         OnWindow(target.azimuth, target.elevation)));
    // Little power at the edge, most in the middle of the window, low over the sea.
    dome->pPowerLow = Locator(scene, "PowerLow", t, OnWindow(80.0f, 45.0f));
    dome->pPowerHigh = Locator(scene, "PowerHigh", t, OnWindow(0.0f, 15.0f));
    // The clock over the window's edge as the rider sees it: 9 on the left, 12 overhead, 3 on the right.
    const struct {
        eng::Ref<eng::GameObject>* locator;
        const char* name;
        float azimuth, elevation;
    } clock[] = {{&dome->pOclock9, "Oclock9", -88.0f, 5.0f},    {&dome->pOclock10, "Oclock10", -88.0f, 30.0f},
                 {&dome->pOclock11, "Oclock11", -88.0f, 60.0f}, {&dome->pOclock12, "Oclock12", 0.0f, 88.0f},
                 {&dome->pOclock1, "Oclock1", 88.0f, 60.0f},    {&dome->pOclock2, "Oclock2", 88.0f, 30.0f},
                 {&dome->pOclock3, "Oclock3", 88.0f, 5.0f}};
    for (const auto& c : clock) *c.locator = Locator(scene, c.name, t, OnWindow(c.azimuth, c.elevation));
    return root;
}

eng::GameObject* BuildTarget(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("KiteControlTarget", parent);
    auto* target = root->AddComponent<TutorialTarget>();
    target->hideEnd = ObjectScaleEnd::Destroy;  // gone once hidden, never inside the contact
    target->maxScale = 1.25f;
    auto* trigger = root->AddComponent<eng::SphereCollider>();
    trigger->SetRadius(2.5f);
    trigger->SetTrigger(true);
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetColor("_Color", {1.0f, 0.55f, 0.15f, 1.0f});
    // A hoop standing on edge; the target spins it about the up axis.
    eng::GameObject* hoop = MeshObject(scene, "Hoop", &root->GetTransform(),
                                       eng::MeshBuilder::Cylinder(2.0f, 0.35f, 24, false), material);
    hoop->GetTransform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    root->GetTransform().SetLocalScale(Vector3::Zero());
    return root;
}

eng::GameObject* BuildKiteTracer(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("KiteTracer", parent);
    root->AddComponent<KiteTracer>();
    MeshObject(scene, "Spot", &root->GetTransform(), eng::MeshBuilder::Sphere(0.25f, 8, 6),
               SeeThrough({1.0f, 0.9f, 0.3f, 1.0f}));
    return root;
}

// Camera paths in the frame the lesson anchors at the dome: the camera's pose at the session start
// on a wide screen, from behind the rider looking downwind, the dome some twenty metres ahead. The
// rider stands just off a low sandbank with open sea all round: the paths stay over the sandbank
// and the sea, and look out to sea or down onto the window.
struct Point {
    Vector3 at;
    Quaternion look;
};
eng::GameObject* BuildPath(eng::Scene& scene, eng::Transform* parent, const char* name, float seconds,
                           std::initializer_list<Point> points) {
    eng::GameObject* root = scene.CreateObject(name, parent);
    auto* path = root->AddComponent<eng::CameraPath>();
    for (const Point& p : points) path->AddControlPoint(p.at, p.look);
    path->SetDuration(seconds);
    return root;
}
Quaternion Look(Vector3 forward, Vector3 up = Vector3::Up()) {
    return Quaternion::LookRotation(forward.Normalized(), up);
}
// Over the shallows 7 m behind the rider, looking past him at the window.
const Vector3 cBehindRider{0.0f, 1.8f, 12.8f};
// Out over the sea left of the window, looking across it and a little out to sea, so the sandbank
// stays at the picture's right edge (z is taken to the dome by the lesson).
const Vector3 cSideView{-54.0f, 9.0f, 17.3f};
const Vector3 cSideViewEnd{-60.0f, 10.0f, 17.3f};
const Quaternion cSideLook = Look({1.0f, -0.15f, 0.15f});
const Quaternion cSideLookEnd = Look({1.0f, -0.15f, 0.3f});
// High over the harness looking down at the window, tipped downwind so the sandbank stays at the foot
// of the picture; the picture's top is downwind.
const Vector3 cTopView{0.0f, 54.8f, 17.3f};
const Vector3 cTopViewEnd{0.0f, 47.8f, 17.3f};
const Quaternion cTopLook = Look({0.0f, -1.0f, 0.2f}, Vector3::Forward());
// Behind the rider over the sandbank, looking up at the front of the window.
const Vector3 cFrontView{0.0f, -3.2f, 6.8f};

eng::GameObject* BuildCutsceneSide(eng::Scene& scene, eng::Transform* parent) {
    return BuildPath(
        scene, parent, "CutsceneSide", 6.0f,
        {{cBehindRider, Look({0.0f, -0.15f, 1.0f})}, {cSideView, cSideLook}, {cSideViewEnd, cSideLookEnd}});
}

eng::GameObject* BuildCutsceneTop(eng::Scene& scene, eng::Transform* parent) {
    return BuildPath(scene, parent, "CutsceneTop", 5.0f,
                     {{cSideViewEnd, cSideLookEnd}, {cTopView, cTopLook}, {cTopViewEnd, cTopLook}});
}

eng::GameObject* BuildCutsceneFront(eng::Scene& scene, eng::Transform* parent) {
    return BuildPath(scene, parent, "CutsceneFront", 5.0f,
                     {{cTopViewEnd, cTopLook},
                      {{0.0f, 11.8f, 4.8f}, Look({0.0f, -0.4f, 1.0f})},
                      {cFrontView, Look({0.0f, 0.25f, 1.0f})}});
}

// ---------------------------------------------------------------- the interface

void BuildInterface(eng::Scene& scene, eng::GameObject& root, Tutorial_KiteControl& lesson) {
    auto* ui = root.AddComponent<Tutorial_KiteControl_UI>();
    lesson.pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "KiteControl", root, *ui);

    using UI = Tutorial_KiteControl_UI;
    static constexpr PanelRow<UI> cPanels[] = {
        {&UI::pWindWindowTextPanel, "KiteControl WindWindow", "TrainingCamp/KiteControl/WindWindow",
         PanelTalk::Kite},
        {&UI::pWindowPowerTextPanel, "KiteControl WindowPower", "TrainingCamp/KiteControl/WindowPower",
         PanelTalk::Kite},
        {&UI::pControlBarTextPanelA_TouchBar, "KiteControl ControlBarA",
         "TrainingCamp/KiteControl/ControlBarA_TouchBar", PanelTalk::Kite},
        {&UI::pControlBarTextPanelA_Device, "KiteControl ControlTiltA",
         "TrainingCamp/KiteControl/ControlBarA_Device", PanelTalk::Kite},
        {&UI::pControlBarTextPanelB, "KiteControl ControlBarB", "TrainingCamp/KiteControl/ControlBarB",
         PanelTalk::Kite},
        {&UI::pYourTurnTextPanel, "KiteControl YourTurn", "TrainingCamp/KiteControl/YourTurn",
         "TrainingCamp/Go", PanelTalk::Kite},
        {&UI::pEndTextPanel, "KiteControl End", "TrainingCamp/KiteControl/End", "TrainingCamp/Continue",
         PanelTalk::Kite},
        {&UI::pFailedTextPanel_KiteCollision, "KiteControl KiteCrashed",
         "TrainingCamp/KiteControl/KiteCrashed", "TrainingCamp/TryAgain", PanelTalk::Kite},
    };
    BuildPanels(scene, panels, *ui, lesson, cPanels);
    ui->pWindWindowTitlePanel =
        Title(scene, "KiteControl WindWindowTitle", panels, "TrainingCamp/KiteControl/WindWindowTitle");
    ui->pKiteControlTitlePanel = Title(scene, "KiteControl Title", panels, "TrainingCamp/KiteControl/Title");
    ui->pTitleTextPanel = ui->pKiteControlTitlePanel;

    // "Targets 2 / 5" in the top right corner: the label from the panel's left edge, the count and its
    // total from the right, their boxes side by side (each rect's pivot is its anchor).
    const uibuild::Placement hitsAt = At({1.0f, 1.0f}, {-150.0f, -40.0f}, {260.0f, 56.0f});
    auto* hits = PanelOn<Panel_TargetsHit>(scene, "KiteControl TargetsHit", panels, hitsAt);
    CounterPlace(*hits, hitsAt);
    eng::RectTransform* hitsRect = eng::RectTransform::Of(hits->GetGameObject());
    uibuild::Text(scene, "KiteControl TargetsHit Title", hitsRect,
                  At({0.0f, 0.5f}, {14.0f, 0.0f}, {130.0f, 50.0f}), Term("TrainingCamp/KiteControl/Targets"),
                  22.0f, uibuild::cSand, eng::TextAnchor::MiddleLeft);
    hits->pTargets = uibuild::Text(scene, "KiteControl TargetsHit Count", hitsRect,
                                   At({1.0f, 0.5f}, {-74.0f, 0.0f}, {40.0f, 50.0f}), "0", 26.0f,
                                   uibuild::cWhite, eng::TextAnchor::MiddleRight);
    uibuild::Text(scene, "KiteControl TargetsHit Of", hitsRect,
                  At({1.0f, 0.5f}, {-54.0f, 0.0f}, {20.0f, 50.0f}), "/", 26.0f, uibuild::cWhite);
    hits->pOutOf = uibuild::Text(scene, "KiteControl TargetsHit OutOf", hitsRect,
                                 At({1.0f, 0.5f}, {-14.0f, 0.0f}, {40.0f, 50.0f}), "0", 26.0f,
                                 uibuild::cWhite, eng::TextAnchor::MiddleLeft);
    ui->pTargetsHitPanel = hits;

    // The power labels and the clock digits are pinned over the dome, so they sit on rects anchored
    // at the canvas's middle.
    auto* power =
        PanelOn<WindowPowerLabels>(scene, "KiteControl PowerLabels", panels, uibuild::Fill(), false);
    power->pCanvas = panels->ParentRect();
    eng::RectTransform* powerRect = eng::RectTransform::Of(power->GetGameObject());
    for (const bool high : {false, true}) {
        eng::Label* label = uibuild::Text(
            scene, high ? "KiteControl PowerHigh" : "KiteControl PowerLow", powerRect,
            At({0.5f, 0.5f}, {}, {220.0f, 44.0f}),
            Term(high ? "TrainingCamp/KiteControl/HighPower" : "TrainingCamp/KiteControl/LowPower"), 24.0f,
            high ? uibuild::cSunset : uibuild::cSand);
        // One line: "BEAUCOUP DE PUISSANCE" shrinks to the box rather than wrap out of it.
        label->SetWrap(false);
        label->SetMinFitSize(16.0f);
        (high ? power->pHighPower : power->pLowPower) = eng::RectTransform::Of(label->GetGameObject());
        // Pinned where the demonstration flies the kite: it stands above or below the canopy there,
        // under the top read-outs and over the bottom controls, its words no smaller than 12 pixels.
        QVAGiveWay::Moving(label->GetGameObject(), 120.0f, 150.0f, 12.0f / 24.0f);
    }
    ui->pPowerLabels = power;

    WindowClockFace* clock = ClockFace(scene, "KiteControl", panels, *ui);
    // The lesson points at 9, 12 and 3 only.
    clock->pShow10 = clock->pShow11 = clock->pShow1 = clock->pShow2 = false;
}

eng::GameObject* BuildKiteControl(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_KiteControl", parent);
    auto* lesson = root->AddComponent<Tutorial_KiteControl>();
    lesson->pWindWindowPrefab = cWindWindowTemplate;
    lesson->pWindWindowOffset = {0.0f, cHarnessHeight, 0.0f};
    lesson->pKiteTracerPrefab = cKiteTracerTemplate;
    lesson->pCutsceneWindWindowSide = cCutsceneSideTemplate;
    lesson->pCutsceneWindWindowTop = cCutsceneTopTemplate;
    lesson->pCutsceneWindWindowFront = cCutsceneFrontTemplate;
    lesson->pMiniGameTargetPrefab = cTargetTemplate;

    // Streaks blowing downwind through the window while it is explained.
    eng::GameObject* windObj = scene.CreateObject("WindParticles", &root->GetTransform());
    auto* wind = windObj->AddComponent<eng::ParticleSystem>();
    wind->SetPlayOnAwake(false);
    wind->SetLooping(true);
    wind->SetDuration(5.0f);
    wind->SetStartLifetime(4.0f);
    wind->SetStartSpeed(14.0f);
    wind->SetStartSize(0.12f);
    wind->SetStartColor({1.0f, 1.0f, 1.0f, 0.6f});
    wind->SetConeAngle(2.0f);
    wind->SetShapeRadius(18.0f);
    wind->SetEmissionRate(40.0f);
    wind->SetMaxParticles(200);
    lesson->pWindParticles = wind;

    BuildInterface(scene, *root, *lesson);
    return root;
}

}  // namespace

void RegisterKiteControlTemplates() {
    eng::Templates::Register(cKiteControlTemplate, BuildKiteControl);
    eng::Templates::Register(cWindWindowTemplate, BuildWindWindow);
    eng::Templates::Register(cTargetTemplate, BuildTarget);
    eng::Templates::Register(cCutsceneSideTemplate, BuildCutsceneSide);
    eng::Templates::Register(cCutsceneTopTemplate, BuildCutsceneTop);
    eng::Templates::Register(cCutsceneFrontTemplate, BuildCutsceneFront);
    eng::Templates::Register(cKiteTracerTemplate, BuildKiteTracer);
}
