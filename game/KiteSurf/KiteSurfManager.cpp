/*
 * Runs a kite-surfing session by wiring kite, rider, board spray, audio, score and warning UI
 * together. Initialise turns the game settings into session flags, starts the parts and resets
 * them; InitialiseBoundaries reads the mode those flags hold, so it comes after. In each physics
 * step the kite moves first, then the rider, then the action state, and last the point a reset
 * returns him to. The frame passes place and draw what the step produced, and stand still while
 * mPauseUpdatesForReset is set. Parts are optional references: each use tests for null, and
 * queries fall back to neutral values.
 */
#include "game/KiteSurf/KiteSurfManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/SessionStats.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Types/ChallengeEvents.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameParameters.h"
#include "game/Types/JumpData.h"
#include "game/Types/KiteData.h"
#include "game/Types/LessonEvents.h"
#include "game/UI/InGame/UIManager_InGame.h"

using eng::Vector3;

// Each handler added here is removed in OnDisable, and Listen(true) is paired there with
// Listen(false). A new subscription needs both halves.
void KiteSurfManager::OnEnable() {
    KiteManager::KiteCollidedWithTerrain.Add(this, &KiteSurfManager::HandleKiteCollidedWithTerrain);
    BoardManager::BoardCollidedWithTerrain.Add(this, &KiteSurfManager::HandleBoardCollidedWithTerrain);
    CharacterManager::CharacterCollidedWithTerrain.Add(this,
                                                       &KiteSurfManager::HandleCharacterCollidedWithTerrain);
    ChallengeEvents::RestartCurrentChallenge.Add(this, &KiteSurfManager::HandleChallengeRestart);
    LessonEvents::RestartCurrentTutorial.Add(this, &KiteSurfManager::HandleTutorialRestart);
    Listen(true);
}

// The contact events belong to the classes, not to one kite, board or rider, so they are not tied
// to the life of this component and have to be let go by hand.
void KiteSurfManager::OnDisable() {
    KiteManager::KiteCollidedWithTerrain.Remove(this, &KiteSurfManager::HandleKiteCollidedWithTerrain);
    BoardManager::BoardCollidedWithTerrain.Remove(this, &KiteSurfManager::HandleBoardCollidedWithTerrain);
    CharacterManager::CharacterCollidedWithTerrain.Remove(
        this, &KiteSurfManager::HandleCharacterCollidedWithTerrain);
    ChallengeEvents::RestartCurrentChallenge.Remove(this, &KiteSurfManager::HandleChallengeRestart);
    LessonEvents::RestartCurrentTutorial.Remove(this, &KiteSurfManager::HandleTutorialRestart);
    Listen(false);
}

