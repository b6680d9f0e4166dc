/*
 * Builds the object trees of the splash scene and the main scene and registers both builders as
 * templates. BuildMain works in stages: audio and world look, then the managers, rider, kite,
 * controls and cameras, then the two interfaces, and last the links between them. The small Parts
 * structs carry what one stage made to the stages that need it. The order matters because ride
 * controls hang on a layer of the in-game interface, and the cameras need the rider and the kite's
 * lines to exist.
 */
#include "game/Core/CoreTemplates.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Cameras/FollowCam.h"
#include "game/Cameras/KiteCam.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/ChallengeTable.h"
#include "game/Challenges/ChallengeTemplates.h"
#include "game/Controls/AccelerometerDisplayLocators.h"
#include "game/Controls/BarController.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/RideKeyHint.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/Core/GameManager.h"
#include "game/Core/IntroSequence.h"
#include "game/Core/ProcessServices.h"
#include "game/Debug/DebugPanel_Host.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/Effects/EffectsTemplates.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Character/RiderTemplates.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/Kite/KiteTemplates.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/KiteSurf/RideSight.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/ReplayManager.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/PhysicsLayers.h"
#include "game/Terrain/QVAWaterCamera.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Terrain/TerrainTemplates.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/UI/General/TitleFit.h"
#include "game/UI/InGame/InGameTemplates.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "game/UI/OutGame/EquipmentSelectionModels.h"
#include "game/UI/OutGame/OutGameTemplates.h"
#include "game/UI/OutGame/UIManager_OutGame.h"

using uibuild::Placement;

namespace {
constexpr float cSplashFadeSeconds = 0.5f;   // s, each splash screen's fade
constexpr float cSplashTextWidth = 1100.0f;  // canvas units, a splash line's box on a wide screen

// Pixels of the action camera's picture: the in-game panel's size at the reference height.
constexpr int cKiteCamPictureWidth = 330;
constexpr int cKiteCamPictureHeight = 190;

// ---------------------------------------------------------------- splash scene

QVACanvasGroup* SplashScreen(eng::Scene& scene, eng::RectTransform* canvas, const std::string& name,
                             const std::string& title, const std::string& line) {
    eng::RectTransform* rt = uibuild::Rect(scene, name, canvas, uibuild::Fill());
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    // Both boxes are centred on their y. The title covers -30 to 110 and the line -100 to -40,
    // which leaves 10 units between them; a change of height or y has to keep them apart.
    const struct {
        const char* part;
        float y, height;  // canvas units
        std::string text;
        float fontSize;  // canvas units, where the line fits
        eng::Color colour;
    } lines[] = {{" Title", 40.0f, 140.0f, "<b>" + title + "</b>", 96.0f, uibuild::cDeepSea},
                 {" Line", -70.0f, 60.0f, line, 36.0f, uibuild::cLagoon}};
    for (const auto& l : lines) {
        eng::Label* label = uibuild::Text(
            scene, name + l.part, rt,
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, l.y}, {cSplashTextWidth, l.height}}, l.text,
            l.fontSize, l.colour);
        // An upright phone is narrower than the words at full size: they shrink to stay whole.
        auto* fit = label->GetGameObject().AddComponent<TitleFit>();
        // The fit gets the same width and font size the label was made with, so text that already
        // fits keeps its authored size.
        fit->pTitle = label;
        fit->pMaxWidth = cSplashTextWidth;
        fit->pFontSize = l.fontSize;
    }
    auto* group = rt->GetGameObject().AddComponent<QVACanvasGroup>();
    group->pFadeTime = cSplashFadeSeconds;
    return group;
}

