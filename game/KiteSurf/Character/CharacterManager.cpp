/*
 * Runs the rider through a session: loads the model, keeps the rider's state and its timer, and
 * passes calls on to the physics on this object and the animation manager on the model. A fixed
 * step turns the coordinator's action into a state, runs the physics with it, poses the animation,
 * then acts on the physics' request and raises events. A replay skips that path and writes
 * recorded values straight into the transform, state and animation. Initialise must come before
 * stepping, and Cleanup before another model can be loaded. Physics and model may each be absent,
 * and callers then get neutral values.
 */
#include "game/KiteSurf/Character/CharacterManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/SessionStats.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/AnimData_Replay.h"
#include "game/Types/CharacterData_Replay.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameParameters.h"
#include "game/Types/InputData_Replay.h"
#include "game/Types/JumpData.h"
#include "game/Types/KiteData.h"
#include "game/Types/KiteData_Replay.h"

using eng::Quaternion;
using eng::Vector3;

namespace {

// Records can carry NaN or infinity, and one such value written to a transform or blend would
// spread into whatever is computed from it.
bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vector3 v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}

// A recorded rotation the transform can take: finite and not the zero quaternion.
Quaternion PlayableRotation(Quaternion q) {
    // The squared length is enough for the test and saves a root: 1e-12 squared is a length of one
    // millionth. A quaternion of (0, 0, 0, 2) gives 4, passes, and is normalised to (0, 0, 0, 1),
    // while all zeros would divide by zero.
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!Finite(n) || !(n > 1e-12f)) {
        eng::log::Error("rider", "Recorded rider rotation is not a rotation - using no rotation");
        return Quaternion::Identity();
    }
    return q.Normalized();
}

// A recorded state is a bare number until checked. The test relies on None being the lowest
// enumerator and ResettingOnBeach the highest, so a state added outside that range would be played
// as OnBoard.
CharacterState PlayableState(CharacterState s) {
    const auto v = static_cast<int>(s);
    if (v >= static_cast<int>(CharacterState::None) &&
        v <= static_cast<int>(CharacterState::ResettingOnBeach))
        return s;
    eng::log::Error("rider", "Recorded rider state out of range - using OnBoard");
    return CharacterState::OnBoard;
}

// The same range check for trick sets, with None and Grab as the ends. The fallback offers
// nothing, so a bad record cannot open a trick choice.
TrickSelectionType PlayableTricks(TrickSelectionType t) {
    const auto v = static_cast<int>(t);
    if (v >= static_cast<int>(TrickSelectionType::None) && v <= static_cast<int>(TrickSelectionType::Grab))
        return t;
    eng::log::Error("rider", "Recorded trick set out of range - using None");
    return TrickSelectionType::None;
}

// Silent, unlike the checks above: a non-finite number plays as zero and nothing is logged.
float PlayableFloat(float v) {
    return Finite(v) ? v : 0.0f;
}

}  // namespace

void CharacterManager::OnCreate() {
    mCharacterRigidbody = GetGameObject().GetComponent<eng::Rigidbody>();
    // Kept from creation because pausing makes the body kinematic; Reset goes back to this value
    // whatever the pause did.
    mRigidbodyIsKinematicOnStart = mCharacterRigidbody ? mCharacterRigidbody->IsKinematic() : false;
}

