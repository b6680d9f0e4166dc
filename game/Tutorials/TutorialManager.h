#pragma once
// Owns the lessons of this build: makes the session's lesson from its template, forwards the game
// flow's calls to it and runs each pass of a lesson's ride. One component beside the game manager
// for the whole run.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Session/SessionHost.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Types/GameEnums.h"

// The managers handed on to the lesson are declared by the lesson base.
class Pallix;
class VZLAudioManager;

class TutorialManager : public eng::Component {
public:
    // Template paths of the lessons, indexed by TutorialType (entry 0, None, included); an empty path
    // is a lesson not built yet.
    std::vector<std::string> pTutorials;
    eng::Ref<VZLAudioManager> pAudioManager;  // the main scene's; handed on to each lesson

    // Bit t set for each entry t of pTutorials with a path, and bit 0: bit t means lesson t exists.
    int TutorialsAvailable() const;

    // In Tutorial mode only: makes the session's lesson and initialises it.
    void Initialise(eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam, UIManager_InGame* uiManagerInGame);
    // The lesson's pass of the ride: its own state in the frame pass, then the ride's pass.
    void UpdateTutorial(UpdateState updateState, float gameTimer, const session_host::Ride& ride);
    void Cleanup() { session_host::Destroy(*this, mCurrentTutorial); }
    void PauseTutorial() { session_host::Forward(mCurrentTutorial, &VZLTutorial::PauseTutorialState); }
    void UnpauseTutorial() { session_host::Forward(mCurrentTutorial, &VZLTutorial::UnpauseTutorialState); }
    void RestartTutorial() { session_host::Forward(mCurrentTutorial, &VZLTutorial::RestartTutorial); }
    void QuitTutotial() { session_host::Forward(mCurrentTutorial, &VZLTutorial::QuitTutorial); }
    // Escape on the lesson's own page; false when it has no way back of its own.
    bool BackKeyPressed() { return mCurrentTutorial && mCurrentTutorial->BackKeyPressed(); }

    bool TutorialFinished() const {
        return session_host::Ask(mCurrentTutorial, &VZLTutorial::TutorialFinished, false);
    }
    bool TutorialInEndState() const {
        return session_host::Ask(mCurrentTutorial, &VZLTutorial::TutorialInEndState, false);
    }
    bool TutorialIsPlayingReplay() const {
        return session_host::Ask(mCurrentTutorial, &VZLTutorial::TutorialIsPlayingReplay, false);
    }
    bool TutorialIsRestarting() const {
        return session_host::Ask(mCurrentTutorial, &VZLTutorial::TutorialIsRestarting, false);
    }
    // Without a lesson nothing stops the recentring.
    bool TutorialAllowsAutoRecenteringAccelerometer() const {
        return session_host::Ask(mCurrentTutorial, &VZLTutorial::AllowAutoRecenteringAccelerometer, true);
    }
    TerrainBoundary* TutorialBoundaries() const {
        return session_host::Ask(mCurrentTutorial, &VZLTutorial::Boundaries, nullptr);
    }
    VZLTutorial* CurrentTutorial() const { return mCurrentTutorial.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Tells the profile which lessons this build has, as it initialises.
    void OnProfileInitialising(Pallix& profile);

    eng::Ref<VZLTutorial> mCurrentTutorial;
};
