/*
 * Builds small standalone scenes for trying out the debug components, and registers each as a
 * template under a path made from its rig name. Instantiating such a path runs one builder: Stage
 * makes the root, camera and sun, then the builder adds models or plain shapes, attaches the debug
 * component and fills in its references. Builders return the root object, even when the rider
 * model can't be made. RegisterDebugRigTemplates has to run before a path from DebugRigScenePath
 * can be instantiated.
 */
#include "game/Debug/DebugRigTemplates.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Debug/Debug_Animation.h"
#include "game/Debug/Debug_Bar.h"
#include "game/Debug/Debug_BarLookAt.h"
#include "game/Debug/Debug_Board.h"
#include "game/Debug/Debug_Kitesurfer.h"
#include "game/Debug/Debug_Male.h"
#include "game/Debug/LineConnection.h"
#include "game/Debug/RotTest.h"
#include "game/Debug/TreeTest.h"
#include "game/KiteSurf/Board/Board.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Character/RiderModel.h"
#include "game/QVA/QVAMeshCombiner.h"
#include "game/Shared/EquipmentLoader.h"

using eng::Vector3;

namespace {

constexpr const char* cRigScenePrefix = "Debug/Rigs/";
const Vector3 cKitePosition{0.0f, 14.0f, 16.0f};  // m: ahead of and above the rider, 21 m of line away
const eng::Color cBackground{0.55f, 0.6f, 0.65f, 1.0f};

// Plain colours so a picture of a rig tells rider, board and bar apart.
const eng::Color cRiderColour{0.85f, 0.15f, 0.75f, 1.0f};
const eng::Color cBoardColour{0.95f, 0.55f, 0.05f, 1.0f};
const eng::Color cBarColour{0.1f, 0.3f, 0.95f, 1.0f};

// Returned as a shared pointer so that one material can serve many renderers, as it does for the
// rider's parts.
std::shared_ptr<eng::Material> Plain(eng::Color c) {
    auto m = eng::Material::Create("QVA Shaders/QVADiffuse");
    m->SetMainColor(c);
    return m;
}

// Colours the rider's parts and, once they are loaded at creation, the board and bar models.
class RigLivery : public eng::Component {
public:
    eng::Ref<eng::GameObject> pRider;
    eng::Ref<BoardManager> pBoard;
    eng::Ref<CharacterControlBarManager> pBar;

protected:
    // The colouring waits for OnStart because the builder fills the three references only after
    // adding this component. Each is checked on its own, so a missing rider, board or bar leaves
    // the others coloured.
    void OnStart() override {
        if (eng::GameObject* rider = pRider.Get()) {
            // Made once outside the loop, so all the rider's renderers share one material.
            auto material = Plain(cRiderColour);
            for (eng::MeshRenderer* r : rider->GetComponentsInChildren<eng::MeshRenderer>(true))
                r->SetSharedMaterial(material);
        }
        // Board and bar are coloured through their managers, not by a renderer search as for the
        // rider, since the managers own the loaded models.
        if (BoardManager* board = pBoard.Get()) board->ApplySharedMaterial(Plain(cBoardColour));
        if (CharacterControlBarManager* bar = pBar.Get()) bar->ApplySharedMaterial(Plain(cBarColour));
    }
};

eng::GameObject* Point(eng::Scene& scene, const char* name, eng::Transform* parent, Vector3 position) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->GetTransform().SetPosition(position);
    return obj;
}

// A Point with something to draw: the mesh goes to the filter, and a plain material in the given
// colour to the renderer.
eng::GameObject* Shape(eng::Scene& scene, const char* name, eng::Transform* parent, Vector3 position,
                       std::shared_ptr<eng::Mesh> mesh, eng::Color colour) {
    eng::GameObject* obj = Point(scene, name, parent, position);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Plain(colour));
    return obj;
}