eng::GameObject* BuildSplash(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Splash", parent);
    eng::GameObject* cameraObj = scene.CreateObject("Splash Camera", &root->GetTransform());
    auto* camera = cameraObj->AddComponent<eng::Camera>();
    camera->SetClearFlags(eng::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(uibuild::cSand);

    eng::RectTransform* canvas = uibuild::Canvas(scene, "SplashInterface", &root->GetTransform(), 0);
    auto* intro = root->AddComponent<IntroSequence>();
    intro->pBackground = uibuild::Image(scene, "SplashBackground", canvas, uibuild::Fill(), uibuild::cSand);
    // Entries in braces are evaluated from left to right, so the screens are also created under
    // the canvas in the order they are listed.
    intro->pIntroScreens = {
        SplashScreen(scene, canvas, "SplashStudio", "KITE BAY", "a kitesurfing game"),
        SplashScreen(scene, canvas, "SplashEngine", "WIND AND WATER", "made with our own engine"),
        SplashScreen(scene, canvas, "SplashHeadphones", "SOUND ON", "best with headphones")};

    // The block is 80 units high and stands 80 above the bottom edge. Inside it the word takes the
    // top 44 and the bar the bottom 20, which leaves 16 between them. The children stretch across
    // its width of 640, so only this width needs changing to make the bar longer.
    eng::RectTransform* info =
        uibuild::Rect(scene, "SplashLoading", canvas,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 80.0f}, {640.0f, 80.0f}});
    info->GetGameObject().AddComponent<eng::CanvasGroup>();
    uibuild::Text(scene, "SplashLoading Text", info,
                  {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 44.0f}}, "LOADING", 30,
                  uibuild::cDeepSea);
    uibuild::Image(scene, "SplashLoading Track", info,
                   {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 20.0f}}, uibuild::cDeepSea);
    // The bar has exactly the track's rectangle, so a full bar covers the track. It is a filled
    // image, so progress changes how much of it is drawn and not its size.
    eng::Image* bar =
        uibuild::Image(scene, "SplashLoading Bar", info,
                       {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 20.0f}}, uibuild::cSunset);
    bar->SetType(eng::Image::Type::Filled);
    bar->SetFillMethod(eng::Image::FillMethod::Horizontal);
    intro->pLoadingBar = bar;
    auto* infoGroup = info->GetGameObject().AddComponent<QVACanvasGroup>();
    infoGroup->pFadeTime = cSplashFadeSeconds;
    intro->pLoadingInfo = infoGroup;
    return root;
}

// ---------------------------------------------------------------- main scene

eng::Camera* CameraOn(eng::GameObject* obj, float fieldOfView) {
    // The mask below has one bit for each layer: inverting the two set bits leaves all the others
    // on. A model on the bar's layer or the menus' model layer therefore shows in none of the
    // menu, follow and kite cameras, which are all made here.
    auto* camera = obj->AddComponent<eng::Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetFarClipPlane(1500.0f);
    obj->AddComponent<QVAWaterCamera>();  // every camera here draws the sea
    // The thumb bar and the menus' selection models have cameras of their own.
    camera->SetCullingMask(~((1 << TouchBarCamera::cBarLayer) | (1 << cMenuModelLayer)));
    return camera;
}

// A camera on the screen, whose views the location's sky dome (down to 10 degrees below the horizon)
// and its sea fill: the sky box under them would never show, and their colour needs no clear.
eng::Camera* ScreenCameraOn(eng::GameObject* obj, float fieldOfView) {
    // Only the depth is cleared, so a view made here must have each of its pixels covered by
    // something drawn. A camera that can look past the dome and the sea should start from CameraOn
    // instead.
    eng::Camera* camera = CameraOn(obj, fieldOfView);
    camera->SetClearFlags(eng::CameraClearFlags::Depth);
    return camera;
}

// The sky box and the ambient colours go into the shared render settings and do not belong to the
// parent; only the sun hangs under it.
void WorldLook(eng::Scene& scene, eng::Transform* parent) {
    eng::RenderSettings::SetSkybox(eng::Material::Create("Skybox/Gradient"));
    eng::RenderSettings::SetAmbientSkyColor({0.45f, 0.55f, 0.68f, 1.0f});
    eng::RenderSettings::SetAmbientEquatorColor({0.4f, 0.42f, 0.44f, 1.0f});
    eng::RenderSettings::SetAmbientGroundColor({0.24f, 0.22f, 0.2f, 1.0f});
    eng::GameObject* sun = scene.CreateObject("Sun", parent);
    sun->GetTransform().SetEulerAngles({45.0f, -35.0f, 0.0f});
    auto* light = sun->AddComponent<eng::Light>();
    light->SetColor({1.0f, 0.96f, 0.88f, 1.0f});
    light->SetIntensity(0.95f);
}