namespace {
// Session flags per lesson; a lesson value outside the table rides as the last row.
struct LessonFlags {
    TutorialType tutorial;
    bool collideWithTerrain;
    BoundaryWarningType warning;
    int toeside;  // -1 keeps the unlocked value, else 0 or 1
    // standing and bodyDragging choose how ResetManagers puts the rider back; resetAtBuoys stops
    // the reset point from following him; canTurnUpwind is only handed on to the rider at
    // Initialise.
    bool standing, bodyDragging, resetAtBuoys, canTurnUpwind;
};
// Rows are found by their tutorial value, so their order is free, but the initialisers are
// positional: a field added to LessonFlags in the middle shifts the meaning of the later values in
// every row. CarvingTurns, for example, has no terrain contact, the wrong-way warning, toeside
// forced on, resets at buoys and upwind turns allowed.
constexpr LessonFlags cLessons[] = {
    {TutorialType::KiteControl, false, BoundaryWarningType::WrongWay, 0, true, false, false, false},
    {TutorialType::BodyDragging, false, BoundaryWarningType::WrongWay, 0, false, true, false, false},
    {TutorialType::BoardStarts, false, BoundaryWarningType::WrongWay, 0, false, false, true, false},
    {TutorialType::BoardControl, true, BoundaryWarningType::WrongWay, 0, false, false, true, false},
    {TutorialType::ChangeDirection, false, BoundaryWarningType::WrongWay, 0, false, false, true, true},
    {TutorialType::CarvingTurns, false, BoundaryWarningType::WrongWay, 1, false, false, true, true},
    {TutorialType::FirstJumps, true, BoundaryWarningType::Standard, -1, false, false, false, true},
    {TutorialType::AdvancedJumping, true, BoundaryWarningType::Standard, -1, false, false, false, true},
    {TutorialType::Grabs, true, BoundaryWarningType::Standard, -1, false, false, false, true},
    {TutorialType::BoardOffs, true, BoundaryWarningType::Standard, -1, false, false, false, true},
    {TutorialType::UnHooked, true, BoundaryWarningType::Standard, -1, false, false, false, true},
};
// Its tutorial value is not read; only the flags after it count. The -1 leaves toeside as the
// player's unlocks have it.
constexpr LessonFlags cOtherLesson{
    TutorialType::None, false, BoundaryWarningType::WrongWay, -1, false, false, false, true};

// The lessons that ride in the open and so show the riding-area marker, as free riding does.
bool LessonShowsMarker(TutorialType t) {
    // These are the same five lessons that have the Standard warning in cLessons. A new open-water
    // lesson needs an entry in both places.
    return t == TutorialType::FirstJumps || t == TutorialType::AdvancedJumping || t == TutorialType::Grabs ||
           t == TutorialType::BoardOffs || t == TutorialType::UnHooked;
}

constexpr float cLandRayClearance = 1.0f;  // m over the land's top: a ray from inside a box misses it
constexpr float cLandRayDepth = 0.75f;     // m below the sea the reset ray ends
}  // namespace

// Sets every flag to its free-riding default, then lets the mode override some, so nothing carries
// over from the session before. mCharacterResetPosition must already hold the start position,
// because lessons and challenges copy it here. The upwind permission goes back through the
// reference because only the rider's Initialise needs it.
void KiteSurfManager::SetSessionFlags(const GameParameters& settings, bool toesideUnlocked,
                                      bool& boardCanTurnUpwind) {
    mBoundaryWarningType = BoundaryWarningType::Standard;
    mPauseUpdatesForReset = false;
    mBoardCanSwitchToeside = toesideUnlocked;
    mCollideWithTerrain = true;
    mResetWhenHitBuoy = mForceNeutralBar = mCharacterStanding = mCharacterBodyDragging = mChallengeMode =
        false;
    boardCanTurnUpwind = true;
    // Copied so that later passes and KiteSessionEnded go by the values the session began with,
    // even if the profile's settings change meanwhile.
    mGameMode = settings.GameMode();
    mTutorial = settings.Tutorial();
    mBoardInUse = settings.BoardInUse();
    mBoardCanCarve = settings.BoardCanCarve();
    if (mGameMode == GameMode::Tutorial) {
        // Starts on the fallback row, so the pointer is valid even when no lesson matches.
        const LessonFlags* row = &cOtherLesson;
        for (const LessonFlags& l : cLessons)
            if (l.tutorial == settings.Tutorial()) row = &l;
        mCollideWithTerrain = row->collideWithTerrain;
        mBoundaryWarningType = row->warning;
        // The table overrides the unlock both ways: 1 gives toeside to a player who has not
        // unlocked it, 0 takes it from one who has, and -1 leaves the default set above.
        if (row->toeside >= 0) mBoardCanSwitchToeside = row->toeside == 1;
        mCharacterStanding = row->standing;
        mCharacterBodyDragging = row->bodyDragging;
        mResetWhenHitBuoy = row->resetAtBuoys;
        boardCanTurnUpwind = row->canTurnUpwind;
        mTutorialResetPosition = mCharacterResetPosition;
    } else if (mGameMode == GameMode::ChallengeMode) {
        mChallengeMode = true;
        // Other challenges keep the Standard warning set above.
        if (settings.Challenge() == ChallengeType::CompZone)
            mBoundaryWarningType = BoundaryWarningType::CompZone;
        mChallengeModeResetPosition = mCharacterResetPosition;
    }
}

