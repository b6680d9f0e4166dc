#pragma once
// The board effects the session coordinator drives: the spray, live in each late pass and rebuilt
// by simulation for replays. The wake-line trail is referenced but, like the wake trails, dormant.
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "game/Effects/BoardSprayManager.h"

class JumpData_Replay;
class ReplayData;
class BoardWakeLinesManager;

class BoardEffectsManager : public eng::Component {
public:
    // The longest gap between two recorded frames of ordinary play (s): captures come once a rendered
    // frame, and the loop caps a frame's step, so a slow frame or a stall is never wider (give or take
    // the rounding of a game time: 0.0005 s at an hour). A wider gap is bad data: it is stepped as
    // cDamagedFrameGapStep, which neither ages the spray at once nor leaves it unstepped.
    static constexpr float cMaxRecordedFrameGap = eng::Time::cMaxFrameDelta + 0.01f;
    static constexpr float cDamagedFrameGapStep = 0.1f;  // s

    eng::Ref<BoardSprayManager> pBoardSprayManager;
    eng::Ref<BoardWakeLinesManager> pBoardWakeLinesManager;  // authored; nothing here uses it

    void Reset();
    // The board pose, velocity given here are not used: the spray follows its own locator.
    void UpdateEffects(float currentGameTime, eng::Vector3 boardPosition, eng::Quaternion boardRotation,
                       eng::Vector3 boardVelocity, float boardSpeedNormalised, float boardLeanAngle,
                       bool boardInAir, const JumpData_Replay* jumpData);
    void OnPauseGame();
    void OnResumeGame() {}
    void CleanUp() {}
    void Replay_PauseUntilCalled();
    void RemoveAllEffects();
    // Clears the spray and steps it again over the recorded frames up to requiredTime, from one
    // particle lifetime back (at 60 frames per second) but not before the earliest kept frame.
    void Replay_SimulateEffectsToTime(float requiredTime, const ReplayData* replayData);
};