// A camera looking from `eye` at `target`, a sun and the root every rig scene stands under.
eng::Transform* Stage(eng::Scene& scene, eng::Transform* parent, const char* name, Vector3 eye,
                      Vector3 target) {
    eng::GameObject* root = scene.CreateObject(name, parent);
    eng::GameObject* cameraObj = Point(scene, "RigCamera", &root->GetTransform(), eye);
    // Target minus eye points from the camera to the subject; the reverse would turn the camera
    // away. For the rider scenes it is (0, 0.85, 0) - (0, 1.1, 4.2) = (0, -0.25, -4.2), a slightly
    // downward look along -z. Eye and target must differ, or there is no direction to look in.
    cameraObj->GetTransform().SetRotation(eng::Quaternion::LookRotation(target - eye));
    auto* camera = cameraObj->AddComponent<eng::Camera>();
    // Without a solid-colour clear the background colour set next would not be what fills the
    // frame.
    camera->SetClearFlags(eng::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(cBackground);
    camera->SetFieldOfView(50.0f);
    eng::GameObject* sun = scene.CreateObject("Sun", &root->GetTransform());
    sun->GetTransform().SetEulerAngles({40.0f, 160.0f, 0.0f});
    sun->AddComponent<eng::Light>()->SetIntensity(1.0f);
    return &root->GetTransform();
}

// The rider model with its animator, driven by the rig instead of the ride's animation.
eng::GameObject* AnimatedRider(eng::Scene& scene, eng::Transform* root) {
    eng::GameObject* rider = eng::Templates::Instantiate(scene, cRiderModelPath, root);
    // Callers must check for null; both rider builders then return the stage without a rig.
    if (!rider) return nullptr;
    // The ride's own animation component sits on the same model and would compete with the rig for
    // the pose, so it is switched off before the rig is added.
    if (auto* ride = rider->GetComponent<CharacterAnimationManager>()) ride->SetEnabled(false);
    // Added only where the model brings none, so an animator that is already set up keeps its
    // settings.
    if (!rider->GetComponent<eng::Animator>()) rider->AddComponent<eng::Animator>();
    return rider;
}

eng::GameObject* BuildKitesurfer(eng::Scene& scene, eng::Transform* parent) {
    // The camera stands at z = 4.2 and looks towards -z, so the kite point at z = 16 is behind it
    // and out of the picture.
    eng::Transform* root = Stage(scene, parent, "Debug_Kitesurfer", {0.0f, 1.1f, 4.2f}, {0.0f, 0.85f, 0.0f});
    // A bare point without a mesh: it only gives the rig a position to refer to.
    eng::GameObject* kite = Point(scene, "Kite", root, cKitePosition);
    eng::GameObject* boardRoot = scene.CreateObject("BoardRoot", root);
    auto* board = boardRoot->AddComponent<BoardManager>();
    board->pBoards = LoadBoards();
    auto* bar = scene.CreateObject("Bar", root)->AddComponent<CharacterControlBarManager>();
    eng::GameObject* rider = AnimatedRider(scene, root);
    // The stage, kite point, board root and bar stay in the scene, but the rig, driver and livery
    // are left out.
    if (!rider) return &root->GetGameObject();
    auto* rig = rider->AddComponent<Debug_Animation>();
    rig->pKite = kite;
    // The offsets come from the rider model so the board sits as that model needs it; without a
    // RiderModel the rig keeps its own values.
    if (const auto* model = rider->GetComponent<RiderModel>()) {
        rig->pBoardPositionOffset = model->pBoardPositionOffset;
        rig->pBoardRotationOffset = model->pBoardRotationOffset;
    }
    // The driver lives on an object of its own and reaches the rider only through this reference
    // to the rig.
    scene.CreateObject("Driver", root)->AddComponent<Debug_Kitesurfer>()->pMale1Manager = rig;
    // Placed on the root, so it sits above the rider, board and bar it colours.
    auto* livery = root->GetGameObject().AddComponent<RigLivery>();
    livery->pRider = rider;
    livery->pBoard = board;
    livery->pBar = bar;
    return &root->GetGameObject();
}

eng::GameObject* BuildMale(eng::Scene& scene, eng::Transform* parent) {
    eng::Transform* root = Stage(scene, parent, "Debug_Male", {0.0f, 1.1f, 4.2f}, {0.0f, 0.85f, 0.0f});
    eng::GameObject* boardModel = eng::Templates::Instantiate(scene, cTwinTipModelPath, root);
    eng::GameObject* rider = AnimatedRider(scene, root);
    if (!rider) return &root->GetGameObject();
    auto* rig = rider->AddComponent<Debug_Male>();
    // A missing board model gives a null board here, and the rig then keeps its locators as they
    // were; the rider is still shown.
    if (Board* board = boardModel ? boardModel->GetComponentInChildren<Board>(true) : nullptr) {
        if (auto* combiner = boardModel->GetComponentInChildren<QVAMeshCombiner>(true))
            combiner->CombineMeshes();
        // The feet take their targets from the board's own locators, so the board model has to be
        // instantiated before this point.
        rig->leftFootLocator = board->pLeftFootLocator;
        rig->rightFootLocator = board->pRightFootLocator;
    }
    return &root->GetGameObject();
}

eng::GameObject* BuildBar(eng::Scene& scene, eng::Transform* parent) {
    eng::Transform* root = Stage(scene, parent, "Debug_Bar", {1.5f, 1.5f, -2.5f}, {0.0f, 1.0f, 0.0f});
    eng::GameObject* locator = Point(scene, "BarLocator", root, {0.0f, 1.0f, 0.0f});
    // Not assigned to any field here, unlike in BuildBarLookAt, where the kite point becomes the
    // rig's target.
    Point(scene, "Kite", root, cKitePosition);
    eng::GameObject* rigObject = Point(scene, "Debug_Bar", root, {0.0f, 1.0f, 0.0f});
    rigObject->AddComponent<Debug_Bar>()->pBarLocator = locator;
    // Parented to the rig object, so the bar model moves and turns with it.
    eng::Templates::Instantiate(scene, Debug_Animation::cRigBarModelPath, &rigObject->GetTransform());
    return &root->GetGameObject();
}

eng::GameObject* BuildBarLookAt(eng::Scene& scene, eng::Transform* parent) {
    eng::Transform* root = Stage(scene, parent, "Debug_BarLookAt", {1.5f, 1.5f, -2.5f}, {0.0f, 1.0f, 0.0f});
    eng::GameObject* rigObject = Point(scene, "Debug_BarLookAt", root, {0.0f, 1.0f, 0.0f});
    auto* rig = rigObject->AddComponent<Debug_BarLookAt>();
    rig->pTarget = Point(scene, "Kite", root, cKitePosition);
    // The spreaders sit either side of the bar, the left one at +x as the bar model has it.
    rig->pBarSpreaderL = Point(scene, "SpreaderL", root, {0.25f, 1.0f, 0.0f});
    // Both spreaders hang under the root, not under the rig object, so turning the rig doesn't
    // carry them along. They lie 0.25 either side of the rig's x = 0, at its height of 1.
    rig->pBarSpreaderR = Point(scene, "SpreaderR", root, {-0.25f, 1.0f, 0.0f});
    eng::Templates::Instantiate(scene, Debug_Animation::cRigBarModelPath, &rigObject->GetTransform());
    return &root->GetGameObject();
}

eng::GameObject* BuildBoard(eng::Scene& scene, eng::Transform* parent) {
    eng::Transform* root = Stage(scene, parent, "Debug_Board", {0.0f, 1.5f, 2.5f}, Vector3::Zero());
    eng::GameObject* rigObject = scene.CreateObject("Debug_Board", root);
    eng::Transform* t = &rigObject->GetTransform();
    // Deck and fins are children of the rig object, so moving it moves the board as one. With
    // sizes centred on their positions, the deck reaches down to -0.02 and the fins up to -0.015,
    // so they overlap slightly and leave no gap.
    Shape(scene, "Deck", t, Vector3::Zero(), eng::MeshBuilder::Box({1.4f, 0.04f, 0.42f}), cBoardColour);
    Shape(scene, "FinLeft", t, {-0.6f, -0.04f, 0.0f}, eng::MeshBuilder::Box({0.08f, 0.05f, 0.02f}),
          cBoardColour);
    Shape(scene, "FinRight", t, {0.6f, -0.04f, 0.0f}, eng::MeshBuilder::Box({0.08f, 0.05f, 0.02f}),
          cBoardColour);
    rigObject->AddComponent<Debug_Board>();
    return &root->GetGameObject();
}

eng::GameObject* BuildRotTest(eng::Scene& scene, eng::Transform* parent) {
    eng::Transform* root = Stage(scene, parent, "RotTest", {4.0f, 2.0f, -4.0f}, {0.0f, 0.5f, 0.0f});
    eng::GameObject* board = Shape(scene, "Board", root, Vector3::Zero(),
                                   eng::MeshBuilder::Box({1.4f, 0.04f, 0.42f}), cBoardColour);
    eng::GameObject* rigObject = Point(scene, "RotTest", root, cKitePosition);
    auto* rig = rigObject->AddComponent<RotTest>();
    rig->pBoard = board;
    // The rig object is its own target: it stands at the kite position, and moving it moves the
    // target. It has no mesh, so only the board is drawn.
    rig->pTargetSphere = rigObject;
    return &root->GetGameObject();
}

eng::GameObject* BuildTreeTest(eng::Scene& scene, eng::Transform* parent) {
    eng::Transform* root = Stage(scene, parent, "TreeTest", {0.0f, 3.0f, -8.0f}, {0.0f, 2.0f, 0.0f});
    eng::GameObject* rigObject = scene.CreateObject("TreeTest", root);
    rigObject->SetStatic(true);
    auto* rig = rigObject->AddComponent<TreeTest>();
    const eng::Color trunk{0.45f, 0.3f, 0.15f, 1.0f}, frond{0.2f, 0.6f, 0.2f, 1.0f};
    // Three trees two units apart. A trunk 3 high centred at 1.5 stands from 0 to 3, and a frond
    // ball of radius 0.8 centred at 3.2 starts at 2.4, so it covers the trunk's top.
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        eng::GameObject* t = Shape(scene, "Trunk", &rigObject->GetTransform(), {x, 1.5f, 0.0f},
                                   eng::MeshBuilder::Box({0.25f, 3.0f, 0.25f}), trunk);
        eng::GameObject* f = Shape(scene, "Frond", &rigObject->GetTransform(), {x, 3.2f, 0.0f},
                                   eng::MeshBuilder::Sphere(0.8f, 10, 6), frond);
        // The parent, trunk and frond are each marked static explicitly.
        t->SetStatic(true);
        f->SetStatic(true);
        // Trunk and frond are appended in the same pass, so the same index in both lists means the
        // same tree.
        rig->trunks.emplace_back(t);
        rig->fronds.emplace_back(f);
    }
    return &root->GetGameObject();
}