// Without a profile the session rides on default-constructed settings with toeside locked. The
// settings are copied, so the call below works on a fixed set.
void KiteSurfManager::Initialise(Vector3 riderStartPosition) {
    Pallix* profile = Pallix::instance();
    const GameParameters settings = profile ? *profile->GameSettings() : GameParameters();
    const bool toeside = profile && profile->FeatureUnlocked(UnlockType::Toeside);
    Initialise(riderStartPosition, settings, toeside, RidingConditions::FromProfile());
}

// The order matters: flags before the rider, who is given toeside and upwind permission; the
// kite's id before the rider, whose bar and kite record must match it; both started before
// ResetManagers places them.
void KiteSurfManager::Initialise(Vector3 riderStartPosition, const GameParameters& settings,
                                 bool toesideUnlocked, const RidingConditions& conditions) {
    mCharacterResetPosition = riderStartPosition;
    bool boardCanTurnUpwind = true;
    SetSessionFlags(settings, toesideUnlocked, boardCanTurnUpwind);

    KiteManager* kite = pKiteManager.Get();
    CharacterManager* rider = pCharacterManager.Get();
    // The kite and the rider show only while a session is loaded.
    if (kite) kite->GetGameObject().SetActive(true);
    if (rider) rider->GetGameObject().SetActive(true);
    int kiteID = 0;
    if (kite) {
        // The checked id is used from here on, for the kite, its record and the bar model alike,
        // so the three cannot disagree. It stays 0 when there is no kite.
        kiteID = kite->ValidKiteID(settings.KiteID());
        kite->Initialise(kiteID, conditions.windSpeed);
    }
    if (rider) {
        // Static, so a reference to this empty record stays valid after the call.
        static const KiteSettings cNoKite;
        rider->Initialise(kite ? kite->KiteRecord(kiteID) : cNoKite, GetBarModelPathForKite(kiteID),
                          settings.BoardID(), settings.CharacterID(), settings.HarnessID(),
                          mBoardCanSwitchToeside, boardCanTurnUpwind, riderStartPosition, &conditions);
    }
    mKiteSurferMat = CreateSharedKiteSurferMaterial(settings);

    mScoreKeeper = GetGameObject().GetComponent<ScoreKeeper>();
    if (ScoreKeeper* scores = mScoreKeeper.Get()) scores->Initialise();

    // The rider may have settled somewhere other than the position passed in, so his own position
    // is read back. This has to precede ResetManagers, which puts him at mCharacterResetPosition.
    mCharacterResetPosition = rider ? rider->CharacterPosition() : riderStartPosition;
    mSessionStartPosition = mCharacterResetPosition;
    mNotUpSincePutBack = false;
    mResetImmediately = false;
    ResetManagers();
    // Written directly, not through ChangeActionState, so that the change to Default starts from
    // None whatever state an earlier session left behind.
    mActionState = ActionState::None;
    ChangeActionState(ActionState::Default);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->InitialiseInGameAudio();
}

// Can be called again for new boundaries. Reads the mode and lesson set by Initialise, so it must
// follow it. Null boundaries, an empty template path or a mode without a marker leave the session
// with none.
void KiteSurfManager::InitialiseBoundaries(TerrainBoundary* boundaries) {
    mBoundaries = boundaries;
    // The old marker goes before the early return below; otherwise a session that wants no marker
    // would keep the last one.
    if (QVAOffscreenMarker3D* old = mKiteAreaMarker.Get()) {
        GetGameObject().GetScene().Destroy(&old->GetGameObject());
        mKiteAreaMarker.Reset();
    }
    // Free riding and the jump lessons qualify, while BodyDragging and every challenge do not.
    const bool wantsMarker =
        mGameMode == GameMode::Freeride || (mGameMode == GameMode::Tutorial && LessonShowsMarker(mTutorial));
    if (!wantsMarker || !boundaries || pKiteAreaMarkerPrefab.empty()) return;
    eng::GameObject* marker =
        eng::Templates::Instantiate(GetGameObject().GetScene(), pKiteAreaMarkerPrefab, &GetTransform());
    QVAOffscreenMarker3D* m = marker ? marker->GetComponentInChildren<QVAOffscreenMarker3D>(true) : nullptr;
    if (!m) {
        eng::log::Error("ride", "Riding-area marker template has no marker");
        // Nothing would hold the useless instance after the return, so it is destroyed here.
        if (marker) GetGameObject().GetScene().Destroy(marker);
        return;
    }
    // Kept so that ShowKiteAreaWarning can switch it together with the warning and Cleanup can
    // destroy it.
    mKiteAreaMarker = m;
    // The marker aims at the riding area's centre; the middle box is centred there and carries the
    // collider a marker's target needs (the boundary's own object has none).
    eng::Transform* target = &boundaries->Origin();
    if (TerrainBoundary_Collider* middle = boundaries->pMiddleCollider.Get())
        target = &middle->GetTransform();
    // Without a rider this is the coordinator's own transform, so the origin is valid either way.
    m->SetTarget(target);
    m->SetOrigin(&RiderTransform());
    m->ShowWhenTargetOnScreen(true);
}

