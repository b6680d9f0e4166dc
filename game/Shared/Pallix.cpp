/*
 * Creates and finds the single profile, sets it up for the run and serves its settings. instance()
 * finds or creates the component, and Initialise then loads the text tables, writes missing
 * defaults and asks the listeners which lessons exist. On/off settings go straight to the
 * preference store, while session and control settings are objects built on first use. Destroying
 * the held profile makes instance() return null until ResetSingletonForNewRun is called.
 */
#include "game/Shared/Pallix.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/ProfilePrefs.h"
#include "game/Types/LessonEvents.h"

namespace {
// Setting keys (plain writes).
constexpr const char* cMusicSetting = "MusicSetting";
constexpr const char* cSoundSetting = "SoundSetting";
constexpr const char* cBoardTiltSetting = "BoardTiltSetting";
constexpr const char* cActionCameraSetting = "ActionCameraSetting";
constexpr const char* cTiltHorizonSetting = "TiltHorizonSetting";
constexpr const char* cFixPinkSea = "FixPinkSea";
constexpr const char* cStoredSettings = "StoredSettings";
constexpr const char* cStoredSettingsActionCamera = "StoredSettingsActionCamera";
}  // namespace

std::mutex Pallix::sLock;
eng::Ref<Pallix> Pallix::sInstance;
bool Pallix::sApplicationIsQuitting = false;

Pallix* Pallix::instance() {
    // Tested before the search, so that a late caller during shutdown gets null instead of
    // bringing a new profile into being.
    if (sApplicationIsQuitting) return nullptr;
    // Held through the search and the creation. The mutex is not recursive, so nothing that
    // AddComponent sets off here may call instance() again.
    std::lock_guard<std::mutex> lock(sLock);
    if (!sInstance) {
        if (!eng::Scene::HasActive()) {
            eng::log::Error("profile", "No scene to hold the profile");
            return nullptr;
        }
        eng::Scene& scene = eng::Scene::Active();
        const std::vector<Pallix*> found = scene.FindObjectsOfType<Pallix>();
        if (found.size() > 1) eng::log::Error("profile", "Multiple instances of singleton");
        if (!found.empty()) {
            // Duplicates are logged but tolerated: the first one found is held and the others are
            // left alone.
            sInstance = found.front();
        } else {
            eng::GameObject* holder = scene.CreateObject(cObjectName);
            sInstance = holder->AddComponent<Pallix>();
            scene.KeepAcrossScenes(holder);
        }
    }
    return sInstance.Get();
}

void Pallix::ResetSingletonForNewRun() {
    std::lock_guard<std::mutex> lock(sLock);
    // With the held reference gone, a later destruction of the old component no longer matches in
    // OnDestroy and so leaves the quitting flag clear.
    sInstance.Reset();
    sApplicationIsQuitting = false;
}

void Pallix::OnEnable() {
    // Must stay paired with the Remove in OnDisable; the event is static and would otherwise go on
    // calling a disabled or destroyed profile.
    LessonEvents::TutorialFinishedInSuccess.Add(this, &Pallix::OnTutorialFinishedInSuccess);
}

void Pallix::OnDisable() {
    LessonEvents::TutorialFinishedInSuccess.Remove(this, &Pallix::OnTutorialFinishedInSuccess);
}

void Pallix::OnDestroy() {
    // Only the held profile ends the run; a stray duplicate going away does not.
    if (sInstance.Get() == this) sApplicationIsQuitting = true;
}

void Pallix::Initialise() {
    mLoadScreenContent.Load();
    mAchievementsContent.Load();

    // First-run defaults; a profile older than the action-camera setting gets it switched on once.
    if (!StoredSettings()) {
        ProfilePrefs::SetBool(cMusicSetting, true);
        ProfilePrefs::SetBool(cSoundSetting, true);
        ProfilePrefs::SetBool(cBoardTiltSetting, true);
        ProfilePrefs::SetBool(cActionCameraSetting, true);
        // Written after the four defaults, so a start that stops before this point writes them
        // again next time instead of leaving some unset.
        ProfilePrefs::SetBool(cStoredSettings, true);
        ProfilePrefs::SetBool(cStoredSettingsActionCamera, true);
    } else if (!StoredSettingsActionCamera()) {
        // Only the camera default is written here, so the player's music, sound and board-tilt
        // choices stay. The marker after it keeps a camera switched off later from being turned on
        // again.
        ProfilePrefs::SetBool(cActionCameraSetting, true);
        ProfilePrefs::SetBool(cStoredSettingsActionCamera, true);
    }

    // Cleared before the event so that only this run's answer counts; if no listener sets it,
    // TutorialImplemented is false for every lesson.
    mTutorialsAvailable = 0;
    if (Initialising.Count() == 0)
        eng::log::Error("profile", "Profile initialised without a tutorial manager");
    Initialising.Raise(*this);
}

