#pragma once
// The carving-turns lesson: four instructions, three of them before a part of one demonstration
// (heelside, the carve from heel to toe, toeside and the carve back), then the player rides a course
// of gates in their order: the first group on one tack, the rest after a carve on the other. A wrong
// gate, a course buoy, a fall or a kite crash sends the rider back to ride the course again.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/Tutorials/CarvingTurnState.h"
#include "game/Tutorials/VZLLesson.h"

namespace eng {
class Collider;
}
class Tutorial_CarvingTurns_UI;

class Tutorial_CarvingTurns : public VZLLesson<CarvingTurnState, LessonEntryOrder::BeforeChange> {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/CarvingTurns/CarvingTurns";
    static constexpr int cLastRightGate = 2;  // gates 0 to 2 are ridden on the first tack

    std::vector<eng::Ref<eng::Collider>> pTurnColliders;  // the gates, in the order they are ridden
    eng::Ref<eng::Collider> pFirstRightCollider;          // the marker's first aim
    float pInstructionIntroCutsceneTime = 5.0f;           // s of each demonstration part
    float pInstructionHeelToToeCutsceneTime = 5.0f;
    float pInstructionToesideCutsceneTime = 5.0f;
    float pInstructionToeToHeelCutsceneTime = 5.0f;

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void SkipToState() override { ChangeTutorialState(CarvingTurnState::YourTurn); }

    CarvingTurnState State() const { return mState; }
    CarvingTurnState NextState() const { return mNextState; }
    int NextGate() const { return mColliderIdx; }

    // The rider's contact, heard in Normal; the kite's, heard while the lesson is enabled.
    void OnCharacterCollidedWithTerrain(const eng::Collider& terrainCollider);
    void OnKiteCollidedWithTerrain(const std::string& terrainTag);
    // Normal's check with the rider in the water or not: armed by the first frame up, then a fall.
    void CheckForFall(bool riderInWater);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnterState(CarvingTurnState state) override;
    void ExitState(CarvingTurnState state) override;
    void RunCurrentState(float frameTime) override;
    void PlayPart(void (Tutorial_CarvingTurns_UI::*show)(bool, bool), float length, bool first, bool last,
                  CarvingTurnState next);
    void AimMarkerAtGate(int index);
    void SetResetPositionToRider();
    void FailAndReset();

    eng::Ref<Tutorial_CarvingTurns_UI> mUI;
    bool mHasStarted = false;  // the rider has been up since the task began
    int mColliderIdx = 0;      // the gate to ride next
};