// Puts all parts back at mCharacterResetPosition in the session's start mode. It leaves the action
// state alone; callers such as Initialise change that themselves.
void KiteSurfManager::ResetManagers() {
    if (BoardEffectsManager* effects = pBoardEffectsManager.Get()) effects->Reset();
    KiteManager* kite = pKiteManager.Get();
    if (kite) kite->Reset();
    CharacterManager* rider = pCharacterManager.Get();
    if (rider) rider->Reset(mCharacterResetPosition, mCharacterStanding, mCharacterBodyDragging);
    // Must follow the rider's reset: the kite is placed from his position, and done earlier it
    // would be placed from the spot he has just left.
    if (kite) kite->UpdateKitePositionFromAbsolute(RiderTransform().Position());
    mPauseUpdatesForReset = false;
    mHidingAreaWarningForOSD = false;
    ShowKiteAreaWarning(false, false);
    // Raised last, so listeners find kite, rider and flags already reset.
    KitesurfManagerReset.Raise();
}

// Ends the session but keeps the kite and rider objects, switched off, for the next Initialise to
// switch on again. The marker is the exception: it was made for this session and is destroyed.
void KiteSurfManager::Cleanup() {
    if (ScoreKeeper* scores = mScoreKeeper.Get()) scores->Cleanup();
    KiteManager* kite = pKiteManager.Get();
    if (kite) kite->Cleanup();
    CharacterManager* rider = pCharacterManager.Get();
    if (rider) rider->Cleanup();
    if (BoardEffectsManager* effects = pBoardEffectsManager.Get()) effects->CleanUp();
    if (VZLAudioManager* audio = pAudioManager.Get()) {
        audio->CancelRestart();
        audio->CleanupInGameAudio();
    }
    // Comes while the marker reference is still set, so the warning and its marker are switched
    // off together.
    ShowKiteAreaWarning(false, true);
    if (QVAOffscreenMarker3D* marker = mKiteAreaMarker.Get())
        GetGameObject().GetScene().Destroy(&marker->GetGameObject());
    mKiteAreaMarker.Reset();
    mBoundaries.Reset();
    mKiteSurferMat.reset();
    // Changed before the objects are switched off, so leaving the last state still finds rider and
    // kite active.
    ChangeActionState(ActionState::None);
    if (rider) rider->GetGameObject().SetActive(false);
    if (kite) kite->GetGameObject().SetActive(false);
}

void KiteSurfManager::OnPauseGame() {
    if (CharacterManager* rider = pCharacterManager.Get()) rider->OnPauseGame();
    if (KiteManager* kite = pKiteManager.Get()) kite->OnPauseGame();
    if (BoardEffectsManager* effects = pBoardEffectsManager.Get()) effects->OnPauseGame();
    // Saved before the next line, which overwrites mShowingKiteAreaWarning with false. Pause and
    // resume must come in pairs: a second pause in a row would save the hidden state.
    mShowingKiteAreaWarningBeforePause = mShowingKiteAreaWarning;
    ShowKiteAreaWarning(false, true);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnPauseGame();
}

