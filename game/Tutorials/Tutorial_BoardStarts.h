#pragma once
// The board-starts lesson: four instructions, each before a part of one demonstration (start to the
// right, get planing, park the kite, start to the left), then the player starts to the right over a
// finish line, and again to the left over a second one. Both lie in the lesson's own riding area;
// leaving it or crashing the kite sends the rider back to the start of the leg.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/Tutorials/BoardStartState.h"
#include "game/Tutorials/VZLLesson.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng
class Tutorial_BoardStarts_UI;

class Tutorial_BoardStarts : public VZLLesson<BoardStartState, LessonEntryOrder::BeforeTimer> {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/BoardStarts/BoardStarts";
    static constexpr float cBoundaryMarginX = 35.0f;  // m of the riding area beyond the two lines
    static constexpr float cBoundarySizeZ = 100.0f;   // m along the wind
    static constexpr float cBoundaryInnerSpacing = 5.0f;
    static constexpr float cBoundaryOuterSpacing = 10.0f;
    static constexpr float cClockFaceShownTime = 4.0f;  // s into the first and last parts

    std::string pFinishLinePrefab;
    eng::Vector3 pFinishLineOffsetRight;  // m from the rider start
    eng::Vector3 pFinishLineOffsetLeft;
    float pStartPlaningTime = 6.0f;  // s of each demonstration part
    float pStartParkKiteTime = 4.0f;
    float pStartDiveLeftTime = 4.5f;
    float pGoingLeftTime = 15.0f;

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void Cleanup() override;
    void OnControlSettingsChanged(CustomUserSetting theSettingChanged) override;
    void OnControlLayoutsEnded() override;
    void SkipReplay() override;
    void SkipToState() override { ChangeTutorialState(BoardStartState::YourTurnRight); }

    BoardStartState State() const { return mState; }
    BoardStartState NextState() const { return mNextState; }
    bool GoneRight() const { return mGoneRight; }
    bool GoneLeft() const { return mGoneLeft; }
    eng::GameObject* FinishLineRight() const { return mFinishLineRight.Get(); }
    eng::GameObject* FinishLineLeft() const { return mFinishLineLeft.Get(); }

    // The rider's contact, heard in Normal; the kite's, heard while the lesson is enabled.
    void OnCharacterOverFinishLine(const eng::Collider& terrainCollider);
    void OnKiteCollidedWithTerrain(const std::string& colliderTag);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnterState(BoardStartState state) override;
    void ExitState(BoardStartState state) override;
    void RunCurrentState(float frameTime) override;
    void RunNormal();
    // A demonstration part's panel: true once its part has started (show-me); a skip goes to Skipping
    // with the clock face hidden too.
    bool StartPart(void (Tutorial_BoardStarts_UI::*hide)(bool, bool));
    void RefreshClockFaceDigits();
    void SetResetPositionToRider();
    eng::GameObject* MakeFinishLine(eng::Vector3 at);

    eng::Ref<eng::GameObject> mFinishLineRight, mFinishLineLeft;
    bool mGoneRight = false, mGoneLeft = false;
    eng::Ref<Tutorial_BoardStarts_UI> mUI;
};
