#pragma once
// The player profile: one component for the whole run, on a scene object of its
// own that survives scene loads. Every stored progress value, unlock,
// achievement bit, statistic and on/off setting is read and written through it;
// it also holds the session settings, the control configuration and the two
// text tables. Progress values are read afresh from the preference store on
// every call, so the store stays the only truth.
//
// Implementation by topic: Pallix.cpp (singleton, settings),
// Pallix_Progress.cpp (progress word, XP, unlocks, challenge bests),
// Pallix_Achievements.cpp (achievement bits, analytics events),
// Pallix_Stats.cpp (lifetime statistics).
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Shared/AchievementsInfo.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/LoadScreenInfo.h"
#include "game/Shared/SessionStats.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/GameEnums.h"
#include "game/Types/GameParameters.h"
#include "game/Types/TutorialType.h"

class Pallix : public eng::Component {
public:
    static constexpr int cTotalNumAchievements = 33;    // ids 0 to 32
    static constexpr int cInitialNumAchievements = 31;  // ids 0 to 30 live in "Achievements"
    static constexpr const char* cObjectName = "Pallix the Singleton";

    // ---- Singleton and settings (Pallix.cpp) ----

    // The profile: the one found among the loaded scene objects, or a new one on
    // an object of its own that survives scene loads. None once the profile has
    // been destroyed at the end of the run (callers in shutdown must cope).
    static Pallix* instance();
    // A new run in the same process (tests, the headless harness): forgets the
    // held profile and clears the quitting flag.
    static void ResetSingletonForNewRun();

    // Raised inside Initialise: the lesson host answers with the lessons of this build
    // (SetTutorialsAvailable). The lessons stand above the profile.
    static inline eng::StaticEvent<Pallix&> Initialising;

    // Once per run, in the Loading state: reads the two text tables, writes the
    // first-run setting defaults and asks which lessons exist.
    void Initialise();

    // Tells the preference store the type and the values the game reads each stored key with (the
    // profile's, the controls' and the language), so that a write an earlier run left pending
    // lands only within them. Once, before anything opens the store (RegisterTemplates).
    static void DeclareStoredKeys();

    // The session settings, created on first read. Writing replaces the object
    // (a watched recording swaps in a copy and the player's own comes back after).
    std::shared_ptr<GameParameters> GameSettings();
    void SetGameSettings(std::shared_ptr<GameParameters> settings);
    // The control configuration, created and initialised on first read, kept for the run.
    ControlParameters& ControlSettings();

    // On/off settings; each reads or writes its key at once (plain writes).
    bool MusicOn() const;
    void SetMusicOn(bool value);
    bool SoundEffectsOn() const;
    void SetSoundEffectsOn(bool value);
    bool BoardOSDOn() const;
    void SetBoardOSDOn(bool value);
    bool ActionCameraOn() const;
    void SetActionCameraOn(bool value);
    bool TiltHorizonOn() const;
    void SetTiltHorizonOn(bool value);
    bool FixPinkSea() const;
    void SetFixPinkSea(bool value);
    bool StoredSettings() const;              // the first-run defaults have been written
    bool StoredSettingsActionCamera() const;  // the action-camera default has been written

    void SetTutorialsAvailable(int value) { mTutorialsAvailable = value; }

    // The first loading step of every session.
    void PrepareForGame();

    // The culture scores and statistics are formatted in.
    static const eng::Culture& VZLCultureInfo() { return eng::Culture::Invariant(); }

    const std::vector<LoadScreenElement>& LoadScreenTipsFactsAndInfo() const;
    const std::vector<AchievementDescriptor>& Achievements() const;

    // ---- Progress, XP and unlocks (Pallix_Progress.cpp) ----

    TutorialType LastTutorialCompleted() const;
    ChallengeID LastChallengeCompleted() const;
    TutorialType LastTutorialWatched() const;
    int XP() const;              // 0 to 4095
    float NormalisedXP() const;  // XP / 3500
    // The normalised XP of a player who has just unlocked jumps (375 / 3500).
    static float NormalisedXPWhenJumpsUnlocked();
    static int XpForTutorial(TutorialType tutorial);
    static std::vector<UnlockType> UnlockablesForTutorial(TutorialType tutorial);
    // What completing the lesson opens: its own features and those of the lessons after it that
    // this build lacks, up to the next one it has.
    std::vector<UnlockType> UnlocksOnCompleting(TutorialType tutorial) const;
    bool TutorialImplemented(TutorialType tutorial) const;
    bool FeatureUnlocked(UnlockType feature) const;
    // The stored best; 0 for a challenge above the last completed one.
    int ChallengeScore(ChallengeID id) const;
    // The stored best as shown: points "#,#" (0 gives ""), or a time as 02' 05".
    std::string ChallengeScoreString(ChallengeID id, bool scoreIsPointsNotTime) const;
    bool LastChallengeSuccessful() const { return mLastChallengeSuccessful; }