// Sets the rider up for one session. The model comes first because the animation manager, which
// takes the bar and board, is found on it. If the model fails to load, the rest still runs and the
// physics works without animation.
void CharacterManager::Initialise(const KiteSettings& kiteSettings, const std::string& barFilepath,
                                  int boardID, int characterID, int /*harnessID*/, bool boardCanSwitchToeside,
                                  bool boardCanTurnUpwind, Vector3 riderStartPosition,
                                  const RidingConditions* conditions) {
    LoadRiderModel(characterID);
    if (CharacterAnimationManager* anim = mAnimManager.Get()) anim->Initialise(barFilepath, boardID);
    GetTransform().SetPosition(riderStartPosition);
    eng::Transform* board = GetTransform().Find("BoardRoot");
    // Without a child of this name the board getters fall back to the rider's own transform.
    mBoardRoot = board ? &board->GetGameObject() : nullptr;
    // The physics is handed pointers to the members, not to the argument, so both settings must be
    // filled before its Initialise and stay in place while it uses them.
    mKiteSettings = kiteSettings;
    // The chosen board's record, never the board object's history.
    mBoardSettings = CharacterPhysics::SessionBoardSettings(pBoards, boardID);
    mCharacterPhysics = GetGameObject().GetComponent<CharacterPhysics>();
    if (CharacterPhysics* physics = mCharacterPhysics.Get()) {
        // A null pointer means the caller has no conditions of its own, and the profile's are
        // used.
        const RidingConditions c = conditions ? *conditions : RidingConditions::FromProfile();
        physics->Initialise(&mKiteSettings, &mBoardSettings, boardCanSwitchToeside, boardCanTurnUpwind, c);
    } else {
        eng::log::Error("rider", "Rider has no physics");
    }
    // Both are cleared without raising the event, so the first set offered that is not None counts
    // as a change and is announced.
    mCurrentTricksAvailable = mLastTricksAvailable = TrickSelectionType::None;
}

// Creates the model under this object and finds its animation manager. It refuses to load over an
// existing model, since replacing the reference would leave the old one in the scene with nothing
// here to destroy it.
void CharacterManager::LoadRiderModel(int characterID) {
    if (mModelRoot) {
        eng::log::Error(
            "rider",
            "A character is already loaded - probably it hasn't been destroyed after the last session");
        return;
    }
    const int id = EquipmentIndex(static_cast<int>(pCharacters.size()), characterID,
                                  "Character id out of range - using the first rider");
    // A negative index means there is no entry to use, and the rider stays without a model.
    if (id < 0) return;
    eng::GameObject* model = eng::Templates::Instantiate(
        GetGameObject().GetScene(), pCharacters[static_cast<size_t>(id)].ModelFilePath());
    if (!model) return;
    model->GetTransform().SetParent(&GetTransform(), false);
    // The model sits exactly on the rider's origin, so moving this transform moves the visible
    // rider with it.
    model->GetTransform().SetLocalPosition(Vector3::Zero());
    model->GetTransform().SetLocalRotation(Quaternion::Identity());
    mModelRoot = model;
    mAnimManager = model->GetComponent<CharacterAnimationManager>();
    if (!mAnimManager) eng::log::Error("rider", "Rider model has no animation");
}

// Undoes LoadRiderModel; a second call finds no model and does nothing.
void CharacterManager::Cleanup() {
    if (!mModelRoot) return;
    // The animation manager is a component of the model, so it has to clean up before the model is
    // destroyed.
    if (CharacterAnimationManager* anim = mAnimManager.Get()) anim->Cleanup();
    GetGameObject().GetScene().DestroyImmediate(mModelRoot.Get());
    // With the reference empty, LoadRiderModel accepts a model for the next session.
    mModelRoot.Reset();
    mAnimManager.Reset();
}

// The board is reached through the animation manager, so this is null while no rider model is
// loaded. The bar below works the same way.
BoardManager* CharacterManager::Board() const {
    const CharacterAnimationManager* anim = mAnimManager.Get();
    return anim ? anim->BoardObject() : nullptr;
}

CharacterControlBarManager* CharacterManager::Bar() const {
    const CharacterAnimationManager* anim = mAnimManager.Get();
    return anim ? anim->BarObject() : nullptr;
}

// Gives an empty path when there is no usable entry; the loading methods below turn that into a
// null texture instead of asking for a file with no name.
std::string CharacterManager::CharacterTexturePath(int characterID) const {
    const int id = EquipmentIndex(static_cast<int>(pCharacters.size()), characterID,
                                  "Character id out of range - using the first rider");
    return id < 0 ? std::string() : pCharacters[static_cast<size_t>(id)].TextureFilePath();
}