eng::GameObject* BuildLineConnection(eng::Scene& scene, eng::Transform* parent) {
    // The camera aims at (1, 2.5, 4), halfway between the board at the origin and the sphere at
    // (2, 5, 8); move either end and this target should move too.
    eng::Transform* root = Stage(scene, parent, "LineConnection", {6.0f, 4.0f, -6.0f}, {1.0f, 2.5f, 4.0f});
    eng::GameObject* board = Shape(scene, "Board", root, Vector3::Zero(),
                                   eng::MeshBuilder::Box({1.4f, 0.04f, 0.42f}), cBoardColour);
    eng::GameObject* sphere =
        Shape(scene, "Sphere", root, {2.0f, 5.0f, 8.0f}, eng::MeshBuilder::Sphere(0.4f, 12, 8), cBarColour);
    eng::GameObject* rigObject = scene.CreateObject("LineConnection", root);
    auto* line = rigObject->AddComponent<eng::LineRenderer>();
    // One position for each end of the line. The positions themselves aren't set here; the rig
    // gets the board and sphere as its two ends.
    line->SetPositionCount(2);
    line->SetWidth(0.03f, 0.03f);
    auto* rig = rigObject->AddComponent<LineConnection>();
    rig->pBoard = board;
    rig->pSphere = sphere;
    return &root->GetGameObject();
}

}  // namespace

