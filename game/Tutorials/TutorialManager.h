#pragma once
// Owns the lessons of this build: makes the session's lesson from its template, forwards the game
// flow's calls to it and runs each pass of a lesson's ride. One component beside the game manager
// for the whole run.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/GameEnums.h"

class FollowCam;
class GameControlsManager;
class KiteSurfManager;
class ReplayManager;
class TerrainBoundary;
class TerrainManager;
class UIManager_InGame;
class VZLTutorial;

class TutorialManager : public eng::Component {
public:
    // Template paths of the lessons, indexed by TutorialType (entry 0, None, included); an empty path
    // is a lesson not built yet.
    std::vector<std::string> pTutorials;

    // Bits 0 to n - 1 set for the n entries of pTutorials: bit t means lesson t exists.
    int TutorialsAvailable() const;

    // In Tutorial mode only: makes the session's lesson and initialises it.
    void Initialise(eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam, UIManager_InGame* uiManagerInGame);
    void UpdateTutorial(UpdateState updateState, float gameTimer, KiteSurfManager* kiteSurfManager,
                        GameControlsManager* controlsManager, TerrainManager* terrainManager,
                        ReplayManager* replayManager, FollowCam* followCam);
    void Cleanup();
    void PauseTutorial();
    void UnpauseTutorial();
    void RestartTutorial();
    void QuitTutotial();

    bool TutorialFinished() const;
    bool TutorialInEndState() const;
    bool TutorialIsPlayingReplay() const;
    bool TutorialIsRestarting() const;
    bool TutorialAllowsAutoRecenteringAccelerometer() const;
    TerrainBoundary* TutorialBoundaries() const;
    VZLTutorial* CurrentTutorial() const { return mCurrentTutorial.Get(); }

private:
    eng::Ref<VZLTutorial> mCurrentTutorial;
};
