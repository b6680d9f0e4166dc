#pragma once
// The body-dragging lesson: an introduction, a demonstration in two parts (a dive to the right, then
// to the left), then the player drags through the water to the beach, told the metres still to go.
// Touching the shore completes it; crashing the kite resets the rider, with a panel the first time.
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/Tutorials/BodyDragState.h"
#include "game/Tutorials/VZLLesson.h"

namespace eng {
class Collider;
}
class Tutorial_BodyDragging_UI;

class Tutorial_BodyDragging : public VZLLesson<BodyDragState, LessonEntryOrder::BeforeTimer> {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/BodyDrag/BodyDrag";
    static constexpr float cDiveLeftPlayTime = 5.0f;  // s of the second part
    static constexpr float cBeachRayLength = 75.0f;   // m looked ahead for the shore
    static constexpr float cBeachStandOff = 6.1f;     // m short of the land where the shore is touched

    float pReplayDiveLeftTime = 13.0f;  // s of the first part

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void OnControlSettingsChanged(CustomUserSetting theSettingChanged) override;
    void OnControlLayoutsEnded() override;
    void SkipReplay() override;
    void SkipToState() override { ChangeTutorialState(BodyDragState::YourTurn); }

    BodyDragState State() const { return mState; }
    float StateTimer() const { return mStateTimer; }

    // Metres shown for the first of `land` met straight downwind (+Z) of `rider` at sea level, or
    // nothing when none lies within reach.
    static std::optional<int> DistanceToBeach(eng::Vector3 rider, const std::vector<eng::Collider*>& land);

    // Heard in Normal only.
    void OnCharacterCollidedWithTerrain(const eng::Collider& terrainCollider);
    void OnKiteCollidedWithTerrain(const std::string& colliderTag);

private:
    void EnterState(BodyDragState state) override;
    void ExitState(BodyDragState state) override;
    void RunCurrentState(float frameTime) override;
    void RefreshClockFaceDigits();
    // True in the parts of the demonstration once they play and in the player's ride.
    bool ClockFaceShows() const;
    void UpdateDistanceToBeach();

    eng::Ref<Tutorial_BodyDragging_UI> mBodyDragUI;
    bool mHaveShownKiteCollisionMessage = false;  // kept over restarts
};