void KiteSurfManager::OnResumeGame() {
    if (CharacterManager* rider = pCharacterManager.Get()) rider->OnResumeGame();
    if (KiteManager* kite = pKiteManager.Get()) kite->OnResumeGame();
    if (BoardEffectsManager* effects = pBoardEffectsManager.Get()) effects->OnResumeGame();
    // Goes through the normal path, so a warning suppressed during the pause stays hidden even if
    // it was showing before.
    ShowKiteAreaWarning(mShowingKiteAreaWarningBeforePause, true);
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnResumeGame();
}

// The one place that sets the warning, so the flag, the interface and the marker agree.
// Suppression wins: a request to show while mHidingAreaWarningForOSD is set is recorded as hidden.
// Changing that flag alone redraws nothing; it takes effect at the next call.
void KiteSurfManager::ShowKiteAreaWarning(bool show, bool immediate) {
    mShowingKiteAreaWarning = show && !mHidingAreaWarningForOSD;
    if (pUiManager) pUiManager->ShowBoundaryWarning(mShowingKiteAreaWarning, immediate, mBoundaryWarningType);
    if (QVAOffscreenMarker3D* marker = mKiteAreaMarker.Get()) marker->ShowMarker(mShowingKiteAreaWarning);
}

bool KiteSurfManager::BoardInUse() const {
    return mBoardInUse;
}

// One physics step. The pause for a reset holds back the boundary check and the movement, but not
// the two calls at the end.
void KiteSurfManager::FixedUpdateKiteSurfer(float currentGameTime, const GameControlsData& controlRecord,
                                            TerrainManager* terrain) {
    if (!mPauseUpdatesForReset) {
        UpdateTerrainBoundaryInfringement();
        const auto step = [&](const GameControlsData& controls) {
            KiteManager* kite = pKiteManager.Get();
            CharacterManager* rider = pCharacterManager.Get();
            const float dt = eng::Time::FixedDeltaTime();
            // The kite flies with the rider's state of the previous step.
            if (kite && rider)
                kite->FixedUpdateKiteDynamics(currentGameTime, controls, rider->GetCharacterState(),
                                              rider->GetJumpData(), rider->Velocity(),
                                              rider->NormalisedSpeed(), dt);
            // The rider sees the kite of this step.
            if (rider && kite)
                rider->FixedUpdateCharacterDynamics(currentGameTime, mActionState, controls,
                                                    kite->KiteDataAfterStep(dt), terrain);
        };
        // The session's settings as they stood at Initialise: the game flow fixes them before it. No
        // board, no edge: on the ride's own copy, made only then; the controls' record stays as made.
        if (mBoardInUse && mBoardCanCarve) {
            // Needs both flags: a rider without a board and a board that cannot carve take the
            // other branch. There an edge force of 0.8 reaches kite and rider as 0, with the other
            // controls unchanged.
            step(controlRecord);
        } else {
            GameControlsData noEdge = controlRecord;
            noEdge.SetBoardEdgeForce(0.0f);
            step(noEdge);
        }
    }
    // Runs even while updates are paused, so the pause does not hold up the state machine.
    RunActionState();
    // After the action state, so that a reset begun in this very step is already seen by
    // BeingReset and the point stops following.
    UpdateCharacterResetPosition(terrain);
}

// Lets the reset point follow the rider in each step, but only over open water inside the riding
// area. When any test fails, the last good point stays, and that is where a reset puts him.
void KiteSurfManager::UpdateCharacterResetPosition(const TerrainManager* terrain) {
    CharacterManager* rider = pCharacterManager.Get();
    // mResetWhenHitBuoy marks lessons whose reset point is fixed. Following him outside the area
    // or during a reset would store a spot he must not be returned to.
    if (mResetWhenHitBuoy || mOutsideKiteArea || BeingReset() || !rider) return;
    const Vector3 p = rider->CharacterPosition();
    if (terrain) {
        // Each ray starts over its land's top, however high the land rises over the rider.
        eng::RaycastHit hit;
        for (const eng::Collider* land : terrain->TerrainColliders()) {
            if (!land) continue;
            // A downward ray beside the land's box cannot meet the land: most steps are out at sea.
            const eng::Bounds box = land->WorldBounds();
            if (p.x < box.Min().x || p.x > box.Max().x || p.z < box.Min().z || p.z > box.Max().z) continue;
            // With land rising to 12 m the ray starts at 13 and is 13 + 0.75 = 13.75 long, so it
            // ends at -0.75 whatever the land's height. Ground 0.5 m under the surface still
            // blocks the spot, while ground 2 m down does not.
            const float top = box.Max().y + cLandRayClearance;
            if (land->Raycast(eng::Ray(Vector3(p.x, top, p.z), Vector3::Down()), hit, top + cLandRayDepth))
                return;
        }
    }
    // Reached when no land was hit, and also when there is no terrain to test.
    mCharacterResetPosition = p;
}