std::string CharacterManager::HarnessTexturePath(int harnessID) const {
    const int id = EquipmentIndex(static_cast<int>(pHarnesses.size()), harnessID,
                                  "Harness id out of range - using the first harness");
    return id < 0 ? std::string() : pHarnesses[static_cast<size_t>(id)].TextureFilePath();
}

// Looks the board up in the board manager's own list, not in the pBoards that Initialise reads the
// settings from, and so gives an empty path until a rider model is loaded.
std::string CharacterManager::BoardTexturePath(int boardID) const {
    const BoardManager* board = Board();
    if (!board) return {};
    const int id = EquipmentIndex(static_cast<int>(board->pBoards.size()), boardID,
                                  "Board id out of range - using the first board");
    return id < 0 ? std::string() : board->pBoards[static_cast<size_t>(id)].TextureFilePath();
}

std::shared_ptr<eng::Texture> CharacterManager::LoadCharacterTexture(int characterID) const {
    const std::string path = CharacterTexturePath(characterID);
    return path.empty() ? nullptr : eng::Resources::Load<eng::Texture>(path);
}

std::shared_ptr<eng::Texture> CharacterManager::LoadHarnessTexture(int harnessID) const {
    const std::string path = HarnessTexturePath(harnessID);
    return path.empty() ? nullptr : eng::Resources::Load<eng::Texture>(path);
}

std::shared_ptr<eng::Texture> CharacterManager::LoadBarTexture(const std::string& barTexturePath) const {
    const CharacterAnimationManager* anim = mAnimManager.Get();
    return anim ? anim->LoadBarTexture(barTexturePath) : nullptr;
}

std::shared_ptr<eng::Texture> CharacterManager::LoadBoardTexture(int boardID) const {
    const CharacterAnimationManager* anim = mAnimManager.Get();
    return anim ? anim->LoadBoardTexture(boardID) : nullptr;
}

// Puts one material on the renderers under the rider model, then passes it to the animation
// manager for what it handles itself.
void CharacterManager::ApplySharedMaterial(const std::shared_ptr<eng::Material>& material) {
    if (mModelRoot)
        for (eng::MeshRenderer* renderer : mModelRoot->GetComponentsInChildren<eng::MeshRenderer>(true))
            renderer->SetSharedMaterial(material);
    if (CharacterAnimationManager* anim = mAnimManager.Get()) anim->ApplySharedMaterial(material);
}

// Poses the bar from the current controls and kite position. It changes neither state nor timer;
// those belong to the fixed step.
void CharacterManager::UpdateCharacterDynamics(const GameControlsData& controls, Vector3 kitePosition) {
    if (CharacterAnimationManager* anim = mAnimManager.Get())
        anim->UpdateControlBar(mCharacterState, controls.BarAngle(), kitePosition, GetJumpData());
}

void CharacterManager::Replay_PauseUntilCalled() {
    if (CharacterAnimationManager* anim = mAnimManager.Get()) anim->PauseUntilCalled();
}

bool CharacterManager::RiderIsGrabbingBoard() const {
    const CharacterAnimationManager* anim = mAnimManager.Get();
    return anim && anim->RiderIsGrabbing();
}