// The game, challenge, tutorial and replay managers all sit on one object. The other managers do
// not exist yet at this point, so BuildMain fills in the game manager's links to them at its end.
GameManager* BuildGameManager(eng::Scene& scene, eng::Transform* parent, VZLAudioManager* audio) {
    eng::GameObject* game = scene.CreateObject("GameManager", parent);
    auto* manager = game->AddComponent<GameManager>();
    manager->pAudioManager = audio;
    auto* challenges = game->AddComponent<ChallengeManager>();
    challenges->pAudioManager = audio;
    challenges->pChallenges = challenge_table::Load();
    // Challenges are given as template names and not as built objects, so nothing of a challenge
    // is created here.
    challenges->pChallengePrefab_OnDemand = std::string(cOnDemandChallengeTemplate);
    challenges->pChallengePrefab_TimeTrial = std::string(cTimeTrialChallengeTemplate);
    challenges->pChallengePrefab_Dblitz = std::string(cDownwindBlitzChallengeTemplate);
    challenges->pChallengePrefab_CompZone = std::string(cCompZoneChallengeTemplate);
    // The kite school's lessons by TutorialType, entry 0 (None) a placeholder; only the lessons built
    // are listed, so the profile hands on the unlocks of those missing.
    auto* tutorials = game->AddComponent<TutorialManager>();
    tutorials->pAudioManager = audio;
    // A lesson's place in this list is its number: KiteControl is 1 and Grabs is 9. A lesson put
    // in the middle would shift all those after it, so the order has to follow the enum.
    tutorials->pTutorials = {
        "",
        "Tutorials/KiteControl",
        "Tutorials/BodyDragging",
        "Tutorials/BoardStarts",
        "Tutorials/BoardControl",
        "Tutorials/ChangeDirection",
        "Tutorials/CarvingTurns",
        "Tutorials/FirstJumps",
        "Tutorials/AdvancedJumping",
        "Tutorials/Grabs",
    };
    game->AddComponent<ReplayManager>();
    return manager;
}

TerrainManager* BuildTerrain(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* terrainObj = scene.CreateObject("TerrainManager", parent);
    auto* terrain = terrainObj->AddComponent<TerrainManager>();
    terrain->pLocations = AuthoredLocations();
    return terrain;
}

// The rider is handed on as the follow camera's target and the kite camera's near point. The
// tuning is handed on because its air trick descriptions decide which grabs the trick panel may
// offer.
struct KiteSurferParts {
    KiteSurfManager* kite;
    eng::GameObject* rider;
    RiderTuning tuning;
};

KiteSurferParts BuildKiteSurfer(eng::Scene& scene, eng::Transform* parent) {
    // The layers are set up before any part of the rider or kite is made. Without a current
    // physics world this step is skipped and the rest is still built.
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::Current()) PhysicsLayers::Configure(*world);
    eng::GameObject* kiteSurfer = scene.CreateObject("KiteSurfManager", parent);
    kiteSurfer->AddComponent<ScoreKeeper>();
    auto* kite = kiteSurfer->AddComponent<KiteSurfManager>();
    const RiderTuning tuning = RiderTuning::Load();
    eng::GameObject* rider = BuildRider(scene, &kiteSurfer->GetTransform(), tuning);
    kite->pCharacterManager = rider->GetComponent<CharacterManager>();
    // The rig and the effects are made from templates by name and used at once, so both templates
    // must be registered before the main scene is built.
    eng::GameObject* kiteRig = eng::Templates::Instantiate(scene, cKiteRigPath, &kiteSurfer->GetTransform());
    kite->pKiteManager = kiteRig->GetComponent<KiteManager>();
    eng::GameObject* effects =
        eng::Templates::Instantiate(scene, cBoardEffectsTemplate, &kiteSurfer->GetTransform());
    kite->pBoardEffectsManager = effects->GetComponent<BoardEffectsManager>();
    // Without a child named BoardRoot no locator is made and the spray manager keeps the one it
    // has. The locator is a child of the board, so it follows the board's moves and turns.
    if (eng::Transform* board = rider->GetTransform().Find("BoardRoot")) {
        // The spray leaves the board's tail.
        eng::GameObject* locator = scene.CreateObject("SprayLocator", board);
        locator->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.6f});
        kite->pBoardEffectsManager->pBoardSprayManager->pParticleLocator = locator;
    }
    kite->pKiteAreaMarkerPrefab = cKiteAreaMarkerTemplate;
    // This copies the two manager links set above, so it has to come after the rider and the kite
    // rig are built.
    auto* sight = kiteSurfer->AddComponent<RideSight>();
    sight->pKiteManager = kite->pKiteManager;
    sight->pCharacterManager = kite->pCharacterManager;
    // Rider and kite show only while a session is loaded.
    rider->SetActive(false);
    // Only the rider and the rig are switched off. The object with the manager, score keeper and
    // ride sight stays active, and so does the effects object beside them.
    kiteRig->SetActive(false);
    return {kite, rider, tuning};
}