// The frame pass between physics steps. The kite is placed first because the rider's update then
// takes its position.
void KiteSurfManager::UpdateKiteSurfer(const GameControlsData& controls) {
    if (mPauseUpdatesForReset) return;
    KiteManager* kite = pKiteManager.Get();
    CharacterManager* rider = pCharacterManager.Get();
    // A kite in contact with the water is not placed afresh from the rider's position.
    if (kite && !kite->CollidingWithWater())
        kite->UpdateKitePositionFromAbsolute(RiderTransform().Position());
    if (rider && kite) rider->UpdateCharacterDynamics(controls, kite->Position());
    if (VZLAudioManager* audio = pAudioManager.Get(); audio && rider)
        audio->UpdateInGameAudio(rider->GetCharacterState(), rider->NormalisedSpeed(),
                                 rider->NormalisedCarveSpeed());
}

// Feeds the spray with the rider's board pose and motion. Sessions without a board have no spray
// to update.
void KiteSurfManager::LateUpdateKiteSurfer(float currentGameTime) {
    if (mPauseUpdatesForReset || !BoardInUse()) return;
    BoardEffectsManager* effects = pBoardEffectsManager.Get();
    CharacterManager* rider = pCharacterManager.Get();
    if (!effects || !rider) return;
    effects->UpdateEffects(currentGameTime, rider->GetBoardPosition(), rider->GetBoardRotation(),
                           rider->Velocity(), rider->NormalisedSpeed(), rider->BoardLeanAngle(),
                           rider->GetCharacterState() == ::CharacterState::InAir, rider->GetJumpData());
}

KiteData& KiteSurfManager::GetKiteData() {
    if (KiteManager* kite = pKiteManager.Get()) return kite->GetKiteData();
    // One shared, writable object: whatever a caller changes in it is still there at the next
    // call.
    static KiteData sNoKite;  // a session without a kite reads a kite at rest
    return sNoKite;
}

// Never null, so callers need no test, but without a rider they get the coordinator's own place.
eng::Transform& KiteSurfManager::RiderTransform() {
    CharacterManager* rider = pCharacterManager.Get();
    return rider ? rider->GetTransform() : GetTransform();
}

float KiteSurfManager::GroundSpeed() const {
    const CharacterManager* rider = pCharacterManager.Get();
    return rider ? rider->GroundSpeed() : 0.0f;
}

// May be null, unlike GetKiteData, so callers must test it.
const JumpData* KiteSurfManager::GetJumpData() const {
    const CharacterManager* rider = pCharacterManager.Get();
    return rider ? rider->GetJumpData() : nullptr;
}

// The full velocity, not a unit vector: its length is the speed. Normalise it where only the
// heading is wanted, and allow for zero when he is at rest or absent.
Vector3 KiteSurfManager::RiderDirection() const {
    const CharacterManager* rider = pCharacterManager.Get();
    return rider ? rider->Velocity() : Vector3::Zero();
}

bool KiteSurfManager::RiderIsInWater() const {
    const CharacterManager* rider = pCharacterManager.Get();
    return rider && rider->RiderIsInWater();
}

bool KiteSurfManager::RiderIsGrabbingBoard() const {
    const CharacterManager* rider = pCharacterManager.Get();
    return rider && rider->RiderIsGrabbingBoard();
}

::CharacterState KiteSurfManager::CharacterState() const {
    const CharacterManager* rider = pCharacterManager.Get();
    return rider ? rider->GetCharacterState() : ::CharacterState::None;
}