// Puts the rider back at a start position. Clearing the pause flag here makes a later OnResumeGame
// do nothing, so velocities saved before the reset are not given back to the body.
void CharacterManager::Reset(Vector3 resetPosition, bool isStanding, bool isBodyDragging) {
    mCharacterPaused = false;
    if (eng::Rigidbody* body = mCharacterRigidbody.Get()) body->SetKinematic(mRigidbodyIsKinematicOnStart);
    if (CharacterPhysics* physics = mCharacterPhysics.Get())
        physics->Reset(resetPosition, isStanding, isBodyDragging);
    else
        GetTransform().SetPosition(resetPosition);
    // Standing wins when both flags are set. State and timer are written directly because
    // ChangeCharacterState returns early for an unchanged state, which would leave the old time
    // running after a reset from OnBoard to OnBoard.
    mCharacterState = isStanding       ? CharacterState::Standing
                      : isBodyDragging ? CharacterState::BodyDragging
                                       : CharacterState::OnBoard;
    mCharacterStateTimer = 0.0f;
    if (CharacterAnimationManager* anim = mAnimManager.Get()) anim->Reset();
    // No event: the controls reset the trick selector themselves behind the fade.
    mCurrentTricksAvailable = TrickSelectionType::None;
}

// The timer restarts only on a real change, so an action repeated step after step, such as Pop,
// does not keep setting it back to zero.
void CharacterManager::ChangeCharacterState(CharacterState state) {
    if (state == mCharacterState) return;
    mCharacterState = state;
    mCharacterStateTimer = 0.0f;
}

void CharacterManager::UpdateCharacterState(ActionState actionState) {
    // Time is added before any change of state, so a state entered below reaches the physics with
    // a timer of zero. With steps of 0.02 s it then sees 0, 0.02, 0.04 and so on.
    mCharacterStateTimer += eng::Time::FixedDeltaTime();
    CharacterPhysics* physics = mCharacterPhysics.Get();
    switch (actionState) {
        case ActionState::Load:
            // Load arrives for as long as the rider loads, but the physics must be told of the
            // start once, on entry.
            if (mCharacterState != CharacterState::Loading) {
                if (physics) physics->StartLoading();
                ChangeCharacterState(CharacterState::Loading);
            }
            break;
        case ActionState::Pop:
            ChangeCharacterState(CharacterState::Popping);
            break;
        case ActionState::Jump:
            ChangeCharacterState(CharacterState::InAir);
            break;
        case ActionState::Wipeout:
            ChangeCharacterState(CharacterState::Wipeout);
            break;
        case ActionState::CrashIntoTerrain:
            ChangeCharacterState(CharacterState::Crashing);
            break;
        case ActionState::BodyDragHitShore:
            ChangeCharacterState(CharacterState::BodyDraggingOnBeach);
            break;
        // A popping rider goes into the air here once the jump record says so. If it does not, the
        // check after the switch takes Popping back to OnBoard, since the action is no longer Pop.
        case ActionState::ResetCharacterPosition: {
            const JumpData* jump = GetJumpData();
            if (mCharacterState == CharacterState::Popping && jump && jump->JumpStatus() == JumpState::InAir)
                ChangeCharacterState(CharacterState::InAir);
            break;
        }
        case ActionState::ResetAfterFall:
            // The turn waits until the board has stopped dead.
            if (mCharacterState != CharacterState::ResettingInWater && physics && physics->Speed() == 0.0f)
                ChangeCharacterState(CharacterState::ResettingInWater);
            break;
        case ActionState::None:
        case ActionState::Default:
            break;
    }
    // Ends states whose action has stopped. It must follow the switch, so that a new state is
    // already in place: Loading with Pop has become Popping and is kept, while Loading with None
    // falls back to OnBoard. Crashing also survives ResetCharacterPosition, so moving the rider
    // does not end the crash.
    if (mCharacterState == CharacterState::Loading && actionState != ActionState::Load) {
        ChangeCharacterState(CharacterState::OnBoard);
    } else if ((mCharacterState == CharacterState::Popping && actionState != ActionState::Pop) ||
               (mCharacterState == CharacterState::Crashing && actionState != ActionState::CrashIntoTerrain &&
                actionState != ActionState::ResetCharacterPosition)) {
        ChangeCharacterState(CharacterState::OnBoard);
    }
}