    // A lesson's demonstration has played to its end.
    void OnTutorialWatched(TutorialType tutorial);
    // Heard from LessonEvents::TutorialFinishedInSuccess while the profile is active.
    void OnTutorialFinishedInSuccess(TutorialType tutorial);
    // A challenge run succeeded; starsAwarded are the stars beyond the stored
    // best's (0 to 3). True when the score was stored as the new best.
    bool OnChallengeSuccess(const ChallengeDescriptor& challengeDescriptor, int scoreVal, int starsAwarded);
    // Read once by the screens after a session to play the reward; each clears its value.
    bool ConsumeFirstTimeGameModeSuccess();
    int ConsumeChallengeShakasAwarded();

    // Developer shortcuts; nothing in play calls them.
    // Every lesson up to Grabs completed and watched, XP at least their rewards, the challenges kept.
    void UnlockAllTutorials();
    // Rebuilds "Ziruzi" from scratch out of the lessons completed so far.
    void RefactorTutorialUnlocks();

    // ---- Achievement bits and analytics events (Pallix_Achievements.cpp) ----

    bool StoredAchievementCompleted(int aID) const;  // false for an id outside 0 to 32
    // Sets the bit, adds the reward to the XP and sends "Achieve" + id.
    void StoreAchievementAsCompleted(const AchievementDescriptor& aDescriptor);

    void OnTutorialStarted(TutorialType tutorial);
    void OnTutorialQuit(TutorialType tutorial);
    void OnTutorialRestarted(TutorialType tutorial);
    void OnTutorialFail_CourseBoundary(TutorialType tutorial);
    void OnTutorialFail_TerrainBoundary(TutorialType tutorial);
    void OnTutorialFail_KiteCollision(TutorialType tutorial);
    void OnTutorialFail_SatDown(TutorialType tutorial);
    void OnChallengeStarted(ChallengeID id);
    void OnChallengeRestarted(ChallengeID id);
    void OnChallengeQuit(ChallengeID id);
    void OnChallengeFail_Score(ChallengeID id);
    void OnChallengeFail_Time(ChallengeID id);

    // ---- Lifetime statistics (Pallix_Stats.cpp) ----

    // Folds a free-ride or challenge session into the lifetime keys.
    void AddSessionStats(const SessionStats& theStats);
    void AddChallengeScores(int challengeScore);
    void AddOnDemandTricks(int onDemandTricksLanded);

    int TotalSessions() const;
    float SessionsTotalTimeSeconds() const;
    float SessionsLongestSeconds() const;
    float SessionsAverageSeconds() const;  // 0 without sessions
    int TotalJumps() const;
    int TotalJumpsLanded() const;
    int LastSessionJumpsLanded() const;
    int TotalOnDemandTricksLanded() const;
    int TotalChallengePoints() const;
    float JumpsBestHeight() const;  // m
    float JumpsBestHangTimeSeconds() const;
    float JumpsBestGrabTimeSeconds() const;
    float JumpsTotalHeight() const;  // m
    float JumpsTotalHangTimeSeconds() const;
    float JumpsTotalGrabTimeSeconds() const;
    float LastSessionDistanceCoveredKm() const;    // game km
    float DistanceCoveredKm() const;               // game km
    float BestSpeedKph() const;                    // game km per hour
    float BestSessionJumpsTotalHeight() const;     // m
    float BestInAirGroundDistanceCovered() const;  // m
    bool LastSessionRiderFellInWater() const;
    bool LastSessionRiderWipedOut() const;
    bool LastSessionRiderDroppedKite() const;
    float AverageSpeedKph() const;  // lifetime, game km per hour; 0 without riding time

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The declarations of each topic file's keys.
    static void DeclareProgressKeys();
    static void DeclareAchievementKeys();
    static void DeclareStatsKeys();

    // Adds (or, with a negative value, takes) XP within the field's 0 to 4095.
    void AddXP(int reward);
    void UnlockFeature(UnlockType feature);
    void ProcessTutorialUnlocks(TutorialType tutorial);
    static void SendTutorialEvent(TutorialType tutorial, const char* setField);
    static void SendChallengeEvent(ChallengeID id, const char* setField, int endScore);

    static std::mutex sLock;             // guards only the creation in instance()
    static eng::Ref<Pallix> sInstance;   // the held profile
    static bool sApplicationIsQuitting;  // set when the held profile is destroyed

    int mTutorialsAvailable = 0;                            // bit t: lesson t exists in this build
    std::shared_ptr<GameParameters> mGameParameters;        // created on first read
    std::unique_ptr<ControlParameters> mControlParameters;  // created on first read
    bool mLastChallengeSuccessful = false;                  // since the current session was built
    LoadScreenInfo mLoadScreenContent;                      // loading-screen tips
    AchievementsInfo mAchievementsContent;                  // achievement descriptors
};
