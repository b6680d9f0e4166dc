#include "game/KiteSurf/Character/RiderTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/BodyDragPhysics.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/JumpPhysics.h"
#include "game/KiteSurf/Character/LandingPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/KiteSurf/Character/StandingPhysics.h"
#include "game/Shared/Constants.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/Shared/PhysicsLayers.h"

namespace {
// 1 kg so the jump's authored forces read as accelerations; a trigger box around a standing rider.
constexpr float cRiderMassKg = 1.0f;
const eng::Vector3 cRiderBoxSize{0.6f, 1.8f, 0.6f};    // m
const eng::Vector3 cRiderBoxCentre{0.0f, 0.9f, 0.0f};  // m
// The twin-tip's trigger (1.4 x 0.42 m) a little deeper than the board, so a beach is felt before the fins.
const eng::Vector3 cBoardTriggerSize{1.4f, 0.3f, 0.42f};  // m

}  // namespace

eng::GameObject* BuildRider(eng::Scene& scene, eng::Transform* parent, const RiderTuning& tuning) {
    eng::GameObject* rider = scene.CreateObject("Rider", parent);
    rider->SetTag(Constants::TAG_RIDER);
    rider->SetLayer(PhysicsLayers::Rider);
    auto* body = rider->AddComponent<eng::Rigidbody>();
    body->SetMass(cRiderMassKg);
    body->SetKinematic(true);
    auto* box = rider->AddComponent<eng::BoxCollider>();
    box->SetSize(cRiderBoxSize);
    box->SetCenter(cRiderBoxCentre);
    box->SetTrigger(true);
    tuning.ApplyTo(*rider->AddComponent<OnBoardPhysics>());
    tuning.ApplyTo(*rider->AddComponent<JumpPhysics>());
    rider->AddComponent<StandingPhysics>();
    tuning.ApplyTo(*rider->AddComponent<BodyDragPhysics>());
    tuning.ApplyTo(*rider->AddComponent<LandingPhysics>());
    rider->AddComponent<CharacterPhysics>();
    auto* manager = rider->AddComponent<CharacterManager>();
    manager->pBoards = LoadBoards();
    manager->pCharacters = LoadRiders();
    manager->pHarnesses = LoadHarnesses();

    eng::GameObject* board = scene.CreateObject("BoardRoot", &rider->GetTransform());
    board->SetTag(Constants::TAG_BOARD);
    board->SetLayer(PhysicsLayers::Board);
    auto* trigger = board->AddComponent<eng::BoxCollider>();
    trigger->SetSize(cBoardTriggerSize);
    trigger->SetTrigger(true);
    // Placed by the rider's animation, never moved by physics: the body only sleeps and pauses.
    board->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    board->AddComponent<BoardManager>()->pBoards = manager->pBoards;
    // The held bar, posed at the rider model's bar locator.
    rider->GetScene().CreateObject("Bar", &rider->GetTransform())->AddComponent<CharacterControlBarManager>();
    return rider;
}