// One physics step of the rider. The order matters: the state is settled before the physics reads
// it, and the animation is posed before the request is handled, so a state changed by a request is
// first animated in the next step.
void CharacterManager::FixedUpdateCharacterDynamics(float currentGameTime, ActionState actionState,
                                                    const GameControlsData& controls,
                                                    const KiteData& kiteData, const TerrainManager* terrain) {
    UpdateCharacterState(actionState);
    CharacterPhysics* physics = mCharacterPhysics.Get();
    if (!physics) return;
    CharacterAnimationManager* anim = mAnimManager.Get();
    // Without a rider model the kite reads as on the positive side, as a reset animation reports it.
    const bool kiteSidePositive = anim ? anim->AnimationKiteAnglePositive() : true;
    const CharacterRequest request =
        physics->FixedUpdateCharacterPhysics(currentGameTime, terrain, mCharacterState, mCharacterStateTimer,
                                             controls, kiteData, kiteSidePositive, RiderIsGrabbingBoard());
    if (anim) {
        // The animation needs the riding direction, so the sign of the physics speed is put on the
        // normalised one: a speed of -4 with a normalised 0.3 gives -0.3.
        const float speed = physics->Speed() < 0.0f ? -NormalisedSpeed() : NormalisedSpeed();
        // During the turn in the water the lean comes from the reset movement, not from riding.
        const float lean = mCharacterState == CharacterState::ResettingInWater
                               ? physics->ResetLeanAngleForAnimation()
                               : physics->LeanAngle();
        anim->FixedUpdateAnimation(mCharacterState, physics->RightFootDirection(), speed, lean,
                                   physics->AbsorbtionPerc(), kiteData.Position(), RiderIsInWater(),
                                   GetJumpData());
    }
    if (request != CharacterRequest::None) HandleCharacterRequest(request, actionState);
    // Worked out after the request, because that may have changed the state: a landing handled
    // above is already OnBoard here. The event is raised on a change, not in each step.
    const TrickSelectionType offered = TricksOffered();
    if (offered != mCurrentTricksAvailable) {
        mCurrentTricksAvailable = offered;
        TricksAvailableChanged.Raise(offered);
    }
}

TrickSelectionType CharacterManager::TricksOffered() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    if (!physics) return TrickSelectionType::None;
    // A grab is offered only for a jump that was prepared: without a record there is no trick to grab in.
    if ((mCharacterState == CharacterState::Popping || mCharacterState == CharacterState::InAir) &&
        physics->GetJumpData() == nullptr)
        return TrickSelectionType::None;
    // For the remaining cases the physics decides from the state, which is the one left by the
    // request just handled.
    return physics->TrickAvailabilityBasedOnPhysics(mCharacterState);
}

// Turns the physics' request into a state and an event. Where both happen, the state is changed
// first, so a listener that asks the rider for it gets the new one.
void CharacterManager::HandleCharacterRequest(CharacterRequest request, ActionState actionState) {
    switch (request) {
        case CharacterRequest::ResetAfterFallInWater:
            // The physics asks in every step the rider lies fallen forward, through the turn too; once
            // the coordinator has taken the turn up it hears no more asks, so none is raised.
            if (actionState != ActionState::ResetAfterFall) RequestInWaterReset.Raise();
            break;
        case CharacterRequest::EndResetAfterFallInWater:
            ChangeCharacterState(CharacterState::OnBoard);
            RequestEndToInWaterReset.Raise();
            break;
        // Reports the start of air time and leaves the state alone; the change to InAir is made in
        // UpdateCharacterState.
        case CharacterRequest::InAirStart:
            AirTimeStarted.Raise();
            break;
        case CharacterRequest::InAirEndSuccess: {
            ChangeCharacterState(CharacterState::OnBoard);
            const JumpData* jump = GetJumpData();
            // Without a jump record the landing still counts, with a height and air time of zero.
            AirTimeEndedInSuccess.Raise(jump ? jump->MaxHeight() : 0.0f, jump ? jump->TimeInAir() : 0.0f);
            break;
        }
        case CharacterRequest::InAirEndWipeout:
            ChangeCharacterState(CharacterState::Wipeout);
            AirTimeEndedInWipeout.Raise();
            break;
        case CharacterRequest::WipeoutEnd:
            ChangeCharacterState(CharacterState::OnBoard);
            WipeoutEnded.Raise();
            break;
        case CharacterRequest::None:
            break;
    }
}