struct ControlsParts {
    BoardController* board;
    GameControlsManager* controls;
    TouchBarController* thumbBar;
};

// Makes the parts of the controls that need no interface. The edging controls, trick panel and key
// hint follow in BuildRideControls, once the in-game layer exists. The thumb bar is built under
// the scene's parent, not under the controls object, and its two halves go separate ways: the bar
// to the bar controller, its camera to the controls manager.
ControlsParts BuildControls(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* controlsObj = scene.CreateObject("GameControlsManager", parent);
    controlsObj->AddComponent<InputManager>();
    auto* barController = controlsObj->AddComponent<BarController>();
    auto* board = controlsObj->AddComponent<BoardController>();
    auto* controls = controlsObj->AddComponent<GameControlsManager>();
    const ThumbBarParts thumbBar = BuildThumbBar(scene, parent);
    barController->pTouchBar = thumbBar.bar;
    controls->pTouchBarCamera = thumbBar.camera;
    controls->pFrontEndTouchBar_ModelPath = cBarModelPath;  // the bar the menus' layout editor shows
    return {board, controls, thumbBar.bar};
}

eng::GameObject* BuildMenuCamera(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* menuCameraObj = scene.CreateObject("Menu Camera", parent);
    menuCameraObj->SetTag("MainCamera");
    menuCameraObj->GetTransform().SetPosition({0.0f, 14.0f, -60.0f});
    // LookAt works from the current place, so the position has to be set first. The view drops 10
    // units over a distance of 180, about 3 degrees below level.
    menuCameraObj->GetTransform().LookAt({0.0f, 4.0f, 120.0f});
    ScreenCameraOn(menuCameraObj, 50.0f);
    return menuCameraObj;
}

// Carries the same MainCamera tag as the menu camera but ends switched off, so after the build the
// menu camera is the active one of the two.
FollowCam* BuildFollowCamera(eng::Scene& scene, eng::Transform* parent, eng::GameObject* rider) {
    eng::GameObject* followObj = scene.CreateObject("Follow Camera", parent);
    followObj->SetTag("MainCamera");
    ScreenCameraOn(followObj, FollowCam::cFieldOfView);
    auto* follow = followObj->AddComponent<FollowCam>();
    follow->pTarget = rider;
    // Level: the band from below the sea to above the kite fills the view's height exactly.
    follow->pCameraTilt = 0.0f;
    // The trainer kite's lesson stands on the beach with short lines: a little more sky, less sea.
    follow->pAboveKiteMarginBeach = 3.0f;
    follow->pBelowSeaMarginBeach = 1.0f;
    follow->pSideKiteMarginBeach = 4.0f;
    // The lessons with a clock show its digits round the window's edge: room above the kite, and
    // beside the window for the 9 and the 3 whole, an upright screen's width deciding.
    follow->pAboveKiteMarginClock = 5.0f;
    follow->pBelowSeaMarginClock = 2.0f;
    follow->pSideKiteMarginClock = 7.0f;
    followObj->SetActive(false);
    return follow;
}

// The picture travels with the camera because the panel that shows it is built later, with the
// in-game interface.
struct KiteCamParts {
    KiteCam* cam;
    std::shared_ptr<eng::RenderTexture> picture;
};

