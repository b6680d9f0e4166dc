#include "game/KiteSurf/KiteSurfManager.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Core/Pallix.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Types/AnimData_Replay.h"
#include "game/Types/CharacterData_Replay.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameParameters.h"
#include "game/Types/InputData_Replay.h"
#include "game/Types/KiteData_Replay.h"
#include "game/UI/EquipmentLoader.h"
#include "game/UI/InGame/UIManager_InGame.h"

void KiteSurfManager::OnEnable() {
    VZLChallenge::RestartCurrentChallenge.Add(this, &KiteSurfManager::HandleChallengeRestart);
    VZLTutorial::RestartCurrentTutorial.Add(this, &KiteSurfManager::HandleTutorialRestart);
}

void KiteSurfManager::OnDisable() {
    VZLChallenge::RestartCurrentChallenge.Remove(this, &KiteSurfManager::HandleChallengeRestart);
    VZLTutorial::RestartCurrentTutorial.Remove(this, &KiteSurfManager::HandleTutorialRestart);
}

namespace {
// Session flags per lesson; a lesson value outside the table rides as the last row.
struct LessonFlags {
    TutorialType tutorial;
    bool collideWithTerrain;
    BoundaryWarningType warning;
    int toeside;  // -1 keeps the unlocked value, else 0 or 1
    bool standing, bodyDragging, resetAtBuoys;
};
constexpr LessonFlags cLessons[] = {
    {TutorialType::KiteControl, false, BoundaryWarningType::WrongWay, 0, true, false, false},
    {TutorialType::BodyDragging, false, BoundaryWarningType::WrongWay, 0, false, true, false},
    {TutorialType::BoardStarts, false, BoundaryWarningType::WrongWay, 0, false, false, true},
    {TutorialType::BoardControl, true, BoundaryWarningType::WrongWay, 0, false, false, true},
    {TutorialType::ChangeDirection, false, BoundaryWarningType::WrongWay, 0, false, false, true},
    {TutorialType::CarvingTurns, false, BoundaryWarningType::WrongWay, 1, false, false, true},
    {TutorialType::FirstJumps, true, BoundaryWarningType::Standard, -1, false, false, false},
    {TutorialType::AdvancedJumping, true, BoundaryWarningType::Standard, -1, false, false, false},
    {TutorialType::Grabs, true, BoundaryWarningType::Standard, -1, false, false, false},
    {TutorialType::BoardOffs, true, BoundaryWarningType::Standard, -1, false, false, false},
    {TutorialType::UnHooked, true, BoundaryWarningType::Standard, -1, false, false, false},
};
constexpr LessonFlags cOtherLesson{
    TutorialType::None, false, BoundaryWarningType::WrongWay, -1, false, false, false};
}  // namespace

void KiteSurfManager::SetSessionFlags() {
    mBoundaryWarningType = BoundaryWarningType::Standard;
    mPauseUpdatesForReset = false;
    Pallix* profile = Pallix::instance();
    mBoardCanSwitchToeside = profile && profile->FeatureUnlocked(UnlockType::Toeside);
    mCollideWithTerrain = true;
    mResetWhenHitBuoy = mForceNeutralBar = mCharacterStanding = mCharacterBodyDragging = mChallengeMode =
        false;
    if (!profile) return;
    const GameParameters& settings = *profile->GameSettings();
    if (settings.GameMode() == GameMode::Tutorial) {
        const LessonFlags* row = &cOtherLesson;
        for (const LessonFlags& l : cLessons)
            if (l.tutorial == settings.Tutorial()) row = &l;
        mCollideWithTerrain = row->collideWithTerrain;
        mBoundaryWarningType = row->warning;
        if (row->toeside >= 0) mBoardCanSwitchToeside = row->toeside == 1;
        mCharacterStanding = row->standing;
        mCharacterBodyDragging = row->bodyDragging;
        mResetWhenHitBuoy = row->resetAtBuoys;
    } else if (settings.GameMode() == GameMode::ChallengeMode) {
        mChallengeMode = true;
        if (settings.Challenge() == ChallengeType::CompZone)
            mBoundaryWarningType = BoundaryWarningType::CompZone;
    }
}

void KiteSurfManager::Initialise(eng::Vector3 riderStartPosition) {
    SetSessionFlags();
    if (Pallix* profile = Pallix::instance()) {
        const GameMode mode = profile->GameSettings()->GameMode();
        if (mode == GameMode::Tutorial) mTutorialResetPosition = riderStartPosition;
        if (mode == GameMode::ChallengeMode) mChallengeModeResetPosition = riderStartPosition;
    }
    if (pRider) {
        pRider->SetActive(true);
        pRider->GetTransform().SetPosition(riderStartPosition);
    }
    mSessionStats = SessionStats();
    mCharacterResetPosition = riderStartPosition;
    mResetImmediately = false;
    ResetManagers();
    mActionState = ActionState::None;
    ChangeActionState(ActionState::Default);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->InitialiseInGameAudio();
}

void KiteSurfManager::InitialiseBoundaries(TerrainBoundary* boundaries) {
    mBoundaries = boundaries;
}

void KiteSurfManager::ResetManagers() {
    if (pRider) pRider->GetTransform().SetPosition(mCharacterResetPosition);
    mPauseUpdatesForReset = false;
    mHidingAreaWarningForOSD = false;
    ShowKiteAreaWarning(false, false);
    KitesurfManagerReset.Raise();
}

void KiteSurfManager::Cleanup() {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) {
        audio->CancelRestart();
        audio->CleanupInGameAudio();
    }
    ShowKiteAreaWarning(false, true);
    mBoundaries.Reset();
    ChangeActionState(ActionState::None);
    if (pRider) pRider->SetActive(false);
}