// Trigger contacts are passed on for the coordinator to judge. While the rider is paused they are
// dropped, not stored for later.
void CharacterManager::OnTriggerEnter(eng::Collider& other) {
    if (!mCharacterPaused) CharacterCollidedWithTerrain.Raise(other);
}

void CharacterManager::OnTriggerExit(eng::Collider& other) {
    if (!mCharacterPaused) CharacterStoppedCollidingWithTerrain.Raise(other);
}

// A solid contact is used for its sound here and changes no rider state.
void CharacterManager::OnCollisionStart(eng::Collider& /*other*/) {
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnRiderTerrainCollision();
}

void CharacterManager::OnPauseGame() {
    // A second pause must not get through: it would save the kinematic flag that the first one
    // set, and resuming would then leave the body frozen.
    if (mCharacterPaused) return;
    mCharacterPaused = true;
    if (CharacterAnimationManager* anim = mAnimManager.Get()) anim->OnPauseGame();
    eng::Rigidbody* body = mCharacterRigidbody.Get();
    if (!body) return;
    // Read before the body is made kinematic, as these are the values that resuming gives back.
    mPauseIsKinematic = body->IsKinematic();
    mPauseVelocity = body->Velocity();
    mPauseAngularVelocity = body->AngularVelocity();
    body->SetKinematic(true);
}

void CharacterManager::OnResumeGame() {
    if (!mCharacterPaused) return;
    mCharacterPaused = false;
    if (CharacterAnimationManager* anim = mAnimManager.Get()) anim->OnResumeGame();
    eng::Rigidbody* body = mCharacterRigidbody.Get();
    // A body that was kinematic before the pause stays so and gets no velocity.
    if (!body || mPauseIsKinematic) return;
    body->SetKinematic(false);
    // The saved velocities are added, not set, which counts on the body having none after its
    // kinematic time. It has to be released first, since a kinematic body does not respond to
    // velocity changes.
    body->AddVelocityChange(mPauseVelocity);
    body->AddAngularVelocityChange(mPauseAngularVelocity);
}

// Writes the rider's present state into the two replay records. Without physics the numbers are
// zero and the jump record is null; position, rotation and state are still real.
void CharacterManager::PopulateReplayData(CharacterData_Replay& characterRecord,
                                          AnimData_Replay& animRecord) const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    const eng::Transform& t = GetTransform();
    characterRecord.UpdateCharacterData_Replay(t.Position(), t.Rotation(), mCharacterState, Velocity(),
                                               physics ? physics->Speed() : 0.0f, NormalisedSpeed(),
                                               NormalisedCarveSpeed(), physics ? physics->LeanAngle() : 0.0f,
                                               physics ? physics->AbsorbtionPerc() : 0.0f, RiderIsInWater(),
                                               mCurrentTricksAvailable, PopScore(), GetJumpData());
    const CharacterAnimationManager* anim = mAnimManager.Get();
    if (!anim) {
        // No rider model: the rider looks at nothing and both hands hold the bar.
        animRecord.UpdateAnimData_Replay(Vector3::Zero(), 0.0f, 0.0f, 0, 0.0f, 0.0f, Quaternion::Identity(),
                                         Vector3::Zero(), 0.0f, Quaternion::Identity(), Vector3::Zero(),
                                         0.0f);
        return;
    }
    // The arguments go by position: for each hand the rotation comes before the position and then
    // the weight. The same order holds in the call above.
    animRecord.UpdateAnimData_Replay(anim->LookAtPosition(), anim->LookAtWeight(), anim->AnimKiteAngle(),
                                     anim->AnimGrabID(), anim->AnimHandednessPerc(), anim->AnimBarOffset(),
                                     anim->LeftHandTargetRotation(), anim->LeftHandTargetPosition(),
                                     anim->LeftHandWeight(), anim->RightHandTargetRotation(),
                                     anim->RightHandTargetPosition(), anim->RightHandWeight());
}