// Gives "Debug/Rigs/RotTest" for "RotTest", and an empty string for a name not in cDebugRigNames.
// The match is exact, including case.
std::string DebugRigScenePath(std::string_view rigName) {
    const bool known = std::any_of(cDebugRigNames.begin(), cDebugRigNames.end(),
                                   [&](const char* n) { return rigName == n; });
    return known ? std::string(cRigScenePrefix) + std::string(rigName) : std::string();
}

void RegisterDebugRigTemplates() {
    // The animation rig asks for its bar by the first kite's old path: the kite bar it names.
    eng::Templates::Register(Debug_Animation::cRigBarModelPath, [](eng::Scene& s, eng::Transform* p) {
        // The kite bar's path is looked up when the rig's bar is instantiated, not while
        // registering, so the kite bar's own template may be registered later.
        return eng::Templates::Instantiate(s, cBarModelPath, p);
    });
    // Two names share BuildKitesurfer, so "Debug_Animation" opens the same scene, with its root
    // still named "Debug_Kitesurfer".
    const struct {
        const char* rig;
        eng::Templates::Builder build;
    } scenes[] = {{"Debug_Kitesurfer", BuildKitesurfer},
                  {"Debug_Animation", BuildKitesurfer},
                  {"Debug_Male", BuildMale},
                  {"Debug_Bar", BuildBar},
                  {"Debug_BarLookAt", BuildBarLookAt},
                  {"Debug_Board", BuildBoard},
                  {"RotTest", BuildRotTest},
                  {"TreeTest", BuildTreeTest},
                  {"LineConnection", BuildLineConnection}};
    // Each name in the table must also be in cDebugRigNames; otherwise its path comes back empty
    // and the scene can't be found under its rig name.
    for (const auto& s : scenes) eng::Templates::Register(DebugRigScenePath(s.rig), s.build);
}