KiteCamParts BuildKiteCamera(eng::Scene& scene, eng::Transform* parent, eng::GameObject* rider,
                             KiteSurfManager* kite) {
    eng::GameObject* kiteCamObj = scene.CreateObject("Kite Camera", parent);
    // This uses CameraOn and not ScreenCameraOn, so the clear flags are left as the engine sets
    // them and are not cut down to depth only.
    eng::Camera* kiteCamera = CameraOn(kiteCamObj, 60.0f);
    // The picture goes to a texture that the action-camera panel shows, at the panel's own size.
    auto kiteCamPicture =
        std::make_shared<eng::RenderTexture>(cKiteCamPictureWidth, cKiteCamPictureHeight, 16);
    kiteCamPicture->SetName("KiteCamPicture");
    kiteCamera->SetTargetTexture(kiteCamPicture);
    kiteCamera->SetDepth(-1.0f);  // before the follow camera, so the panel shows this frame's picture
    auto* kiteCam = kiteCamObj->AddComponent<KiteCam>();
    // Filmed from up the lines: the rider's chest near, a point on the lines toward the kite far. The
    // lines root carries the kite's place in the window whichever kite is loaded.
    kiteCam->pNearPoint = rider;
    kiteCam->pNearPointAdjustment = {0.0f, 0.8f, 0.0f};
    // The point lies 10 units along the lines root's own y axis and moves and turns with it. The
    // kite manager and its lines root must already be there, so this runs after BuildKiteSurfer.
    eng::GameObject* far =
        scene.CreateObject("KiteCam Far Point", &kite->pKiteManager->pLinesRoot->GetTransform());
    far->GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
    kiteCam->pFarPoint = far;
    kiteCam->pFarPointAdjustment = {0.0f, 1.0f, 0.0f};  // a little above the lines: more sky, less rider
    kiteCamObj->SetActive(false);
    return {kiteCam, kiteCamPicture};
}

// Without an action-camera panel nothing is linked: no image is made and the camera gets no panel.
// Otherwise both directions are set, the picture into the panel and the panel into the camera.
void ShowKiteCamPicture(eng::Scene& scene, UIManager_InGame* inGame, const KiteCamParts& kiteCam) {
    if (!inGame->pKiteCamPanel) return;
    eng::Image* picture = uibuild::Image(scene, "KiteCamPicture",
                                         eng::RectTransform::Of(inGame->pKiteCamPanel->GetGameObject()),
                                         uibuild::Fill(), uibuild::cWhite);
    // The image gets a plain pointer and takes no share in owning the texture, so the texture has
    // to live as long as the image shows it.
    picture->SetTexture(kiteCam.picture.get());
    kiteCam.cam->pPicturePanel = eng::RectTransform::Of(inGame->pKiteCamPanel->GetGameObject());
}

// The ride's on-screen controls live on the in-game interface's controls layer.
void BuildRideControls(eng::Scene& scene, UIManager_InGame* inGame, const ControlsParts& parts,
                       const RiderTuning& tuning) {
    // Needs both the finished in-game interface and the parts from BuildControls, because it hangs
    // the new controls on the interface's layer and hands them to the board controller and the
    // controls manager.
    eng::RectTransform* controlsLayer = inGame->pGameControlsLayer.Get();
    GameControlsManager* controls = parts.controls;
    inGame->pGameControls = controls;
    parts.board->pBoardEdgingSlider = BuildBoardEdgingSlider(scene, controlsLayer);
    parts.board->pBoardEdgingButtons = BuildBoardEdgingButtons(scene, controlsLayer);
    // The lists are checked against the air tricks of the same tuning the rider was built with, so
    // a grab read from content is offered only if one of this rider's tricks allows it.
    controls->pTrickSelectionPanel = BuildTrickSelection(
        scene, controlsLayer, TrickSelectorLists::Load(tuning.jump.pAirTrickDescriptions));
    // The warning is told to stay above the trick panel, so this must come after the panel is
    // made.
    if (inGame->pBoundaryWarning)
        inGame->pBoundaryWarning->pKeepAbove =
            eng::RectTransform::Of(controls->pTrickSelectionPanel->GetGameObject());
    // The links run both ways here: the controls manager takes the reach of the speed box, read
    // once at this point, and the board display gets the thumb bar.
    if (inGame->pBoardOSD) {
        controls->pUprightSpeedBoxReach = inGame->pBoardOSD->UprightSpeedBoxReach();
        inGame->pBoardOSD->pThumbBar = parts.thumbBar;
    }
    controls->pAccelerometerDisplayPrefab = cAccelerometerDisplayTemplate;
    controls->pAccelerometerDisplayUILocators = BuildAccelerometerDisplayLocators(scene, controlsLayer);
    controls->pRideKeyHint = BuildRideKeyHint(scene, controlsLayer);
    controls->pRideKeyHint->pControls = controls;
}