// Shows one recorded moment. The state is assigned directly and the timer left alone, because
// neither the state rules nor the physics step run here and no requests are handled.
void CharacterManager::Replay_UpdateCharacter(const InputData_Replay& inputRecord,
                                              const CharacterData_Replay& characterRecord,
                                              const KiteData_Replay& kiteRecord,
                                              const AnimData_Replay& animRecord) {
    Vector3 position = characterRecord.Position();
    if (!Finite(position)) {
        eng::log::Error("rider", "Recorded rider position is not finite - keeping the last position");
        position = GetTransform().Position();
    }
    // Position and rotation are checked apart, so a bad position keeps the last one while a good
    // rotation is still played.
    GetTransform().SetPositionAndRotation(position, PlayableRotation(characterRecord.Rotation()));
    const CharacterState state = PlayableState(characterRecord.CharacterState());
    mCharacterState = state;
    if (CharacterAnimationManager* anim = mAnimManager.Get()) {
        const float recordedSpeed = PlayableFloat(characterRecord.BoardSpeedNormalised());
        // The record keeps the normalised speed and the signed speed apart, so the sign is put
        // back here as in the fixed step. A NaN speed fails the comparison and counts as forwards.
        const float speed = characterRecord.BoardSpeed() < 0.0f ? -recordedSpeed : recordedSpeed;
        const CharacterPhysics* physics = mCharacterPhysics.Get();
        // The lean of the turn in the water is taken from the live physics, not from the record;
        // without physics the recorded riding lean stands in.
        const float lean = state == CharacterState::ResettingInWater && physics
                               ? physics->ResetLeanAngleForAnimation()
                               : PlayableFloat(characterRecord.BoardLeanAngle());
        anim->Replay_UpdateAnimation(state, speed, lean, PlayableFloat(characterRecord.AbsorbtionPerc()),
                                     animRecord, &characterRecord.JumpData());
        anim->Replay_UpdateControlBar(state, inputRecord.BarAngle(), kiteRecord.Position(), animRecord);
    }

    Pallix* profile = Pallix::instance();
    // The rest is for the tutorial, where recorded trick sets have to reach the listeners as in
    // live play. Other modes, or a missing profile, end here.
    if (!profile || profile->GameSettings()->GameMode() != GameMode::Tutorial) return;
    // The old set is kept for the comparison below, so the event is raised when the recorded set
    // changes and not for each record.
    mLastTricksAvailable = mCurrentTricksAvailable;
    mCurrentTricksAvailable = PlayableTricks(characterRecord.TricksAvailable());
    if (mCurrentTricksAvailable != mLastTricksAvailable)
        TricksAvailableChanged.Raise(mCurrentTricksAvailable);
    if (CharacterPhysics* physics = mCharacterPhysics.Get()) {
        const Vector3 velocity = characterRecord.BoardVelocity();
        // Direction and speed are handed over separately: the direction is a unit vector, with
        // world right in place of a non-finite velocity, and the speed keeps its recorded sign.
        physics->SetPhysicsDataFromReplay(Finite(velocity) ? velocity.Normalized() : Vector3::Right(),
                                          PlayableFloat(characterRecord.BoardSpeed()));
    }
}

// A trick counts as present when the physics has a descriptor for it; without physics there are
// none.
bool CharacterManager::HasAirTrick(AirTrickType trick) const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics && physics->GetAirTrickDescriptor(trick) != nullptr;
}