const SessionStats& KiteSurfManager::GetSessionStats() const {
    // Static because a reference is returned; it must outlive the call.
    static const SessionStats cNoSession;
    const CharacterManager* rider = pCharacterManager.Get();
    return rider ? rider->GetSessionStats() : cNoSession;
}

bool KiteSurfManager::KiteSessionRunning() const {
    const CharacterManager* rider = pCharacterManager.Get();
    return rider && rider->KiteSessionRunning();
}

std::string KiteSurfManager::GetBarModelPathForKite(int kiteID) const {
    const KiteManager* kite = pKiteManager.Get();
    return kite ? kite->GetBarModelPathForKite(kiteID) : std::string();
}

std::string KiteSurfManager::GetBarTexturePathForKite(int kiteID) const {
    const KiteManager* kite = pKiteManager.Get();
    return kite ? kite->GetBarTexturePathForKite(kiteID) : std::string();
}

// Looks at the kite id alone; the other ids are left to BringEquipmentIdsInRange. With three
// kites, 0 to 2 pass and -1 or 3 fail; with an empty list only 0 passes.
bool KiteSurfManager::EquipmentIdsValid(const GameParameters& settings) const {
    // An empty list rides its built-in record, which only id 0 names.
    const int id = settings.KiteID();
    const size_t count = LoadKites().size();
    return id >= 0 && (static_cast<size_t>(id) < count || (count == 0 && id == 0));
}

// Corrects the settings in place. The kite id is not touched, though the allowed colours depend on
// it, so it should be checked with EquipmentIdsValid first.
void KiteSurfManager::BringEquipmentIdsInRange(GameParameters& settings) const {
    // An empty list rides its built-in record, and a kite with fewer than two colours has only colour 0.
    auto inRange = [](size_t count, int id, const char* text) {
        // The inner max counts an empty list as one entry, so id 0 fits it; the outer one keeps a
        // negative index from being stored.
        return std::max(0, EquipmentIndex(std::max(1, static_cast<int>(count)), id, text));
    };
    const std::vector<KiteSettings> kites = LoadKites();
    const int kite = settings.KiteID();
    // An invalid kite id gives 0 colours instead of reading outside the list.
    const size_t colours = kite >= 0 && static_cast<size_t>(kite) < kites.size()
                               ? kites[static_cast<size_t>(kite)].ColorVariants().size()
                               : 0;
    // Four variants allow colours 0 to 3, while none or one allow only 0.
    settings.SetKiteColorID(inRange(colours >= 2 ? colours : 1, settings.KiteColorID(),
                                    "Kite colour id out of range - using the first colour"));
    settings.SetBoardID(
        inRange(LoadBoards().size(), settings.BoardID(), "Board id out of range - using the first board"));
    settings.SetCharacterID(inRange(LoadRiders().size(), settings.CharacterID(),
                                    "Character id out of range - using the first rider"));
    settings.SetHarnessID(inRange(LoadHarnesses().size(), settings.HarnessID(),
                                  "Harness id out of range - using the first harness"));
}

void KiteSurfManager::KiteSessionStarted() {
    if (CharacterManager* rider = pCharacterManager.Get()) rider->OnKiteSessionStarted();
}

// The rider closes his statistics first, so what is stored covers the finished session. Lessons
// store nothing, and without a profile the figures are dropped.
void KiteSurfManager::KiteSessionEnded() {
    CharacterManager* rider = pCharacterManager.Get();
    if (rider) rider->OnKiteSessionEnded();
    // The mode is the session's own, as Initialise was given it.
    if (!rider || (mGameMode != GameMode::ChallengeMode && mGameMode != GameMode::Freeride)) return;
    if (Pallix* profile = Pallix::instance()) profile->AddSessionStats(rider->GetSessionStats());
}

// Stored as given, without a range check; with no score keeper the value is lost, not kept for
// later.
void KiteSurfManager::SetPowerUpMulitplier(int powerUpMulitplier) {
    if (ScoreKeeper* scores = mScoreKeeper.Get()) scores->PowerUpMultiplier = powerUpMulitplier;
}

void KiteSurfManager::OnFlyInStarted() {
    if (VZLAudioManager* audio = pAudioManager.Get()) audio->OnFlyInStarted();
}