void Pallix::DeclareStoredKeys() {
    // A setting key added above belongs in this list as well, so that the store knows its type.
    for (const char* key : {cMusicSetting, cSoundSetting, cBoardTiltSetting, cActionCameraSetting,
                            cTiltHorizonSetting, cFixPinkSea, cStoredSettings, cStoredSettingsActionCamera})
        ProfilePrefs::DeclareBool(key);
    DeclareProgressKeys();
    DeclareAchievementKeys();
    DeclareStatsKeys();
    ControlParameters::DeclareStoredKeys();
    LanguageManager::DeclareStoredKeys();
}

std::shared_ptr<GameParameters> Pallix::GameSettings() {
    if (!mGameParameters) mGameParameters = std::make_shared<GameParameters>();
    return mGameParameters;
}

void Pallix::SetGameSettings(std::shared_ptr<GameParameters> settings) {
    // Earlier holders keep their object, as ownership is shared. A null pointer makes the next
    // GameSettings call build a fresh one.
    mGameParameters = std::move(settings);
}

ControlParameters& Pallix::ControlSettings() {
    if (!mControlParameters) {
        // Held before Initialise runs: listeners raised from inside it reach this same object.
        mControlParameters = std::make_unique<ControlParameters>();
        mControlParameters->Initialise();
    }
    return *mControlParameters;
}

bool Pallix::MusicOn() const {
    return ProfilePrefs::GetBool(cMusicSetting);
}
void Pallix::SetMusicOn(bool value) {
    ProfilePrefs::SetBool(cMusicSetting, value);
}
bool Pallix::SoundEffectsOn() const {
    return ProfilePrefs::GetBool(cSoundSetting);
}
void Pallix::SetSoundEffectsOn(bool value) {
    ProfilePrefs::SetBool(cSoundSetting, value);
}
bool Pallix::BoardOSDOn() const {
    // The stored key says board tilt while the accessor says OSD; renaming the key would lose the
    // choices already saved.
    return ProfilePrefs::GetBool(cBoardTiltSetting);
}
void Pallix::SetBoardOSDOn(bool value) {
    ProfilePrefs::SetBool(cBoardTiltSetting, value);
}
bool Pallix::ActionCameraOn() const {
    return ProfilePrefs::GetBool(cActionCameraSetting);
}
void Pallix::SetActionCameraOn(bool value) {
    ProfilePrefs::SetBool(cActionCameraSetting, value);
}
bool Pallix::TiltHorizonOn() const {
    return ProfilePrefs::GetBool(cTiltHorizonSetting);
}
void Pallix::SetTiltHorizonOn(bool value) {
    ProfilePrefs::SetBool(cTiltHorizonSetting, value);
}
bool Pallix::FixPinkSea() const {
    return ProfilePrefs::GetBool(cFixPinkSea);
}
void Pallix::SetFixPinkSea(bool value) {
    ProfilePrefs::SetBool(cFixPinkSea, value);
}
bool Pallix::StoredSettings() const {
    return ProfilePrefs::GetBool(cStoredSettings);
}
bool Pallix::StoredSettingsActionCamera() const {
    return ProfilePrefs::GetBool(cStoredSettingsActionCamera);
}

// Clears what the previous session left behind, so the Consume methods report nothing until the
// new session earns it. It acts on whichever settings object is current.
void Pallix::PrepareForGame() {
    const std::shared_ptr<GameParameters> settings = GameSettings();
    settings->SetFirstTimeGameModeSuccess(false);
    settings->SetChallengeShakasAwarded(0);
    mLastChallengeSuccessful = false;
}

const std::vector<LoadScreenElement>& Pallix::LoadScreenTipsFactsAndInfo() const {
    // Refers to the profile's own list, which Initialise rebuilds; pointers to tips taken before
    // that do not survive it.
    return mLoadScreenContent.allElements();
}

const std::vector<AchievementDescriptor>& Pallix::Achievements() const {
    return mAchievementsContent.allDescriptors();
}