// False means that no jump was prepared, either because the physics refused it or because there is
// no physics.
bool CharacterManager::PrepareToJump(AirTrickType requestedTrick, const KiteData& kiteData) {
    CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics && physics->PrepareToJump(requestedTrick, kiteData);
}

void CharacterManager::StartBoardGrab(BoardGrabType requestedGrab) {
    if (CharacterPhysics* physics = mCharacterPhysics.Get()) physics->StartBoardGrab(requestedGrab);
}

void CharacterManager::EndBoardGrab() {
    if (CharacterPhysics* physics = mCharacterPhysics.Get()) physics->EndBoardGrab();
}

void CharacterManager::KiteDropped() {
    if (CharacterPhysics* physics = mCharacterPhysics.Get()) physics->KiteDropped();
}

void CharacterManager::OnKiteSessionStarted() {
    if (CharacterPhysics* physics = mCharacterPhysics.Get()) physics->OnKiteSessionStarted();
}

void CharacterManager::OnKiteSessionEnded() {
    if (CharacterPhysics* physics = mCharacterPhysics.Get()) physics->OnKiteSessionEnded();
}

void CharacterManager::OnKiteSessionRestarted() {
    if (CharacterPhysics* physics = mCharacterPhysics.Get()) physics->OnKiteSessionRestarted();
}

// In the air the jump record holds the flight's velocity, so it is used instead of the riding
// velocity. If the record is missing, the physics' own value is returned even in the air.
Vector3 CharacterManager::Velocity() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    if (!physics) return Vector3::Zero();
    const JumpData* jump = physics->GetJumpData();
    if (mCharacterState == CharacterState::InAir && jump != nullptr) return jump->Velocity();
    return physics->Velocity();
}

float CharacterManager::NormalisedSpeed() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics ? physics->NormalisedSpeed() : 0.0f;
}

float CharacterManager::NormalisedCarveSpeed() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics ? physics->NormalisedCarveSpeed() : 0.0f;
}

float CharacterManager::BoardLeanAngle() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics ? physics->BoardLeanAngle() : 0.0f;
}

// Without physics the rider reads as up on the board and, below, as out of the water, the plain
// riding case.
bool CharacterManager::RiderIsUpOnBoard() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics ? physics->RiderIsUpOnBoard() : true;
}

bool CharacterManager::RiderIsInWater() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics ? physics->RiderIsInWater() : false;
}

Vector3 CharacterManager::CharacterPosition() const {
    return GetTransform().Position();
}

// Falling back to the current position makes the movement since the last step read as zero.
Vector3 CharacterManager::PreviousCharacterPosition() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics ? physics->PreviousPosition() : CharacterPosition();
}

// The world position of the board object found in Initialise, which may differ from the rider's
// own.
Vector3 CharacterManager::GetBoardPosition() const {
    return mBoardRoot ? mBoardRoot->GetTransform().Position() : CharacterPosition();
}

Quaternion CharacterManager::GetBoardRotation() const {
    return mBoardRoot ? mBoardRoot->GetTransform().Rotation() : GetTransform().Rotation();
}

float CharacterManager::PopScore() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics ? physics->PopScore() : 0.0f;
}

// Null both without physics and when the physics holds no jump record, so callers have to check
// before reading from it.
const JumpData* CharacterManager::GetJumpData() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics ? physics->GetJumpData() : nullptr;
}

// Returns a reference, so something must exist to refer to even with no session: one empty object,
// shared and constant, serves for that. Callers need no null check, but empty statistics do not
// tell them whether a session exists.
const SessionStats& CharacterManager::GetSessionStats() const {
    static const SessionStats cNoSession;
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    const SessionStats* stats = physics ? physics->GetSessionStats() : nullptr;
    return stats ? *stats : cNoSession;
}

// False without physics, so a rider that was never set up does not read as being in a session.
bool CharacterManager::KiteSessionRunning() const {
    const CharacterPhysics* physics = mCharacterPhysics.Get();
    return physics && physics->KiteSessionRunning();
}
