#pragma once
// The lesson base: every lesson derives from it. For now its class-level events and the operations
// the tutorial host forwards, each doing nothing; the kite school fills in the lesson behaviour.
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/Types/LessonEvents.h"
#include "game/Types/TutorialType.h"

class FollowCam;
class GameControlsManager;
class KiteSurfManager;
class ReplayManager;
class TerrainBoundary;
class TerrainManager;
class UIManager_InGame;

class VZLTutorial : public eng::Component {
public:
    // Raised when a lesson is completed; the profile stores the progress. The event itself is
    // declared in game/Types, where the profile below the lessons hears it.
    static inline eng::Event<TutorialType>& TutorialFinishedInSuccess =
        LessonEvents::TutorialFinishedInSuccess;
    // Raised when the player restarts the current lesson; the session coordinator resets the rider.
    static inline eng::Event<TutorialType>& RestartCurrentTutorial = LessonEvents::RestartCurrentTutorial;

    TutorialType pTutorialType = TutorialType::None;  // which lesson this is

    virtual void Initialise(eng::Vector3 /*kiterStartPos*/, KiteSurfManager* /*kiteSurfManager*/,
                            GameControlsManager* /*controlsManager*/, TerrainManager* /*terrainManager*/,
                            ReplayManager* /*replayManager*/, FollowCam* /*followCam*/,
                            UIManager_InGame* /*uiManagerInGame*/) {}
    // The lesson's state machine, once per frame pass.
    virtual void RunTutorialState() {}
    virtual void PauseTutorial() {}
    virtual void UnpauseTutorial() {}
    virtual void RestartTutorial() {}
    virtual void QuitTutorial() {}
    virtual void Cleanup() {}

    virtual bool TutorialFinished() const { return false; }
    virtual bool TutorialInEndState() const { return false; }
    virtual bool TutorialIsPlayingReplay() const { return false; }
    virtual bool TutorialIsRestarting() const { return false; }
    virtual bool AllowsAutoRecenteringAccelerometer() const { return true; }
    virtual bool HasControlOfCamera() const { return false; }
    virtual bool ForceNeutralBar() const { return false; }
    // The lesson's own riding-area boundary, or none.
    virtual TerrainBoundary* Boundaries() const { return nullptr; }
};