void KiteSurfManager::OnPauseGame() {
    mShowingKiteAreaWarningBeforePause = mShowingKiteAreaWarning;
    ShowKiteAreaWarning(false, true);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->OnPauseGame();
}

void KiteSurfManager::OnResumeGame() {
    ShowKiteAreaWarning(mShowingKiteAreaWarningBeforePause, true);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->OnResumeGame();
}

void KiteSurfManager::ShowKiteAreaWarning(bool show, bool immediate) {
    mShowingKiteAreaWarning = show && !mHidingAreaWarningForOSD;
    if (pUiManager) pUiManager->ShowBoundaryWarning(mShowingKiteAreaWarning, immediate, mBoundaryWarningType);
}

void KiteSurfManager::FixedUpdateKiteSurfer(float /*currentGameTime*/, GameControlsData& controls,
                                            TerrainManager* /*terrain*/) {
    if (!mPauseUpdatesForReset) {
        UpdateTerrainBoundaryInfringement();
        // The rider's physics keeps the statistics once it rides; until then only the time counts.
        mSessionStats.UpdateSessionTime(eng::Time::FixedDeltaTime());
        Pallix* profile = Pallix::instance();
        if (profile && (!profile->GameSettings()->BoardInUse() || !profile->GameSettings()->BoardCanCarve()))
            controls.SetBoardEdgeForce(0.0f);
    }
    RunActionState();
    // The reset position follows the rider while inside the riding area (no land test without a
    // rider that moves).
    const bool frozen = mActionState == ActionState::CrashIntoTerrain ||
                        mActionState == ActionState::ResetCharacterPosition ||
                        mActionState == ActionState::ResetAfterFall;
    if (!mResetWhenHitBuoy && !mOutsideKiteArea && !frozen && pRider)
        mCharacterResetPosition = pRider->GetTransform().Position();
}

void KiteSurfManager::UpdateKiteSurfer(GameControlsData& /*controls*/) {
    if (mPauseUpdatesForReset) return;
    if (VZLAudioManager* audio = VZLAudioManager::instance())
        audio->UpdateInGameAudio(mCharacterState, 0.0f, 0.0f);
}

void KiteSurfManager::LateUpdateKiteSurfer(float /*currentGameTime*/) {}

void KiteSurfManager::PopulateReplayData(CharacterData_Replay& characterRecord, KiteData_Replay& kiteRecord,
                                         AnimData_Replay& /*animRecord*/) {
    const KiteData& kite = GetKiteData();
    kiteRecord.UpdateKiteData_Replay(kite.Position(), eng::Quaternion::Identity(),
                                     eng::Quaternion::Identity());
    eng::Transform& rider = RiderTransform();
    characterRecord.UpdateCharacterData_Replay(rider.Position(), rider.Rotation(), mCharacterState,
                                               eng::Vector3::Zero(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                               RiderIsInWater(), TrickSelectionType::None, 0.0f, nullptr);
}

void KiteSurfManager::Replay_UpdateKiteSurfer(float /*replayGameTime*/,
                                              const InputData_Replay& /*inputRecord*/,
                                              const KiteData_Replay& /*kiteRecord*/,
                                              const CharacterData_Replay& characterRecord,
                                              const AnimData_Replay& /*animRecord*/,
                                              bool /*boardEffectsJustSimulated*/) {
    if (pRider)
        pRider->GetTransform().SetPositionAndRotation(characterRecord.Position(), characterRecord.Rotation());
    mCharacterState = characterRecord.CharacterState();
}

KiteData& KiteSurfManager::GetKiteData() {
    const eng::Vector3 at = RiderTransform().Position() + mKiteOffset;
    mKiteData.UpdateKiteData(at, eng::Vector3{0.0f, 0.0f, -1.0f}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             mKiteOffset.Magnitude(), false);
    return mKiteData;
}

eng::Transform& KiteSurfManager::RiderTransform() {
    return pRider ? pRider->GetTransform() : GetTransform();
}

std::string KiteSurfManager::GetBarModelPathForKite(int kiteID) const {
    return "Kites/Bars/ControlBar" + std::to_string(kiteID < 0 ? 0 : kiteID);
}

std::string KiteSurfManager::GetBarTexturePathForKite(int kiteID) const {
    return "Kites/Bars/ControlBarTexture" + std::to_string(kiteID < 0 ? 0 : kiteID);
}

bool KiteSurfManager::EquipmentIdsValid(const GameParameters& settings) const {
    // An empty list rides its built-in record, which only id 0 names.
    auto indexes = [](int id, size_t count) {
        return id >= 0 && (static_cast<size_t>(id) < count || (count == 0 && id == 0));
    };
    const std::vector<KiteSettings> kites = LoadKites();
    if (!indexes(settings.KiteID(), kites.size())) return false;
    // A kite with fewer than two colours offers no choice: its only colour is 0.
    const size_t colours =
        kites.empty() ? 0 : kites[static_cast<size_t>(settings.KiteID())].ColorVariants().size();
    return indexes(settings.KiteColorID(), colours) && indexes(settings.BoardID(), LoadBoards().size()) &&
           indexes(settings.CharacterID(), LoadRiders().size()) &&
           indexes(settings.HarnessID(), LoadHarnesses().size());
}

void KiteSurfManager::KiteSessionStarted() {
    mSessionStats.StartSession();
}

void KiteSurfManager::KiteSessionEnded() {
    mSessionStats.EndSession();
    Pallix* profile = Pallix::instance();
    if (!profile) return;
    const GameMode mode = profile->GameSettings()->GameMode();
    if (mode == GameMode::ChallengeMode || mode == GameMode::Freeride)
        profile->AddSessionStats(mSessionStats);
}

void KiteSurfManager::OnFlyInStarted() {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->OnFlyInStarted();
}
