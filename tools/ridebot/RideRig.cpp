/*
 * Builds a small riding scene in code, hands it to the session coordinator and advances it in
 * fixed steps while counting what happens. The constructor makes the sea, rider and kite, wires
 * them into the coordinator, starts the session and only then subscribes to the events. After that
 * a caller such as the scripted rider reads the state, fills a control record and passes it to a
 * step. The kite data and the ride clock are refreshed in the same call, so readers between steps
 * see one consistent moment.
 */
#include "tools/ridebot/RideRig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Character/RiderTemplates.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/Kite/KiteTemplates.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/Shared/Constants.h"
#include "game/Shared/PhysicsLayers.h"
#include "game/Terrain/KickerManager.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Types/GameParameters.h"
#include "game/Types/JumpData.h"

namespace ridebot {

namespace {
// Centred on the origin, the slab reaches 1500 m each way; past that there is no sea collider.
constexpr float cSeaSize = 3000.0f;  // m across, as the locations' sea
constexpr float cSeaSlab = 2.0f;     // m deep, its top the water line
}  // namespace

RideRig::RideRig(const RideOptions& options) : mOptions(options) {
    PhysicsLayers::Configure(mWorld);
    std::shared_ptr<const RiderTuning> tuning = options.tuning;
    if (!tuning) tuning = std::make_shared<RiderTuning>(RiderTuning::Load());

    // The flat sea of a loaded location, with the surface that stops a dropped kite.
    eng::GameObject* terrain = mScene.CreateObject("Terrain");
    mTerrain = terrain->AddComponent<TerrainManager>();
    eng::GameObject* location = mScene.CreateObject("Location", &terrain->GetTransform());
    auto* locationManager = location->AddComponent<LocationManager>();
    eng::GameObject* water = mScene.CreateObject("Water", &location->GetTransform());
    locationManager->pKickerManagers.emplace_back(water->AddComponent<KickerManager>());
    mTerrain->SetLocationManager(locationManager);
    eng::GameObject* sea = mScene.CreateObject("SeaSurface", &location->GetTransform());
    sea->SetLayer(PhysicsLayers::Water);
    // The box is centred on its object, so it is sunk by half its depth: with a 2 m slab the
    // centre lies 1 m below WATER_POS_Y and the top face exactly on it.
    sea->GetTransform().SetLocalPosition({0.0f, Constants::WATER_POS_Y - cSeaSlab / 2.0f, 0.0f});
    sea->AddComponent<eng::BoxCollider>()->SetSize({cSeaSize, cSeaSlab, cSeaSize});

    // Registration has to come before the kite rig is instantiated from its path below.
    RegisterKiteTemplates();
    RegisterEquipmentModels();
    eng::GameObject* coordinator = mScene.CreateObject("KiteSurfManager");
    coordinator->AddComponent<ScoreKeeper>();
    mCoordinator = coordinator->AddComponent<KiteSurfManager>();
    eng::GameObject* rider = BuildRider(mScene, &coordinator->GetTransform(), *tuning);
    mRiderManager = rider->GetComponent<CharacterManager>();
    mRider = rider->GetComponent<CharacterPhysics>();
    eng::GameObject* rig = eng::Templates::Instantiate(mScene, cKiteRigPath, &coordinator->GetTransform());
    mKite = rig->GetComponent<KiteManager>();
    mKite->NumberKites();
    mCoordinator->pCharacterManager = mRiderManager;
    mCoordinator->pKiteManager = mKite;
    mCoordinator->pBoardEffectsManager = mScene.CreateObject("BoardEffects", &coordinator->GetTransform())
                                             ->AddComponent<BoardEffectsManager>();

    GameParameters settings;
    settings.SetGameMode(GameMode::Freeride);
    settings.SetKiteID(options.kiteID);
    settings.SetBoardID(options.boardID);
    settings.SetWindSpeed(options.windSpeed);
    settings.SetBoardInUse(true);
    settings.SetBoardCanCarve(true);
    RidingConditions conditions;
    // The same wind option goes into both the settings and the conditions; change them together or
    // the session gets two different winds.
    conditions.windSpeed = options.windSpeed;
    conditions.normalisedXP = options.normalisedXP;
    conditions.normalisedXPWhenJumpsUnlocked = options.normalisedXPWhenJumpsUnlocked;
    mCoordinator->Initialise(options.start, settings, options.boardCanSwitchToeside, conditions);
    mCoordinator->InitialiseBoundaries(nullptr);
    // The address is kept once and read through KiteState(). Later GetKiteData calls drop their
    // result and are made only to refresh this data.
    mKiteData = &mKite->GetKiteData(cStep);
    // Subscribing last keeps events raised during setup out of the counts.
    Listen(true);
}

RideRig::~RideRig() {
    // Unsubscribed before the cleanup, so nothing it raises is counted and no event keeps a
    // handler to a destroyed rig.
    Listen(false);
    mCoordinator->Cleanup();
}

// One list serves both adding and removing, so a hook added here is also undone by the destructor.
// The events belong to the classes, not to this rig's objects: each rig alive at the time hears
// them.
void RideRig::Listen(bool on) {
    auto hook = [on](auto& event, auto* self, auto handler) {
        if (on)
            event.Add(self, handler);
        else
            event.Remove(self, handler);
    };
    hook(KiteSurfManager::LoadingForJump, this, &RideRig::OnLoad);
    hook(KiteSurfManager::LoadingForJumpCancelled, this, &RideRig::OnCancelled);
    hook(KiteSurfManager::JumpLandedInWipeout, this, &RideRig::OnWipeout);
    hook(KiteSurfManager::KitesurfManagerReset, this, &RideRig::OnReset);
    hook(CharacterManager::AirTimeStarted, this, &RideRig::OnAirTime);
    hook(CharacterManager::AirTimeEndedInSuccess, this, &RideRig::OnLanded);
    hook(CharacterManager::WipeoutEnded, this, &RideRig::OnWipeoutEnded);
    hook(CharacterManager::RequestInWaterReset, this, &RideRig::OnInWaterReset);
    hook(CharacterManager::RequestEndToInWaterReset, this, &RideRig::OnInWaterResetEnded);
}

// The event may come again while the load is held; those calls find the state already Load and are
// skipped, so one held load counts once.
void RideRig::OnLoad(float /*popScore*/, bool /*withinBoundary*/) {
    const bool starting = Action() != ActionState::Load;  // heard in the old state on entering
    if (starting) ++mCounts.loads;
}

// Only a clean landing writes the height and air time, so after a wipeout they still describe the
// last successful jump.
void RideRig::OnLanded(float maxHeight, float airTime) {
    ++mCounts.jumpsLanded;
    mCounts.lastMaxHeight = maxHeight;
    mCounts.lastAirTime = airTime;
}

// The position must be set before the managers reset. The kite data is read again at once, so
// KiteState() is current before the next step; the clock and the counts run on.
void RideRig::Reset(eng::Vector3 position) {
    mCoordinator->SetTutorialCharacterResetPosition(position);
    mCoordinator->ResetManagers();
    mKite->GetKiteData(cStep);
}

const KiteSettings& RideRig::KiteRecord() const {
    return mKite->KiteRecord(mKite->ValidKiteID(mOptions.kiteID));
}

// Asked of the coordinator each time, not cached: RideBot::Update requests a load and checks this
// straight afterwards to learn whether it was accepted.
ActionState RideRig::Action() const {
    return mCoordinator->CurrentActionState();
}

eng::Vector3 RideRig::RiderVelocity() const {
    return mRiderManager->Velocity();
}

eng::Vector3 RideRig::KiteNose() const {
    return mKite->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
}

void RideRig::Step(GameControlsData& controls) {
    StepModels(controls);
    mWorld.Step(cStep);
}

void RideRig::StepModels(GameControlsData& controls) {
    // Advanced first, so the first step runs at 0.02 s rather than 0, and 50 steps make one
    // second.
    mGameTime += cStep;
    // The frame's move of the kite rig to the harness, then the physics step.
    mCoordinator->UpdateKiteSurfer(controls);
    mCoordinator->FixedUpdateKiteSurfer(mGameTime, controls, mTerrain);
    mKite->GetKiteData(cStep);
}

}  // namespace ridebot
