#include "tools/ridebot/RideRig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Character/BodyDragPhysics.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/JumpPhysics.h"
#include "game/KiteSurf/Character/LandingPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Character/StandingPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/Kite/KiteSizeScalars.h"
#include "game/KiteSurf/Kite/KiteTemplates.h"
#include "game/Terrain/KickerManager.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Types/JumpData.h"
#include "game/UI/EquipmentLoader.h"

namespace ridebot {

namespace {

// The rider's body: 1 kg so the jump's authored forces read as accelerations, a trigger box around
// a standing rider.
constexpr float cRiderMassKg = 1.0f;
const eng::Vector3 cRiderBoxSize{0.6f, 1.8f, 0.6f};    // m
const eng::Vector3 cRiderBoxCentre{0.0f, 0.9f, 0.0f};  // m

}  // namespace

RideRig::RideRig(const RideOptions& options) : mOptions(options) {
    std::shared_ptr<const RiderTuning> tuning = options.tuning;
    if (!tuning) tuning = std::make_shared<RiderTuning>(RiderTuning::Load());

    // The flat sea of a loaded location.
    eng::GameObject* terrain = mScene.CreateObject("Terrain");
    mTerrain = terrain->AddComponent<TerrainManager>();
    eng::GameObject* location = mScene.CreateObject("Location", &terrain->GetTransform());
    auto* locationManager = location->AddComponent<LocationManager>();
    eng::GameObject* water = mScene.CreateObject("Water", &location->GetTransform());
    locationManager->pKickerManagers.emplace_back(water->AddComponent<KickerManager>());
    mTerrain->SetLocationManager(locationManager);

    eng::GameObject* rider = mScene.CreateObject("Rider");
    auto* body = rider->AddComponent<eng::Rigidbody>();
    body->SetMass(cRiderMassKg);
    body->SetKinematic(true);
    auto* box = rider->AddComponent<eng::BoxCollider>();
    box->SetSize(cRiderBoxSize);
    box->SetCenter(cRiderBoxCentre);
    box->SetTrigger(true);
    tuning->ApplyTo(*rider->AddComponent<OnBoardPhysics>());
    tuning->ApplyTo(*rider->AddComponent<JumpPhysics>());
    rider->AddComponent<StandingPhysics>();
    tuning->ApplyTo(*rider->AddComponent<BodyDragPhysics>());
    tuning->ApplyTo(*rider->AddComponent<LandingPhysics>());
    mRider = rider->AddComponent<CharacterPhysics>();

    RegisterKiteTemplates();
    eng::GameObject* rig = mScene.CreateObject("KiteRig");
    mKite = rig->AddComponent<KiteManager>();
    mKite->pLinesRoot = mScene.CreateObject("LinesRoot", &rig->GetTransform());
    mKite->pKites = LoadKites();
    mKite->pKiteSizeScalars = LoadKiteSizeScalars(cKiteSizeScalarsPath);
    mKite->NumberKites();
    mKite->Initialise(options.kiteID, options.windSpeed);
    mKiteData = &mKite->GetKiteData(cStep);

    mBoard = CharacterPhysics::SessionBoardSettings(LoadBoards(), options.boardID);
    RidingConditions conditions;
    conditions.windSpeed = options.windSpeed;
    conditions.normalisedXP = options.normalisedXP;
    conditions.normalisedXPWhenJumpsUnlocked = options.normalisedXPWhenJumpsUnlocked;
    mRider->Initialise(&KiteRecord(), &mBoard, options.boardCanSwitchToeside, options.boardCanTurnUpwind,
                       conditions);
    mDriver = std::make_unique<RideDriver>(*mRider);

    Reset(options.start);
}

RideRig::~RideRig() = default;

void RideRig::Reset(eng::Vector3 position) {
    mDriver->Reset(position, mOptions.standing, mOptions.bodyDragging);
    mKite->UpdateKitePositionFromAbsolute(mRider->GetTransform().Position());
    mKite->Reset();
    mKite->GetKiteData(cStep);
}

const KiteSettings& RideRig::KiteRecord() const {
    return mKite->KiteRecord(mKite->ValidKiteID(mOptions.kiteID));
}

eng::Vector3 RideRig::RiderVelocity() const {
    const JumpData* jump = mRider->GetJumpData();
    if (mDriver->State() == CharacterState::InAir && jump != nullptr) return jump->Velocity();
    return mRider->Velocity();
}

eng::Vector3 RideRig::KiteNose() const {
    return mKite->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
}

void RideRig::Step(const GameControlsData& controls) {
    StepModels(controls);
    mWorld.Step(cStep);
}

void RideRig::StepModels(const GameControlsData& controls) {
    mGameTime += cStep;
    if (!mKite->CollidingWithWater())
        mKite->UpdateKitePositionFromAbsolute(mRider->GetTransform().Position());
    mKite->FixedUpdateKiteDynamics(mGameTime, controls, mDriver->State(), mRider->GetJumpData(),
                                   RiderVelocity(), mRider->NormalisedSpeed(), cStep);
    const KiteData& kite = mKite->GetKiteData(cStep);
    mDriver->Step(mGameTime, mTerrain, controls, kite);
}

}  // namespace ridebot