// Builds the whole game under one root and returns that root. Each stage takes what earlier ones
// made, so moving a call up usually means that a pointer it needs is not there yet.
eng::GameObject* BuildMain(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Main", parent);
    eng::Transform* t = &root->GetTransform();
    // Audio comes first because the game, kite, rider and interface managers are all handed this
    // pointer below.
    VZLAudioManager* audio = process_services::Create(scene);
    WorldLook(scene, t);

    GameManager* manager = BuildGameManager(scene, t, audio);
    TerrainManager* terrain = BuildTerrain(scene, t);
    const KiteSurferParts surfer = BuildKiteSurfer(scene, t);
    KiteSurfManager* kite = surfer.kite;
    kite->pAudioManager = audio;
    if (CharacterManager* rider = kite->pCharacterManager.Get()) rider->pAudioManager = audio;
    const ControlsParts controlsParts = BuildControls(scene, t);
    GameControlsManager* controls = controlsParts.controls;
    eng::GameObject* menuCameraObj = BuildMenuCamera(scene, t);
    FollowCam* follow = BuildFollowCamera(scene, t, surfer.rider);
    const KiteCamParts kiteCam = BuildKiteCamera(scene, t, surfer.rider, kite);

    eng::Ref<GameManager> gm(manager);
    // Turns a handler of the game manager into a callback without arguments. The callback keeps
    // its own copy of the reference and tests it at each call, so a button pressed when the
    // reference is empty does nothing.
    auto call = [gm](void (GameManager::*handler)()) {
        return [gm, handler] {
            if (gm) (gm.Get()->*handler)();
        };
    };
    // The handlers are matched to the bindings by position and all have the same type, so two in
    // the wrong order would still compile and only show as buttons doing each other's work.
    InGameBindings bindings{call(&GameManager::InGameMenusRequested),
                            call(&GameManager::ResumeGameRequested),
                            call(&GameManager::RestartGameRequested),
                            call(&GameManager::ReplayRequested_InGame),
                            call(&GameManager::EndGameRequested),
                            call(&GameManager::EjectReplayRequested),
                            call(&GameManager::PlayPauseReloadButtonPressed)};
    UIManager_InGame* inGame = BuildInGameInterface(scene, t, bindings);
    UIManager_OutGame* outGame =
        BuildOutGameInterface(scene, t, call(&GameManager::HandleLoadingScreenPlayRequest));
    inGame->pAudioManager = audio;
    outGame->pAudioManager = audio;
    kite->pUiManager = inGame;
    ShowKiteCamPicture(scene, inGame, kiteCam);
    BuildRideControls(scene, inGame, controlsParts, surfer.tuning);

    // The game manager gets its links last, when the managers, cameras and both interfaces exist.
    // A new manager it should drive needs its line here as well as its build step above.
    manager->pControlsManager = controls;
    manager->pKiteSurfManager = kite;
    manager->pFollowCam = follow;
    manager->pTerrainManager = terrain;
    manager->pKiteCam = kiteCam.cam;
    manager->pUiCamera3D = menuCameraObj;
    manager->pUIManager_OutGame = outGame;
    manager->pUIManager_InGame = inGame;
    // The flag is read once, while the scene is built, so changing it later does not add or remove
    // the panel. The condition passed in is a function that looks at the state anew at each call:
    // it holds only with a game manager and a profile, in free ride and while the game state is
    // InGame.
    if (DebugPanel_Host::sAttachOverFreeRide) {
        DebugPanel_Host::Build(scene, t, kite->pCharacterManager.Get(), kite->pKiteManager.Get(), [gm] {
            Pallix* profile = Pallix::instance();
            return gm && profile && profile->GameSettings()->GameMode() == GameMode::Freeride &&
                   gm->CurrentGameState() == GameState::InGame;
        });
    }
    return root;
}
}  // namespace

// Only ties the two scene names to their builders; nothing is built here. It has to run before
// either scene is asked for by name.
void RegisterCoreTemplates() {
    eng::Templates::Register(cSplashScene, BuildSplash);
    eng::Templates::Register(cMainScene, BuildMain);
}
